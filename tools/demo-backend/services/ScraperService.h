#pragma once

#include "DemoService.h"

namespace demo {

// The scraper backend: /servers lists scraper servers of several kinds (films only, series only,
// both, one without web support) and /sources/<tmdbId>?provider=... answers per provider, so that
// every fallback path of the scraper player can be seen: a provider whose first link stalls, one
// with a dead link before a good one, one that answers an `error`, one with an empty list, one
// whose only link has no address, one that fails with 502. Links play the media service's clips
// from this host under /stream/..., and only for requests that carry this host's Referer (403
// otherwise). The "scraper_all_fail" scenario makes every provider fail; "scraper_no_stall" lets
// the stalling link play, so that the first link the app tries plays at once.
class ScraperService : public DemoService {
public:
    // A stalled link sends its headers and then nothing for this long, past the player's loading
    // watchdog. Its handler cannot tell that the client left, so a shutdown waits for it.
    static constexpr int kStallMs = 25000;

    QString key() const override { return QStringLiteral("scraper"); }
    void mount(httplib::Server& server, DemoContext& context) override;
    QStringList scenarios(const DemoContext&) const override {
        return {QStringLiteral("scraper_all_fail"), QStringLiteral("scraper_no_stall")};
    }
};

} // namespace demo
