/*
 * Adds a timestamp and a keyed hash to requests whose host carries the marker and lets others pass
 * untouched. The key is looked up for each signed request, so no signing state is kept between
 * them.
 */
#include "network/ApiSignatureInterceptor.h"

#include "config/AppConfig.h"

#include <QDateTime>
#include <QMessageAuthenticationCode>

namespace tavelo {

namespace {
QString configuredKey() {
    return AppConfig::get(QStringLiteral("BACKEND_SECRET_KEY"));
}
} // namespace

ApiSignatureInterceptor::ApiSignatureInterceptor(QString signedHostMarker, QString fallbackKey)
    : marker_(std::move(signedHostMarker))
    , fallbackKey_(std::move(fallbackKey)) {}

bool ApiSignatureInterceptor::qualifies(const QUrl& url) const {
    // Every string contains the empty one, so without the first test an empty marker would match
    // all hosts. QUrl gives hosts in lower case, so the marker must be lower case too.
    return !marker_.isEmpty() && url.host().contains(marker_);
}

QByteArray ApiSignatureInterceptor::signature(const QByteArray& key, const QUrl& url,
                                              const QByteArray& timestamp) {
    // The path stays percent-encoded: "/a b" at time 1000 is hashed as "/a%20b:1000".
    const QByteArray message = url.path(QUrl::FullyEncoded).toUtf8() + ':' + timestamp;
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256).toHex();
}

bool ApiSignatureInterceptor::keyWithoutMarker(const QString& signedHostMarker,
                                               const QString& configuredKey,
                                               const QString& fallbackKey) {
    return signedHostMarker.isEmpty() && !(configuredKey.isEmpty() && fallbackKey.isEmpty());
}

std::optional<ApiResponse> ApiSignatureInterceptor::onRequest(ApiRequest& request) {
    if (!qualifies(request.url))
        return std::nullopt;
    const QString configured = configuredKey();
    const QByteArray key = (configured.isEmpty() ? fallbackKey_ : configured).toUtf8();
    // The header and the hash must use this same value, and a link that changed the path
    // afterwards would make the signature stale.
    const QByteArray timestamp = QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    request.headers.set("X-Timestamp", timestamp);
    request.headers.set("X-Signature", signature(key, request.url, timestamp));
    return std::nullopt;
}

} // namespace tavelo
