#pragma once

#include <QByteArray>
#include <QString>

namespace demo {

// Checks the app's request signature: X-Signature = lower-case hex HMAC-SHA256, keyed with the
// UTF-8 bytes of BACKEND_SECRET_KEY, over "<path>:<X-Timestamp>". The path is the one on the
// wire (still percent-encoded, no query), as the app reads it from the request URI.
class SignatureChecker {
public:
    explicit SignatureChecker(QString secret);

    // "absent" without X-Signature, else "valid" or "invalid".
    QString verdict(const QByteArray& path, const QByteArray& timestamp,
                    const QByteArray& signature, bool hasSignature) const;

private:
    QByteArray key_;
};

} // namespace demo
