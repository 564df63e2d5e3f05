#pragma once

#include <QList>
#include <chrono>
#include <optional>

namespace tavelo {

// How the shared on-disk response cache treats one request. Only GET is ever cached.
//
// Overrides used by the repositories:
//   feature flags                          errorsPassedOn(std::nullopt)
//   ad links                               errorsPassedOn(12 h)
//   home rows, web players, scraper
//   servers and season episode counts      errorsPassedOn(1 day)
//   scraper sources of one title           errorsPassedOn(2 h)
//   genre/network pages, long searches     noCache()
//   everything else                        global() (the default)
struct CacheOptions {
    enum class Policy {
        Request, // answer fresh entries from the cache, revalidate stale ones, store answers
        NoCache, // neither stored nor answered from the cache
    };

    Policy policy = Policy::Request;
    // Failed GETs are answered from the cache except for these statuses; std::nullopt passes
    // every error on unchanged. A failure without any answer (network down, time-out, rejected
    // certificate) is always eligible when this is set.
    std::optional<QList<int>> serveFromCacheOnErrorExcept =
        QList<int>{500, 502, 503, 504, 401, 403};
    // How long past its expiry an entry is kept and may still be served; std::nullopt keeps it
    // until it is replaced.
    std::optional<std::chrono::seconds> maxStale = std::chrono::seconds(604800);

    static CacheOptions global() { return {}; }
    static CacheOptions noCache() {
        CacheOptions options;
        options.policy = Policy::NoCache;
        options.serveFromCacheOnErrorExcept.reset();
        options.maxStale.reset();
        return options;
    }
    static CacheOptions errorsPassedOn(std::optional<std::chrono::seconds> maxStale) {
        CacheOptions options;
        options.serveFromCacheOnErrorExcept.reset();
        options.maxStale = maxStale;
        return options;
    }
};

} // namespace tavelo
