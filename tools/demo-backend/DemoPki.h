#pragma once

#include <QHash>
#include <QString>
#include <vector>

namespace demo {

// The demo's local certificate authority under <state>/pki: a CA, one leaf per service (EC P-256,
// IP SAN = the service's address) and the request-signing secret. Files that exist and are still
// usable are kept, so a persistent state dir keeps its pins across runs; anything missing,
// expiring or not matching is made again.
class DemoPki {
public:
    struct Leaf {
        QString key;  // service key, also the file name stem
        QString host; // IP address put in the subjectAltName
    };

    explicit DemoPki(QString dir);

    // Creates whatever is missing. False with `error` set when OpenSSL or the file system fails.
    bool ensure(const std::vector<Leaf>& leaves, QString* error);

    QString dir() const { return dir_; }
    QString caPath() const;
    QString certPath(const QString& key) const;
    QString keyPath(const QString& key) const;
    // SHA-256 of the leaf's DER as upper-case hex pairs joined by ':'.
    QString fingerprint(const QString& key) const { return fingerprints_.value(key); }
    // 32 random bytes as lower-case hex, kept in <pki>/backend-secret.
    QString secret() const { return secret_; }

private:
    bool ensureSecret(QString* error);

    QString dir_;
    QHash<QString, QString> fingerprints_;
    QString secret_;
};

} // namespace demo
