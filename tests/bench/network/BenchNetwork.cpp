// The API client's speed. Prints figures; not a test.
//   bench_network
// 1. Median latency of a GET answered from the on-disk cache (a fresh 18 KB catalogue answer).
// 2. 200 small GETs to the demo backend over one ApiClient (one at a time, and all at once),
//    beside curl making the same 200 requests in one invocation over one connection.
#include "../BenchSupport.h"
#include "DemoBackend.h"
#include "TestSupport.h"
#include "foundation/AppDirectory.h"
#include "network/ApiClient.h"
#include "network/ResponseCacheInterceptor.h"
#include "network/ResponseCacheStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace tavelo;
using Clock = std::chrono::steady_clock;

namespace {

using bench::percentile;

// Shared by every throughput run, curl's included, because printRate() divides by it; a run making
// another number of requests would print a wrong rate.
constexpr int kRequests = 200;

// The url is taken by value so that the coroutine owns it across its suspensions; client and
// micros are references and must outlive the task.
QCoro::Task<> cachedLatency(ApiClient& client, QString url, bool readJson,
                            std::vector<double>& micros) {
    // The first 100 of the 2100 rounds are dropped, which leaves the 2000 samples the heading
    // announces.
    for (int i = 0; i < 2100; ++i) {
        const auto start = Clock::now();
        const ApiResponse answer = co_await client.get(url);
        // The parsed value is dropped; the call is here so that its cost falls between the two
        // clock readings.
        if (readJson)
            answer.json();
        const auto end = Clock::now();
        // Checked after the clock has stopped, so it adds nothing to the sample. One answer from
        // the network would spoil the figures, hence the exit.
        if (!answer.isFromCache()) {
            std::fprintf(stderr, "not answered from the cache\n");
            std::exit(1);
        }
        if (i >= 100) // warm-up
            micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
}

// Awaits each answer before asking again, so one request at most is in flight and the total is the
// sum of 200 round trips.
QCoro::Task<> sequential(ApiClient& client, QString url, ApiRequestOptions options) {
    for (int i = 0; i < kRequests; ++i)
        co_await client.get(url, options);
}

// QCoro tasks start running when they are created, so the first loop sends all the requests and
// the second only collects the answers. Awaiting inside the first loop would turn this into
// sequential().
QCoro::Task<> concurrent(ApiClient& client, QString url, ApiRequestOptions options,
                         bool distinctUrls) {
    std::vector<QCoro::Task<ApiResponse>> tasks;
    for (int i = 0; i < kRequests; ++i) {
        ApiRequestOptions each = options;
        // Numbers the addresses n=0 to n=199, so each answer gets a cache entry of its own instead
        // of sharing one.
        if (distinctUrls)
            each.query = {{QStringLiteral("n"), QString::number(i)}};
        tasks.push_back(client.get(url, each));
    }
    for (auto& task : tasks)
        co_await std::move(task);
}

// Takes a function that makes the task, not the task itself: a task already made would have begun
// its work before the timer started.
double timed(const std::function<QCoro::Task<>()>& run) {
    QElapsedTimer timer;
    timer.start();
    test::runUntilDone(run(), std::chrono::minutes(5));
    return double(timer.nsecsElapsed()) / 1e6;
}

// Turns milliseconds into a rate: 200 requests in 50 ms print as 4000 req/s.
void printRate(const char* what, double ms) {
    std::printf("  %-52s %8.1f ms  %8.0f req/s\n", what, ms, kRequests / (ms / 1000.0));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TaveloBench"));
    // Needs a name, as a temporary would be destroyed at the end of this statement. Declared ahead
    // of the backend and the client, it also outlives both.
    const test::IsolatedHome home;
    AppDirectory::init();
    test::DemoBackend backend;
    backend.loadConfig();
    ApiClient client;

    // 1. Cached GET.
    QFile fixture(QStringLiteral(TAVELO_FIXTURES_DIR "/tmdb/trending_movie.json"));
    if (!fixture.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "missing %s\n", qPrintable(fixture.fileName()));
        return 1;
    }
    const QString cachedUrl = backend.baseUrl(QStringLiteral("catalogue")) +
                              QStringLiteral("/3/trending/movie/day?page=1");
    CachedResponse entry;
    // The key is made from the resolved form of the very address requested later; with a different
    // key the lookup would miss and cachedLatency() would exit.
    entry.key = ResponseCacheInterceptor::keyFor(client.resolve(cachedUrl));
    entry.headers = HttpHeaders({{"Content-Type", "application/json;charset=utf-8"},
                                 {"Cache-Control", "public, max-age=3600"}});
    entry.body = fixture.readAll();
    entry.responseTime = ResponseCacheStore::shared()->now();
    // These times are in milliseconds, so one hour is added as 3600 * 1000, in step with the
    // max-age above. Both latency runs, limited to two minutes each, end well within it.
    entry.freshUntil = entry.responseTime + 3600 * 1000;
    entry.keepUntil = entry.freshUntil + 604800LL * 1000;
    // Stored directly, so the latency runs need no first request to fill the cache.
    ResponseCacheStore::shared()->put(entry);

    std::printf("GET answered from the cache (%lld-byte body), 2000 requests:\n",
                static_cast<long long>(entry.body.size()));
    // Both passes read the same stored entry, so the difference between their medians is the price
    // of json().
    for (const bool readJson : {false, true}) {
        std::vector<double> micros;
        test::runUntilDone(cachedLatency(client, cachedUrl, readJson, micros),
                           std::chrono::minutes(2));
        std::printf("  %-20s median %7.1f us   p95 %7.1f us   (goal: median <= 1000 us)\n",
                    readJson ? "with json()" : "body only", percentile(micros, 0.5),
                    percentile(micros, 0.95));
    }

    // 2. Throughput.
    const QString small =
        backend.baseUrl(QStringLiteral("product")) + QStringLiteral("/api/app/feature-flags");
    const ApiRequestOptions noCache = CacheOptions::noCache();
    // Warm the pool (handshakes) the way curl's single invocation warms its one connection.
    test::runUntilDone(concurrent(client, small, noCache, false), std::chrono::minutes(2));

    std::printf("\n%d small GETs (%s):\n", kRequests, qPrintable(small));
    printRate("ApiClient, one at a time, no cache",
              timed([&] { return sequential(client, small, noCache); }));
    printRate("ApiClient, all in flight at once, no cache",
              timed([&] { return concurrent(client, small, noCache, false); }));
    // Default options leave the cache in use, and the numbered addresses keep these requests from
    // answering one another.
    printRate("ApiClient, all at once, each answer stored in the cache",
              timed([&] { return concurrent(client, small, {}, true); }));

    QStringList arguments{QStringLiteral("-s"), QStringLiteral("--cacert"), backend.caPath(),
                          QStringLiteral("-H"), QStringLiteral("Content-Type: application/json")};
    // curl pairs each -o with one address, so it is repeated for every request; a body without its
    // own -o would land among the printed figures.
    for (int i = 0; i < kRequests; ++i)
        arguments << QStringLiteral("-o") << QStringLiteral("/dev/null") << small;
    QElapsedTimer timer;
    timer.start();
    // Blocks until curl ends, so the time includes starting the process. A curl that can't be
    // started gives a negative code, which the check below reports in place of a rate.
    const int exit = QProcess::execute(QStringLiteral("curl"), arguments);
    const double curlMs = double(timer.nsecsElapsed()) / 1e6;
    if (exit != 0)
        std::printf("  curl failed (exit %d)\n", exit);
    else
        printRate("curl, one invocation, one connection (incl. start-up)", curlMs);
    return 0;
}
