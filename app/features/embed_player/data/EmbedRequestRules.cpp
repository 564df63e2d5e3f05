/*
 * Judges URLs by plain text comparison against three fixed lists. isAdRequest() tries the host,
 * then the path, then the query, and stops at the first match; isSuspiciousNavigation() puts
 * scheme and host checks in front of it. The lists are built on first use and shared afterwards.
 * Their entries must be lower case, since the URL parts are lower-cased before comparing and an
 * upper-case letter would never match.
 */
#include "embed_player/data/EmbedRequestRules.h"

namespace tavelo {

const QStringList& EmbedRequestRules::adDomains() {
    static const QStringList domains{
        // Ad serving and exchanges.
        QStringLiteral("doubleclick.net"),
        QStringLiteral("googlesyndication.com"),
        QStringLiteral("googleadservices.com"),
        QStringLiteral("adservice.google.com"),
        QStringLiteral("amazon-adsystem.com"),
        QStringLiteral("adnxs.com"),
        QStringLiteral("criteo.com"),
        QStringLiteral("adcash.com"),
        // Pop-under and adult-traffic networks, the usual payload of embed sites.
        QStringLiteral("popads.net"),
        QStringLiteral("popcash.net"),
        QStringLiteral("propellerads.com"),
        QStringLiteral("adsterra.com"),
        QStringLiteral("exoclick.com"),
        QStringLiteral("juicyads.com"),
        QStringLiteral("trafficjunky.net"),
        QStringLiteral("hilltopads.net"),
        // Content recommendation.
        QStringLiteral("taboola.com"),
        QStringLiteral("outbrain.com"),
        QStringLiteral("mgid.com"),
        QStringLiteral("revcontent.com"),
        // Tracking and ad verification.
        QStringLiteral("scorecardresearch.com"),
        QStringLiteral("moatads.com"),
    };
    return domains;
}

// The slashes on both sides make an entry match a whole folder name: "/ads/" is found in
// "/static/ads/a.js" but not in "/uploads/a.js".
const QStringList& EmbedRequestRules::pathFragments() {
    static const QStringList fragments{
        QStringLiteral("/ads/"),         QStringLiteral("/advert/"),
        QStringLiteral("/advertising/"), QStringLiteral("/advertisement/"),
        QStringLiteral("/banner/"),      QStringLiteral("/banners/"),
        QStringLiteral("/popup/"),       QStringLiteral("/popunder/"),
        QStringLiteral("/pop-under/"),   QStringLiteral("/interstitial/"),
        QStringLiteral("/monetize/"),    QStringLiteral("/clickout/"),
        QStringLiteral("/tracking/"),    QStringLiteral("/tracker/"),
    };
    return fragments;
}

// The closing "=" ties an entry to the end of a parameter name: "clickid=5" matches, "clickids=5"
// does not. The front is open, so "myclickid=5" matches too.
const QStringList& EmbedRequestRules::queryFragments() {
    static const QStringList fragments{
        QStringLiteral("adurl="),       QStringLiteral("ad_url="),
        QStringLiteral("adclick="),     QStringLiteral("clickid="),
        QStringLiteral("click_id="),    QStringLiteral("campaignid="),
        QStringLiteral("campaign_id="), QStringLiteral("pubid="),
        QStringLiteral("publisherid="), QStringLiteral("affid="),
        QStringLiteral("affiliate="),   QStringLiteral("redirect_url="),
        QStringLiteral("redirecturl="), QStringLiteral("popunder="),
    };
    return fragments;
}

// Strict parsing turns malformed text into an invalid URL instead of repairing it, and the
// overload below answers false for that.
bool EmbedRequestRules::isAdRequest(const QString& url) {
    return isAdRequest(QUrl(url, QUrl::StrictMode));
}

bool EmbedRequestRules::isAdRequest(const QUrl& url) {
    if (!url.isValid())
        return false;
    QString host = url.host().toLower();
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    for (const QString& domain : adDomains()) {
        // The character before the suffix must be a dot. For "ads.popads.net" (14 characters) and
        // "popads.net" (10) that is index 3, a dot, so it matches; for "mypopads.net" it is index
        // 1, a "y", so it does not. Testing equality first keeps the index from becoming -1.
        if (host == domain ||
            (host.endsWith(domain) && host.at(host.size() - domain.size() - 1) == QLatin1Char('.')))
            return true;
    }
    const QString path = url.path(QUrl::FullyEncoded).toLower();
    for (const QString& fragment : pathFragments())
        if (path.contains(fragment))
            return true;
    const QString query = url.query(QUrl::FullyEncoded).toLower();
    for (const QString& fragment : queryFragments())
        if (query.contains(fragment))
            return true;
    return false;
}

bool EmbedRequestRules::isSuspiciousNavigation(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("javascript") || scheme == QLatin1String("data") ||
        scheme == QLatin1String("intent"))
        return true;
    // A missing host is refused here although isAdRequest() lets it pass, so an empty URL or
    // "about:blank" counts as suspicious.
    return url.host().isEmpty() || isAdRequest(url);
}

} // namespace tavelo
