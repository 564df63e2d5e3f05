/*
 * Recomputes the HMAC of path and timestamp with the stored key and compares its hex text with the
 * signature received. The key is fixed at construction and verdict() changes nothing.
 */
#include "SignatureChecker.h"

#include <QMessageAuthenticationCode>
#include <openssl/crypto.h>

namespace demo {

SignatureChecker::SignatureChecker(QString secret)
    : key_(secret.toUtf8()) {}

QString SignatureChecker::verdict(const QByteArray& path, const QByteArray& timestamp,
                                  const QByteArray& signature, bool hasSignature) const {
    if (!hasSignature)
        return QStringLiteral("absent");
    if (timestamp.isEmpty())
        return QStringLiteral("invalid");
    const QByteArray expected =
        QMessageAuthenticationCode::hash(path + ':' + timestamp, key_, QCryptographicHash::Sha256)
            .toHex();
    // Constant-time comparison, as a verifying backend must do.
    const bool same =
        signature.size() == expected.size() &&
        CRYPTO_memcmp(signature.constData(), expected.constData(), size_t(expected.size())) == 0;
    return same ? QStringLiteral("valid") : QStringLiteral("invalid");
}

} // namespace demo
