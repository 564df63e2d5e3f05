#pragma once

#include "network/CachedResponse.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace tavelo {

// The on-disk store of the response cache: one unencrypted SQLite file in the cache directory,
// written in WAL mode, one transaction per write. A damaged or unreadable file is discarded and
// created anew (it only holds copies); if even that fails, the store stays closed and every
// lookup misses. Lives on the UI thread.
class ResponseCacheStore {
public:
    static constexpr const char* kFileName = "api_cache.db";

    // Milliseconds since the epoch: the clock of every cache decision.
    using Clock = std::function<qint64()>;

    // Opens (or creates) the file and deletes the entries kept past their maximum staleness.
    // `clock` defaults to the system clock.
    explicit ResponseCacheStore(QString filePath, Clock clock = {});
    ~ResponseCacheStore();
    ResponseCacheStore(const ResponseCacheStore&) = delete;
    ResponseCacheStore& operator=(const ResponseCacheStore&) = delete;

    // The store in AppDirectory::cachePath() that every live ApiClient shares; opened (and
    // purged) when the first client asks for it, closed when the last one is gone.
    static std::shared_ptr<ResponseCacheStore> shared();

    // The entry for `key`; an entry past its maximum staleness is deleted and not returned.
    std::optional<CachedResponse> find(const QString& key);
    void put(const CachedResponse& entry);
    void remove(const QString& key);
    // Deletes every entry past its maximum staleness; returns how many.
    int purgeExpired();
    void clear();

    bool isOpen() const { return db_ != nullptr; }
    const QString& filePath() const { return filePath_; }

    qint64 now() const;
    // Replaces the clock of this store; an empty function restores the system clock.
    void setClock(Clock clock);

private:
    bool open();
    // SQLITE_OK, or the code of the step that failed (the file is then closed).
    int openOnce();
    void close();
    void discardAndReopen(const char* reason);
    bool exec(const char* sql);
    // Handles a failed step: damage discards the file, anything else is logged.
    void failed(int rc, const char* what);

    QString filePath_;
    Clock clock_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* find_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* purge_ = nullptr;
};

} // namespace tavelo
