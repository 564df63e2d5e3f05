#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace tavelo {

// The system's secure credential store: named text entries kept outside the application's
// files. KeychainSecureStorage is the real one; tests use an in-memory fake.
class SecureStorage {
public:
    virtual ~SecureStorage() = default;

    // The entry's text, or nothing when there is no entry. Throws SecureStorageError.
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    // Creates or replaces the entry. Throws SecureStorageError.
    virtual QCoro::Task<> write(QString key, QString value) = 0;
};

} // namespace tavelo
