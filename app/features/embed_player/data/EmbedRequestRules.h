#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace tavelo {

// What the web player refuses on an embed page: requests to advertising, pop-under, tracking and
// content-recommendation networks or to advertising paths and queries, and navigations that lead
// nowhere a video plays.
//
//     EmbedRequestRules::isAdRequest(QStringLiteral("https://ads.popads.net/x.js"));   // true
//     EmbedRequestRules::isSuspiciousNavigation(QUrl("intent://scan/#Intent;end"));     // true
class EmbedRequestRules {
public:
    // The networks blocked with every subdomain.
    static const QStringList& adDomains();
    // Matched against the lower-cased path.
    static const QStringList& pathFragments();
    // Matched against the lower-cased query.
    static const QStringList& queryFragments();

    // The host, lower-cased and without one leading "www.", equals an advertising domain or ends
    // with "." and one; or the path or the query holds a fragment above. Text that is no URL is
    // not advertising.
    static bool isAdRequest(const QString& url);
    static bool isAdRequest(const QUrl& url);
    // No host, an advertising request, or a javascript:, data: or intent: address.
    static bool isSuspiciousNavigation(const QUrl& url);
};

} // namespace tavelo
