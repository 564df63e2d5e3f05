/*
 * Decides whether a host's certificate is the configured one. The host selects a pin, the pin is
 * brought to the same spelling as the computed digest, and the two strings are compared; no state
 * is kept between calls.
 */
#include "network/CertificatePinCheck.h"

#include "config/AppConfig.h"

#include <QCryptographicHash>

namespace tavelo {

namespace {
QString config(const char* key) {
    return AppConfig::get(QString::fromLatin1(key));
}
} // namespace

QList<CertificatePinCheck::HostPin> CertificatePinCheck::configuredPins() {
    return {
        {config("TMDB_HOST"), config("TMDB_FINGERPRINT")},
        {config("BACKEND_HOST"), config("SERVER_FINGERPRINT")},
        {config("VEXLO_HOST"), config("VEXLO_FINGERPRINT")},
        {config("MOVIE_HOST"), config("MOVIEBOX_FINGERPRINT")},
        {config("SUBTITLE_HOST"), config("SUBTITLE_FINGERPRINT")},
        {config("SPORTS_HOST"), config("SPORTS_FINGERPRINT")},
    };
}

// Works on a copy, since remove() edits in place: "AB:CD" becomes "abcd", the spelling toHex()
// gives in digest().
QString CertificatePinCheck::normalize(const QString& fingerprint) {
    return QString(fingerprint).remove(QLatin1Char(':')).toLower();
}

QString CertificatePinCheck::digest(const QSslCertificate& certificate) {
    return QString::fromLatin1(
        QCryptographicHash::hash(certificate.toDer(), QCryptographicHash::Sha256).toHex());
}

std::optional<QString> CertificatePinCheck::pinFor(const QString& host,
                                                   const QList<HostPin>& pins) {
    // The first match ends the search even if its fingerprint is empty, so a later entry for the
    // same host is not consulted.
    for (const HostPin& pin : pins) {
        // An absent host key is "", which never equals a real host.
        if (!pin.host.isEmpty() && pin.host == host)
            return normalize(pin.fingerprint);
    }
    return std::nullopt;
}

bool CertificatePinCheck::accepts(const QString& leafDigest, const QString& host,
                                  const QList<HostPin>& pins) {
    // Without a certificate there is nothing to compare, so the host is refused before its pin is
    // looked up.
    if (leafDigest.isEmpty())
        return false;
    const auto pin = pinFor(host, pins);
    return pin && !pin->isEmpty() && leafDigest == *pin;
}

} // namespace tavelo
