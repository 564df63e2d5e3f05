#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

namespace tavelo {

// Pins each known host to the SHA-256 of its leaf certificate's DER encoding. Hosts and
// fingerprints come from the configuration asset, read on every check; the first configured host
// equal to the request's host decides. Anything else (no certificate, unknown host, empty or
// different fingerprint) is rejected.
class CertificatePinCheck {
public:
    struct HostPin {
        QString host;
        QString fingerprint; // as configured: any case, ':' separators allowed
    };

    // TMDB, backend, Vexlo, MovieBox, subtitle and sports pairs, in the order they are tried.
    static QList<HostPin> configuredPins();
    // ':' removed, lower case.
    static QString normalize(const QString& fingerprint);
    // Lower-case hex SHA-256 of the certificate's DER encoding.
    static QString digest(const QSslCertificate& certificate);

    // The fingerprint that decides for `host`, or std::nullopt when no configured host matches.
    static std::optional<QString> pinFor(const QString& host, const QList<HostPin>& pins);
    // Decides on the leaf's digest (see digest()); "" stands for no certificate.
    static bool accepts(const QString& leafDigest, const QString& host, const QList<HostPin>& pins);
    static bool accepts(const QSslCertificate& leaf, const QString& host) {
        return accepts(leaf.isNull() ? QString() : digest(leaf), host, configuredPins());
    }
    // False when no certificate could pass for `host` (not configured, or an empty fingerprint),
    // so the client need not even connect.
    static bool mayConnect(const QString& host) {
        const auto pin = pinFor(host, configuredPins());
        return pin && !pin->isEmpty();
    }
};

} // namespace tavelo
