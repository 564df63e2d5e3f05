#pragma once

#include "storage/BoxKey.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

namespace tavelo {

// The file of one box: an SQLCipher database holding one table of (key, value) rows, the key an
// SQLite integer or text (an untyped column, so 5 and "5" stay apart) and the value the
// BoxValueCodec bytes. An encrypted box uses the raw 32-byte key (no passphrase derivation).
//
// Durability: write-ahead log with synchronous=FULL, so every write has reached the disk when it
// returns and a process killed at any point leaves the file openable with every returned write.
// putRelaxed() commits with synchronous=NORMAL instead: the log is not flushed to the disk, so
// only an OS crash or power cut can lose it; the next synced commit or sync() flushes it too.
// The file is held with an exclusive lock while open: a second process (or connection) opening
// the same box fails instead of silently overwriting what the first one wrote.
class BoxDatabase {
public:
    // Opens `path`, creating an empty box when absent. `key` is empty for a plain box, else the
    // 32 key bytes. Throws BoxError naming `boxName` for a wrong key, a damaged file, a box in
    // use by another process or any other failure.
    BoxDatabase(QString boxName, const QString& path, const QByteArray& key);
    ~BoxDatabase();
    BoxDatabase(const BoxDatabase&) = delete;
    BoxDatabase& operator=(const BoxDatabase&) = delete;

    // Calls `sink` for every stored entry, in key order. The value bytes are only valid during
    // the call.
    void load(const std::function<void(const BoxKey&, const QByteArray&)>& sink);

    // Each write is one transaction and durable when it returns; throws BoxError and changes
    // nothing when it fails.
    void put(const BoxKey& key, const QByteArray& value);
    // Like put(), but returns without waiting for the disk.
    void putRelaxed(const BoxKey& key, const QByteArray& value);
    void putAll(const QList<std::pair<BoxKey, QByteArray>>& entries);
    void remove(const BoxKey& key);
    void removeAll(const QList<BoxKey>& keys);
    void clear();
    // Brings relaxed writes to the disk: a checkpoint flushes the log, then copies it into the
    // main file. Nothing to do when there was no relaxed write since the last synced one.
    void sync();

private:
    void openFile(const QByteArray& key);
    // `what` is the failed action ("write", "delete", ...), or nullptr while opening.
    [[noreturn]] void fail(const char* what, int code) const;
    void exec(const char* sql, const char* what);
    void bindKey(sqlite3_stmt* statement, const BoxKey& key);
    void step(sqlite3_stmt* statement, const char* what);
    template <typename F> void inTransaction(const char* what, F&& body);

    QString boxName_;
    QString path_;
    bool encrypted_ = false;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    // A relaxed commit may not be on the disk yet.
    bool unsynced_ = false;
};

} // namespace tavelo
