#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace tavelo {

class Box;
class SecureStorage;

// Opens the boxes that hold user data, encrypted with one AES-256 key. The key is 32 random bytes
// kept in the secure credential store (URL-safe Base64 with padding) under the entry named by the
// configuration value HIVE_KEY, or kDefaultKeyName when that is absent or empty; it is never
// written next to the data. The key is read again for every box opened; only the very first run
// creates it.
//
// Member coroutines: the service must outlive the calls it runs (the caller awaits them).
class SecureHiveService {
public:
    static constexpr QLatin1String kDefaultKeyName{"ljziki_igfo_htt"};

    explicit SecureHiveService(std::shared_ptr<SecureStorage> storage);

    // Returns the open box `name`, opening it with the storage key first when needed (see
    // Boxes::open). Throws SecureStorageError when the credential store fails or holds a key that
    // does not decode to 32 bytes, BoxError when the box cannot be opened with the key. Never
    // returns null.
    QCoro::Task<Box*> openEncryptedBox(QString name);

    // The entry name of the key: read from the configuration on first use, then fixed. Throws
    // ConfigError before the configuration is loaded.
    QString keyName();

private:
    QCoro::Task<QByteArray> getOrCreateEncryptionKey();
    QCoro::Task<QByteArray> getOrCreateSecureStorageKey();

    std::shared_ptr<SecureStorage> storage_;
    std::optional<QString> keyName_;
};

} // namespace tavelo
