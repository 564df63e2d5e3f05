/*
 * Answers reads and writes from a map that tests fill, clear and inspect directly. Both methods
 * count a call before they look at the failure switch, so refused calls are counted too, and a
 * refused write leaves the map as it was.
 */
#pragma once

#include "storage/SecureStorage.h"
#include "storage/SecureStorageError.h"

#include <QMap>

namespace tavelo::test {

// A credential store in memory that counts its calls and can be told to fail.
class InMemorySecureStorage : public SecureStorage {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override {
        ++reads;
        if (failing)
            throw SecureStorageError(
                QStringLiteral("The secure credential store could not read the entry"));
        // Checked before the lookup so that a stored empty string comes back as a value, distinct
        // from an absent entry.
        if (!entries.contains(key))
            co_return std::nullopt;
        co_return entries.value(key);
    }

    QCoro::Task<> write(QString key, QString value) override {
        ++writes;
        if (failing)
            throw SecureStorageError(
                QStringLiteral("The secure credential store could not write the entry"));
        entries.insert(key, value);
        co_return;
    }

    QMap<QString, QString> entries;
    int reads = 0;
    int writes = 0;
    bool failing = false;
};

} // namespace tavelo::test
