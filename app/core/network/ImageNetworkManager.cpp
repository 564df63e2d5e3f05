#include "network/ImageNetworkManager.h"

#include "foundation/Logging.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
Q_LOGGING_CATEGORY(lcImageNetworkManager, "tavelo.network.ImageNetworkManager")
} // namespace

namespace tavelo {

ImageNetworkManager::ImageNetworkManager(QSslConfiguration trust,
                                         QList<CertificatePinCheck::HostPin> pins, QObject* parent)
    : QNetworkAccessManager(parent)
    , trust_(std::move(trust))
    , pins_(std::move(pins)) {}

bool ImageNetworkManager::peerAccepted(const QNetworkReply* reply) const {
    const QString host = reply->url().host();
    if (!CertificatePinCheck::pinFor(host, pins_))
        return true;
    const QSslCertificate leaf = reply->sslConfiguration().peerCertificate();
    return CertificatePinCheck::accepts(
        leaf.isNull() ? QString() : CertificatePinCheck::digest(leaf), host, pins_);
}

void ImageNetworkManager::checkPin(QNetworkReply* reply) const {
    if (reply->isFinished() || reply->url().scheme() != QLatin1String("https") ||
        peerAccepted(reply))
        return;
    qCWarning(lcImageNetworkManager) << "Certificate pin check failed for" << reply->url().host();
    reply->abort();
}

QNetworkReply* ImageNetworkManager::createRequest(Operation op, const QNetworkRequest& request,
                                                  QIODevice* outgoingData) {
    QNetworkRequest pinned(request);
    pinned.setSslConfiguration(trust_);
    pinned.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    // No pipelining, though QML's image loader asks for it: a server may leave a request that
    // arrived behind another unanswered until its idle timeout closes the connection (a TLS
    // server that only watches its socket misses one already read into its TLS buffer), and
    // the loader then waits seconds for that image. One request per connection at a time.
    pinned.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, false);
    // Redirects stay on the origin, where the pin applies.
    pinned.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                        QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply* reply = QNetworkAccessManager::createRequest(op, pinned, outgoingData);
    // Answers from the disk cache carry no certificate and need none.
    connect(reply, &QNetworkReply::encrypted, this, [this, reply] { checkPin(reply); });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        if (!reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool())
            checkPin(reply);
    });
    return reply;
}

} // namespace tavelo
