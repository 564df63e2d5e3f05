// bench_embed_player: the "/embed-player" page from its opening to the embed page's video
// playing, and the resident memory of the app with the web engine's processes before the page,
// with it open and after it closed, in the real app (its start-up, root view and routes) against
// the demo backend.
//
//     scripts/with-keyring xvfb-run -a -s "-screen 0 1920x1080x24"
//     build/relwithtests/bin/bench_embed_player [--rounds N]
//
// The page opened is a live-sports feed of the demo backend (its plain-HTTP sports host): a
// hostile embed page (pop-ups, advertising requests, a service worker) around a muted, autoplaying
// WebM video served by the backend. Each round pushes the route as the feed sheet does and runs
// a script in the page every 20 ms through the page's web view: the clock stops at the video's
// `playing` event (a listener the first script adds) or, when that fired before the listener was
// in, at the first look that found the video advancing (currentTime > 0). With the page open for
// 3 s the memory is read, then the page is closed (back) and the memory is read every 250 ms for
// 15 s (the web engine's audio service leaves 10 s after the page's sound): the figure after
// closing is the last reading, and the memory came back at the first reading within 5 MiB of the
// lowest RSS sum of those 15 s (each second's reading is printed).
// Memory is the RSS of the app's process plus its QtWebEngineProcess children (zygotes, GPU,
// utility and renderer processes); their PSS and USS (private pages) sums are printed beside it,
// and each process's figures with the page open and after closing.
#include "../BenchSupport.h"
#include "BenchApp.h"
#include "DemoBackend.h"
#include "router/Router.h"

#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QJSEngine>
#include <QJSValue>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

using namespace tavelo;
using bench::median;
using bench::percentile;

namespace {

constexpr int kOpenMs = 3000;
constexpr int kCloseWatchMs = 15000;
constexpr int kCloseLookMs = 250;
constexpr long kSettledKiB = 5 * 1024;

// Installs the `playing` listener once and reports what the page's video does.
const QString kProbe = QStringLiteral(R"JS((function () {
  var v = document.querySelector('video');
  if (!v) return { video: false };
  if (window.__benchPlayingAt === undefined) {
    window.__benchPlayingAt = 0;
    v.addEventListener('playing', function () {
      if (!window.__benchPlayingAt) window.__benchPlayingAt = Date.now();
    });
  }
  return { video: true, time: v.currentTime, playingAt: window.__benchPlayingAt };
})())JS");

struct Round {
    double playingMs = -1;
    bool fromEvent = false; // the `playing` event's time, not a look's
    bench::TreeMemory open;
    bench::TreeMemory closed;       // kCloseWatchMs after back
    double memoryBackMs = -1;       // the RSS sum within kSettledKiB of its lowest after back
    double processesSettledMs = -1; // the web processes down to those of `closed`
    std::vector<bench::TreeMemory> eachSecond; // after back
};

struct Look {
    double atMs;
    bench::TreeMemory memory;
};

// The time of the first look from which `holds` is true of every later look.
double settledAt(const std::vector<Look>& looks,
                 const std::function<bool(const bench::TreeMemory&)>& holds) {
    double at = -1;
    for (auto it = looks.rbegin(); it != looks.rend() && holds(it->memory); ++it)
        at = it->atMs;
    return at;
}

// Runs kProbe in the page's web view; the last answer in `answer` (as JSON text).
class PageProbe {
public:
    explicit PageProbe(QObject* view)
        : view_(view) {
        QQmlEngine* engine = qmlEngine(view);
        QJSEngine::setObjectOwnership(&sink_, QJSEngine::CppOwnership);
        callback_ = engine
                        ->evaluate(QStringLiteral("(function (sink) { return function (result) {"
                                                  " sink.objectName = JSON.stringify(result === "
                                                  "undefined ? null : result); }; })"))
                        .call({engine->newQObject(&sink_)});
    }
    void ask() {
        if (view_)
            QMetaObject::invokeMethod(view_, "runJavaScript", Q_ARG(QString, kProbe),
                                      Q_ARG(QJSValue, callback_));
    }
    QJsonObject answer() const {
        return QJsonDocument::fromJson(sink_.objectName().toUtf8()).object();
    }

private:
    QPointer<QObject> view_;
    QObject sink_;
    QJSValue callback_;
};

std::optional<Round> openFeed(bench::BenchApp& app, const QString& url) {
    QQuickWindow& window = *app.window();
    Round round;
    QElapsedTimer clock;
    const qint64 startEpochMs = QDateTime::currentMSecsSinceEpoch();
    clock.start();
    if (!Router::instance()->push(QStringLiteral("/embed-player"), url)) {
        std::fprintf(stderr, "no /embed-player page\n");
        return std::nullopt;
    }
    QPointer<QQuickItem> view;
    std::unique_ptr<PageProbe> probe;
    QElapsedTimer sinceAsked;
    const bool playing = bench::waitUntil(
        [&] {
            if (!view) {
                view = bench::findItem(window.contentItem(), [](QQuickItem* item) {
                    return item->objectName() == QLatin1String("embedWebView");
                });
                if (!view)
                    return false;
                probe = std::make_unique<PageProbe>(view);
            }
            const QJsonObject answer = probe->answer();
            if (answer.value(QStringLiteral("time")).toDouble() > 0) {
                const qint64 at = qint64(answer.value(QStringLiteral("playingAt")).toDouble());
                round.fromEvent = at > 0;
                round.playingMs = round.fromEvent ? double(at - startEpochMs)
                                                  : double(clock.nsecsElapsed()) / 1e6;
                return true;
            }
            if (!sinceAsked.isValid() || sinceAsked.elapsed() >= 20) {
                probe->ask();
                sinceAsked.start();
            }
            return false;
        },
        60000);
    if (!playing)
        std::fprintf(stderr, "the embed page's video did not play in 60 s\n");
    bench::pause(kOpenMs);
    round.open = bench::treeMemory();
    Router::instance()->pop();
    QElapsedTimer sinceBack;
    sinceBack.start();
    if (!bench::waitUntil([&] { return view.isNull(); }, 20000))
        std::fprintf(stderr, "the web player's page stayed after back\n");
    probe.reset();
    std::vector<Look> looks;
    while (sinceBack.elapsed() < kCloseWatchMs) {
        bench::pause(kCloseLookMs);
        looks.push_back({double(sinceBack.elapsed()), bench::treeMemory()});
    }
    round.closed = looks.back().memory;
    for (const Look& look : looks)
        if (int(look.atMs) / 1000 > int(round.eachSecond.size()))
            round.eachSecond.push_back(look.memory);
    const bench::TreeMemory& last = round.closed;
    const long lowest =
        std::min_element(looks.begin(), looks.end(), [](const Look& a, const Look& b) {
            return a.memory.rssKiB < b.memory.rssKiB;
        })->memory.rssKiB;
    for (const Look& look : looks) {
        if (look.memory.rssKiB <= lowest + kSettledKiB) {
            round.memoryBackMs = look.atMs;
            break;
        }
    }
    round.processesSettledMs = settledAt(
        looks, [&last](const bench::TreeMemory& m) { return m.webProcesses == last.webProcesses; });
    return playing ? std::optional<Round>(round) : std::nullopt;
}

void printMemory(const char* label, const bench::TreeMemory& m) {
    std::printf("  %-34s %8.1f %8.1f %8.1f %3d %8.1f %8.1f\n", label, m.rssKiB / 1024.0,
                m.appRssKiB / 1024.0, m.webRssKiB / 1024.0, m.webProcesses, m.pssKiB / 1024.0,
                m.ussKiB / 1024.0);
}

void printProcesses(const bench::TreeMemory& m) {
    for (const bench::ProcessMemory& p : m.processes)
        std::printf("      %-8lld %-40s %8.1f %8.1f %8.1f\n", static_cast<long long>(p.pid),
                    qPrintable(p.kind), p.rssKiB / 1024.0, p.pssKiB / 1024.0, p.ussKiB / 1024.0);
}

double medianOf(const std::vector<Round>& rounds, const std::function<double(const Round&)>& of) {
    std::vector<double> values;
    for (const Round& round : rounds)
        values.push_back(of(round));
    return median(values);
}

} // namespace

int main(int argc, char** argv) {
    bench::BenchApp::prepareProcess();
    QGuiApplication qt(argc, argv);
    const std::optional<int> roundsGiven =
        bench::roundsArgument(qt.arguments(), 10, "bench_embed_player [--rounds N]");
    if (!roundsGiven || !bench::BenchApp::keyringReachable())
        return 64;
    const int rounds = *roundsGiven;

    test::DemoBackend backend;
    bench::BenchApp app(backend.envPath());
    if (!app.start()) {
        std::fprintf(stderr, "the app did not start: %s\n", qPrintable(app.problem()));
        return 2;
    }
    const QString feed =
        backend.plainUrl(QStringLiteral("sports")) + QStringLiteral("/embed/demo-derby/main");
    std::printf("Embed page: %s\nLoad average at the start: %s\n", qPrintable(feed),
                bench::loadAverage().constData());
    std::printf("\nResident memory (MiB): %27s %8s %8s %3s %8s %8s\n", "RSS sum", "app", "web", "n",
                "PSS sum", "USS sum");
    const bench::TreeMemory before = bench::treeMemory();
    printMemory("before the first opening", before);
    printProcesses(before);

    std::vector<double> playing;
    std::vector<Round> done;
    int fromEvent = 0;
    for (int i = 0; i < rounds; ++i) {
        const std::optional<Round> round = openFeed(app, feed);
        if (!round)
            return 3;
        playing.push_back(round->playingMs);
        fromEvent += round->fromEvent ? 1 : 0;
        std::printf("  round %d: opening to the video playing %.1f ms%s\n", i + 1, round->playingMs,
                    round->fromEvent ? "" : " (a look, not the event)");
        printMemory("    open, playing for 3 s", round->open);
        printMemory("    15 s after closing", round->closed);
        std::printf("    after closing: RSS sum within 5 MiB of its lowest after %.0f ms, web "
                    "processes down to %d after %.0f ms\n",
                    round->memoryBackMs, round->closed.webProcesses, round->processesSettledMs);
        std::printf("    RSS / PSS sums each second after closing:");
        for (const bench::TreeMemory& m : round->eachSecond)
            std::printf(" %.0f/%.0f", m.rssKiB / 1024.0, m.pssKiB / 1024.0);
        std::printf("\n");
        std::printf("      %-8s %-40s %8s %8s %8s\n", "pid", "open: process", "RSS", "PSS", "USS");
        printProcesses(round->open);
        std::printf("      %-8s %-40s %8s %8s %8s\n", "pid", "15 s after closing: process", "RSS",
                    "PSS", "USS");
        printProcesses(round->closed);
        std::fflush(stdout);
        done.push_back(*round);
    }
    const auto [low, high] = std::minmax_element(playing.begin(), playing.end());
    std::printf("\n\"/embed-player\" opened to the page's video playing, %d rounds (ms):\n"
                "  median %.1f   p90 %.1f   min %.1f   max %.1f   (%d of %d from the playing "
                "event)\n",
                rounds, median(playing), percentile(playing, 0.9), *low, *high, fromEvent, rounds);
    std::printf("Memory, median of the rounds (MiB): before %.1f RSS / %.1f PSS, open %.1f / %.1f, "
                "15 s after closing %.1f / %.1f (%.1f USS), back after %.0f ms\n",
                before.rssKiB / 1024.0, before.pssKiB / 1024.0,
                medianOf(done, [](const Round& r) { return r.open.rssKiB / 1024.0; }),
                medianOf(done, [](const Round& r) { return r.open.pssKiB / 1024.0; }),
                medianOf(done, [](const Round& r) { return r.closed.rssKiB / 1024.0; }),
                medianOf(done, [](const Round& r) { return r.closed.pssKiB / 1024.0; }),
                medianOf(done, [](const Round& r) { return r.closed.ussKiB / 1024.0; }),
                medianOf(done, [](const Round& r) { return r.memoryBackMs; }));
    std::printf("Load average at the end: %s\n", bench::loadAverage().constData());
    return 0;
}
