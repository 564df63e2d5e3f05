#pragma once

#include "storage/SecureStorage.h"

namespace tavelo {

// SecureStorage over QtKeychain: the Secret Service (gnome-keyring, KWallet) on Linux, the
// Credential Manager on Windows, with QtKeychain's default options. Never falls back to a
// plaintext file: when the store cannot be used, every call throws SecureStorageError.
class KeychainSecureStorage : public SecureStorage {
public:
    // `service` groups the entries of this application in the store.
    explicit KeychainSecureStorage(QString service = QStringLiteral("Tavelo"));

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;

    // The advice given with every failure.
    static QString remedy();

private:
    QString service_;
};

} // namespace tavelo
