#pragma once

#include "network/ApiInterceptor.h"

#include <QString>

namespace tavelo {

// Signs requests to the deployment that verifies signatures: X-Timestamp (milliseconds since the
// epoch) and X-Signature = hex HMAC-SHA256(key, "<path>:<timestamp>"). The key is
// BACKEND_SECRET_KEY, or the build's fallback key when that is absent; it is never logged.
class ApiSignatureInterceptor : public ApiInterceptor {
public:
    // An empty marker signs nothing.
    ApiSignatureInterceptor(QString signedHostMarker, QString fallbackKey);

    std::optional<ApiResponse> onRequest(ApiRequest& request) override;

    // True when the URL's host contains the signed-host marker.
    bool qualifies(const QUrl& url) const;
    // Lower-case hex HMAC-SHA256 over the path (no query), ":" and the timestamp.
    static QByteArray signature(const QByteArray& key, const QUrl& url,
                                const QByteArray& timestamp);
    // True when a key is there to sign with (configured or the build's) but no host is marked,
    // so nothing will be signed: a build that forgot its marker.
    static bool keyWithoutMarker(const QString& signedHostMarker, const QString& configuredKey,
                                 const QString& fallbackKey);

private:
    QString marker_;
    QString fallbackKey_;
};

} // namespace tavelo
