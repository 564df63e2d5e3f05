#include "storage/BoxDatabase.h"

#include "storage/BoxError.h"

#include <sqlcipher/sqlite3.h>

namespace tavelo {
namespace {

// Version of the table layout, kept in the file's user_version.
constexpr int kFormatVersion = 1;

// Overwrites a buffer that held key material before it is released.
void wipe(QByteArray& bytes) {
    bytes.detach();
    volatile char* p = bytes.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        p[i] = 0;
    bytes.clear();
}

} // namespace

BoxDatabase::BoxDatabase(QString boxName, const QString& path, const QByteArray& key)
    : boxName_(std::move(boxName))
    , path_(path)
    , encrypted_(!key.isEmpty()) {
    try {
        openFile(key);
    } catch (...) {
        sqlite3_finalize(put_);
        sqlite3_finalize(remove_);
        sqlite3_close_v2(db_);
        throw;
    }
}

BoxDatabase::~BoxDatabase() {
    sqlite3_finalize(put_);
    sqlite3_finalize(remove_);
    // The last connection checkpoints the write-ahead log into the file and removes it.
    sqlite3_close_v2(db_);
}

void BoxDatabase::openFile(const QByteArray& key) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int opened = sqlite3_open_v2(path_.toUtf8().constData(), &db_, flags, nullptr);
    if (opened != SQLITE_OK)
        fail(nullptr, opened);
    sqlite3_extended_result_codes(db_, 1);
    if (encrypted_) {
        if (key.size() != 32)
            throw BoxError(
                boxName_,
                QStringLiteral("Box '%1': the storage key must be 32 bytes").arg(boxName_));
        // The raw-key form skips SQLCipher's passphrase derivation: the key is already random.
        QByteArray pragma = "PRAGMA key = \"x'" + key.toHex() + "'\";";
        const int keyed = sqlite3_exec(db_, pragma.constData(), nullptr, nullptr, nullptr);
        wipe(pragma);
        if (keyed != SQLITE_OK)
            fail(nullptr, keyed);
        // Part of the file format: 4 KiB pages hold several entries each and cost a quarter of
        // the per-page decryption work of SQLCipher 3's 1 KiB default.
        exec("PRAGMA cipher_page_size = 4096;", nullptr);
    }
    // Exclusive before the first access: the WAL index then lives in process memory (no -shm
    // file), and no other connection can change the file behind this one's in-memory copy.
    exec("PRAGMA locking_mode = EXCLUSIVE;", nullptr);
    // The first read shows a wrong key or a file that is not a box.
    exec("SELECT count(*) FROM sqlite_master;", nullptr);
    exec("PRAGMA journal_mode = WAL;", nullptr);
    exec("PRAGMA synchronous = FULL;", nullptr);

    sqlite3_stmt* version = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA user_version;", -1, &version, nullptr);
    if (rc != SQLITE_OK)
        fail(nullptr, rc);
    rc = sqlite3_step(version);
    const int format = rc == SQLITE_ROW ? sqlite3_column_int(version, 0) : -1;
    sqlite3_finalize(version);
    if (rc != SQLITE_ROW)
        fail(nullptr, rc);
    if (format > kFormatVersion)
        throw BoxError(
            boxName_,
            QStringLiteral("Box '%1' cannot be opened: it was written by a newer version of Tavelo "
                           "(format %2, %3)")
                .arg(boxName_)
                .arg(format)
                .arg(path_));
    // Either way a write transaction runs now, which claims the file for this connection at once.
    if (format < kFormatVersion) {
        inTransaction(nullptr, [this] {
            exec("CREATE TABLE entries (k PRIMARY KEY NOT NULL, v BLOB NOT NULL) WITHOUT ROWID;",
                 nullptr);
            exec("PRAGMA user_version = 1;", nullptr);
        });
    } else {
        exec("BEGIN IMMEDIATE; COMMIT;", nullptr); // writes nothing
    }
    rc = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries (k, v) VALUES (?1, ?2);", -1,
                            &put_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "DELETE FROM entries WHERE k = ?1;", -1, &remove_, nullptr);
    if (rc != SQLITE_OK)
        fail(nullptr, rc);
}

void BoxDatabase::fail(const char* what, int code) const {
    const QString detail =
        db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(code));
    const int primary = code & 0xff;
    const bool unreadable = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    QString message;
    if (what) {
        message = unreadable ? QStringLiteral("Box '%1' is damaged: could not %2 (%3: %4)")
                             : QStringLiteral("Box '%1': could not %2 (%3: %4)");
        message = message.arg(boxName_, QString::fromLatin1(what), path_, detail);
    } else if (unreadable && encrypted_) {
        message =
            QStringLiteral(
                "Box '%1' cannot be opened: its file cannot be read with the storage key from "
                "the secure credential store, or it is damaged (%2: %3)")
                .arg(boxName_, path_, detail);
    } else if (unreadable) {
        message = QStringLiteral("Box '%1' cannot be opened: its file is damaged (%2: %3)")
                      .arg(boxName_, path_, detail);
    } else if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        message = QStringLiteral("Box '%1' cannot be opened: it is in use by another process (%2)")
                      .arg(boxName_, path_);
    } else {
        message = QStringLiteral("Box '%1' cannot be opened (%2: %3)").arg(boxName_, path_, detail);
    }
    throw BoxError(boxName_, message);
}

void BoxDatabase::exec(const char* sql, const char* what) {
    const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(what, rc);
}

template <typename F> void BoxDatabase::inTransaction(const char* what, F&& body) {
    exec("BEGIN IMMEDIATE;", what);
    try {
        body();
        exec("COMMIT;", what);
    } catch (...) {
        // Nothing of a failed group reaches the file; ROLLBACK fails harmlessly when SQLite
        // already rolled back by itself.
        sqlite3_exec(db_, "ROLLBACK;", nullptr, nullptr, nullptr);
        throw;
    }
}

void BoxDatabase::bindKey(sqlite3_stmt* statement, const BoxKey& key) {
    if (key.isInt()) {
        sqlite3_bind_int64(statement, 1, key.toInt());
    } else {
        const QByteArray text = key.toText().toUtf8();
        sqlite3_bind_text(statement, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
}

void BoxDatabase::step(sqlite3_stmt* statement, const char* what) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE)
        fail(what, rc);
}

void BoxDatabase::load(const std::function<void(const BoxKey&, const QByteArray&)>& sink) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT k, v FROM entries ORDER BY k;", -1, &select, nullptr);
    if (rc != SQLITE_OK)
        fail(nullptr, rc);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(select, &sqlite3_finalize);
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const int type = sqlite3_column_type(select, 0);
        if (type != SQLITE_INTEGER && type != SQLITE_TEXT)
            fail(nullptr, SQLITE_CORRUPT);
        const void* blob = sqlite3_column_blob(select, 1);
        const QByteArray value = QByteArray::fromRawData(static_cast<const char*>(blob),
                                                         sqlite3_column_bytes(select, 1));
        if (type == SQLITE_INTEGER) {
            sink(BoxKey(qint64(sqlite3_column_int64(select, 0))), value);
        } else {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            sink(BoxKey(QString::fromUtf8(text, sqlite3_column_bytes(select, 0))), value);
        }
    }
    if (rc != SQLITE_DONE)
        fail(nullptr, rc);
}

void BoxDatabase::put(const BoxKey& key, const QByteArray& value) {
    bindKey(put_, key);
    sqlite3_bind_blob(put_, 2, value.constData(), int(value.size()), SQLITE_STATIC);
    step(put_, "write");
    // Outside a group this was a synced commit, which flushed the whole log, earlier relaxed
    // commits included.
    if (sqlite3_get_autocommit(db_))
        unsynced_ = false;
}

void BoxDatabase::putRelaxed(const BoxKey& key, const QByteArray& value) {
    // The level is read when a statement is prepared, so it is switched by exec() around the
    // write; a commit in WAL mode at NORMAL leaves the file consistent, it only skips the flush.
    exec("PRAGMA synchronous = NORMAL;", "write");
    try {
        put(key, value);
    } catch (...) {
        sqlite3_exec(db_, "PRAGMA synchronous = FULL;", nullptr, nullptr, nullptr);
        throw;
    }
    unsynced_ = true;
    exec("PRAGMA synchronous = FULL;", "write");
}

void BoxDatabase::putAll(const QList<std::pair<BoxKey, QByteArray>>& entries) {
    inTransaction("write", [&] {
        for (const auto& [key, value] : entries)
            put(key, value);
    });
    if (!entries.isEmpty())
        unsynced_ = false;
}

void BoxDatabase::sync() {
    if (!unsynced_)
        return;
    // With this connection's exclusive lock nothing can hold the checkpoint back, so it flushes
    // the log and copies every commit into the main file.
    exec("PRAGMA wal_checkpoint(PASSIVE);", "sync");
    unsynced_ = false;
}

void BoxDatabase::remove(const BoxKey& key) {
    bindKey(remove_, key);
    step(remove_, "delete");
}

void BoxDatabase::removeAll(const QList<BoxKey>& keys) {
    inTransaction("delete", [&] {
        for (const BoxKey& key : keys)
            remove(key);
    });
}

void BoxDatabase::clear() {
    exec("DELETE FROM entries;", "clear");
}

} // namespace tavelo
