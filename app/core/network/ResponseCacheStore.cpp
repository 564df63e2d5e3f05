/*
 * Keeps cached responses as rows of one SQLite table, reached through four statements that are
 * prepared on open and reused until close. The constructor opens the file and purges it;
 * afterwards find, put, remove and purgeExpired each bind, step and reset their statement, and
 * hand an unexpected result code to failed. Damage makes failed throw the file away and open a new
 * one, so db_ and the statements can change during these calls. A null db_ means the store is
 * closed: lookups miss and writes do nothing.
 */
#include "network/ResponseCacheStore.h"

#include "foundation/AppDirectory.h"
#include "foundation/Logging.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlcipher/sqlite3.h>

namespace {
Q_LOGGING_CATEGORY(lcResponseCacheStore, "tavelo.network.ResponseCacheStore")
} // namespace

namespace tavelo {

namespace {
constexpr int kSchemaVersion = 1;

// Extended result codes keep the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is
// 11, SQLITE_CORRUPT.
bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Resets a cached statement when the scope ends, whatever path it takes.
struct StatementScope {
    sqlite3_stmt* stmt;
    // A SELECT left on its row keeps a read transaction open, and a statement that has been
    // stepped cannot take new bindings until it is reset.
    ~StatementScope() {
        if (stmt) {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
    }
};

void bindText(sqlite3_stmt* stmt, int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // utf8 dies on return, so SQLITE_TRANSIENT has SQLite take its own copy.
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void bindBlob(sqlite3_stmt* stmt, int index, const QByteArray& bytes) {
    // A zero-length blob must not be bound as NULL (the column is NOT NULL).
    sqlite3_bind_blob(stmt, index, bytes.isEmpty() ? "" : bytes.constData(), int(bytes.size()),
                      SQLITE_TRANSIENT);
}

QByteArray columnBlob(sqlite3_stmt* stmt, int column) {
    const void* data = sqlite3_column_blob(stmt, column);
    const int size = sqlite3_column_bytes(stmt, column);
    // SQLite returns a null pointer for a zero-length blob, so an empty body comes back as an
    // empty array. The bytes are copied because the pointer does not outlive the next step or
    // reset.
    return data ? QByteArray(static_cast<const char*>(data), size) : QByteArray();
}
} // namespace

ResponseCacheStore::ResponseCacheStore(QString filePath, Clock clock)
    : filePath_(std::move(filePath))
    , clock_(clock ? std::move(clock) : Clock(&QDateTime::currentMSecsSinceEpoch)) {
    if (open())
        purgeExpired();
}

ResponseCacheStore::~ResponseCacheStore() {
    close();
}

std::shared_ptr<ResponseCacheStore> ResponseCacheStore::shared() {
    static std::weak_ptr<ResponseCacheStore> current;
    const QString path = QDir(AppDirectory::cachePath()).filePath(QString::fromLatin1(kFileName));
    auto store = current.lock();
    // If the cache directory has changed, the next caller gets a store for the new path, while
    // holders of the old one keep using it.
    if (!store || store->filePath() != path) {
        store = std::make_shared<ResponseCacheStore>(path);
        current = store;
    }
    return store;
}

qint64 ResponseCacheStore::now() const {
    return clock_();
}

void ResponseCacheStore::setClock(Clock clock) {
    clock_ = clock ? std::move(clock) : Clock(&QDateTime::currentMSecsSinceEpoch);
}

bool ResponseCacheStore::open() {
    const int rc = openOnce();
    if (rc == SQLITE_OK)
        return true;
    // Only damage justifies deleting the file; a lock or permission problem leaves it in place and
    // the store closed.
    if (isDamage(rc))
        discardAndReopen("is damaged");
    else
        qCWarning(lcResponseCacheStore) << "Cache disabled:" << sqlite3_errstr(rc) << filePath_;
    return isOpen();
}

int ResponseCacheStore::openOnce() {
    QDir().mkpath(QFileInfo(filePath_).absolutePath());
    const QByteArray path = QFile::encodeName(filePath_);
    int rc = sqlite3_open_v2(path.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed.
        close();
        return rc;
    }
    sqlite3_busy_timeout(db_, 2000);
    // The journal mode pragma is the first read of the file: a foreign or damaged header
    // fails here.
    bool ok = exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=NORMAL");
    if (ok) {
        sqlite3_stmt* version = nullptr;
        int current = -1;
        if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &version, nullptr) == SQLITE_OK &&
            sqlite3_step(version) == SQLITE_ROW)
            current = sqlite3_column_int(version, 0);
        sqlite3_finalize(version);
        ok = current >= 0;
        // A new file reports version 0, so it takes this path too. The version is written last: if
        // creation stops halfway, the next open still sees a mismatch and starts again with the
        // DROP, which also removes the index.
        if (ok && current != kSchemaVersion) {
            ok = exec("DROP TABLE IF EXISTS responses") &&
                 exec("CREATE TABLE responses ("
                      " key TEXT PRIMARY KEY NOT NULL,"
                      " status INTEGER NOT NULL,"
                      " headers BLOB NOT NULL,"
                      " body BLOB NOT NULL,"
                      " response_time INTEGER NOT NULL,"
                      " fresh_until INTEGER NOT NULL,"
                      " keep_until INTEGER)") &&
                 exec("CREATE INDEX responses_keep_until ON responses(keep_until)") &&
                 exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
        }
    }
    // Preparing compiles against the responses table, so it has to follow the schema step.
    ok = ok &&
         sqlite3_prepare_v2(db_,
                            "SELECT status, headers, body, response_time, fresh_until, keep_until"
                            " FROM responses WHERE key = ?1",
                            -1, &find_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_,
                            "INSERT OR REPLACE INTO responses (key, status, headers, body,"
                            " response_time, fresh_until, keep_until)"
                            " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                            -1, &put_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db_, "DELETE FROM responses WHERE key = ?1", -1, &remove_, nullptr) ==
             SQLITE_OK &&
         sqlite3_prepare_v2(db_,
                            "DELETE FROM responses WHERE keep_until IS NOT NULL"
                            " AND keep_until <= ?1",
                            -1, &purge_, nullptr) == SQLITE_OK;
    if (!ok) {
        // The code must be read before close() gives up the handle. If it reads SQLITE_OK despite
        // the failure, SQLITE_ERROR keeps the caller from taking a closed store for an open one.
        rc = sqlite3_errcode(db_);
        close();
        return rc == SQLITE_OK ? SQLITE_ERROR : rc;
    }
    return SQLITE_OK;
}

void ResponseCacheStore::close() {
    // Finalizing null does nothing, so this also cleans up after a partly failed open and may run
    // twice.
    for (sqlite3_stmt** stmt : {&find_, &put_, &remove_, &purge_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void ResponseCacheStore::discardAndReopen(const char* reason) {
    qCWarning(lcResponseCacheStore)
        << "Cache file" << reason << "- starting a new one:" << filePath_;
    close();
    // The side files go too: a leftover -wal holds pages of the old database.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(filePath_ + QString::fromLatin1(suffix));
    // Calls openOnce rather than open, so that a second failure does not start another discard.
    if (openOnce() != SQLITE_OK)
        qCWarning(lcResponseCacheStore) << "Cache disabled: cannot create" << filePath_;
}

bool ResponseCacheStore::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Call this only after the StatementScope has ended: a discard finalizes the statements, and the
// scope would then reset a freed one.
void ResponseCacheStore::failed(int rc, const char* what) {
    if (isDamage(rc)) {
        discardAndReopen("is damaged");
        return;
    }
    qCWarning(lcResponseCacheStore) << "Cannot" << what << "a cache entry:" << sqlite3_errstr(rc);
}

std::optional<CachedResponse> ResponseCacheStore::find(const QString& key) {
    if (!db_)
        return std::nullopt;
    std::optional<CachedResponse> entry;
    int rc = SQLITE_OK;
    {
        StatementScope scope{find_};
        bindText(find_, 1, key);
        // key is the primary key, so a single step yields either its one row or SQLITE_DONE.
        rc = sqlite3_step(find_);
        if (rc == SQLITE_ROW) {
            CachedResponse row;
            row.key = key;
            row.statusCode = sqlite3_column_int(find_, 0);
            row.headers = HttpHeaders::deserialize(columnBlob(find_, 1));
            row.body = columnBlob(find_, 2);
            row.responseTime = sqlite3_column_int64(find_, 3);
            row.freshUntil = sqlite3_column_int64(find_, 4);
            if (sqlite3_column_type(find_, 5) != SQLITE_NULL)
                row.keepUntil = sqlite3_column_int64(find_, 5);
            entry = std::move(row);
        }
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        failed(rc, "read");
        return std::nullopt;
    }
    if (entry && entry->isExpired(now())) {
        remove(key);
        return std::nullopt;
    }
    return entry;
}

void ResponseCacheStore::put(const CachedResponse& entry) {
    if (!db_)
        return;
    int rc = SQLITE_OK;
    {
        StatementScope scope{put_};
        bindText(put_, 1, entry.key);
        sqlite3_bind_int(put_, 2, entry.statusCode);
        bindBlob(put_, 3, entry.headers.serialize());
        bindBlob(put_, 4, entry.body);
        sqlite3_bind_int64(put_, 5, entry.responseTime);
        sqlite3_bind_int64(put_, 6, entry.freshUntil);
        if (entry.keepUntil)
            sqlite3_bind_int64(put_, 7, *entry.keepUntil);
        else
            sqlite3_bind_null(put_, 7);
        rc = sqlite3_step(put_);
    }
    if (rc != SQLITE_DONE)
        failed(rc, "write");
}

void ResponseCacheStore::remove(const QString& key) {
    if (!db_)
        return;
    int rc = SQLITE_OK;
    {
        StatementScope scope{remove_};
        bindText(remove_, 1, key);
        rc = sqlite3_step(remove_);
    }
    // Deleting a key that is not there also ends in SQLITE_DONE, so it does not count as a
    // failure.
    if (rc != SQLITE_DONE)
        failed(rc, "delete");
}

int ResponseCacheStore::purgeExpired() {
    if (!db_)
        return 0;
    int rc = SQLITE_OK;
    {
        StatementScope scope{purge_};
        // The limit is inclusive: at 5000 a keep_until of 5000 goes and 5001 stays, as do rows
        // where it is NULL.
        sqlite3_bind_int64(purge_, 1, now());
        rc = sqlite3_step(purge_);
    }
    if (rc != SQLITE_DONE) {
        failed(rc, "purge");
        return 0;
    }
    return sqlite3_changes(db_);
}

void ResponseCacheStore::clear() {
    if (db_ && !exec("DELETE FROM responses"))
        failed(sqlite3_errcode(db_), "clear");
}

} // namespace tavelo
