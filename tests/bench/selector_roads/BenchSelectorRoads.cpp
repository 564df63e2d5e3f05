// bench_selector_roads: a tap in the source selector to the first video frame on screen, over the
// two native roads, in the real app (its start-up, root view and routes) against the demo backend:
//   "Tavelo Server 2"       -> "/player": the scraper's servers and every server's sources
//                              fetched concurrently, then the first link played by libmpv;
//   "Tavelo Native Player"  -> "/moviebox-player": the MovieBox streams and subtitles, then the
//                              first stream played by libmpv.
//
//     scripts/with-keyring xvfb-run -a -s "-screen 0 1920x1080x24"
//     build/relwithtests/bin/bench_selector_roads [--rounds N]
//
// Each round opens the selector for a film over the app's window, waits until it stands, and
// calls the card's action on the selector's ServerSelection as a tap does; the clock runs from
// that call to the first swap of the window after libmpv drew a video frame into the page's
// video item. Then the page is closed (back) and the next round takes the other road. Every
// round plays a film neither road has played yet, so the answers come from the backend, not the
// app's response cache. One untimed round of each road comes first (the pages' QML compiled,
// libmpv's first use).
// The bench configuration: the advertising gate is removed (as with the `show_ads` flag off),
// and the demo backend runs the "scraper_no_stall" scenario, where the scraper's first link plays
// instead of stalling until the player's loading watchdog gives it up.
#include "../BenchSupport.h"
#include "BenchApp.h"
#include "DemoBackend.h"
#include "models/MediaListModel.h"
#include "router/Router.h"
#include "streaming_server/presentation/ServerSelection.h"
#include "streaming_server/presentation/ServerSelectorHelper.h"
#include "video/MpvVideoItem.h"

#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

using namespace tavelo;
using bench::median;
using bench::percentile;

namespace {

enum class Road { Server2, Native };

const char* nameOf(Road road) {
    return road == Road::Server2 ? "\"Tavelo Server 2\" -> /player"
                                 : "\"Tavelo Native Player\" -> /moviebox-player";
}

// The demo catalogue's films: 300011 + 37 i. Skips the one out today, tomorrow's and the
// upcoming ones, whose pages differ.
int filmId(int n) {
    int i = 6;
    for (int k = 0;; ++i) {
        if (i % 16 == 5)
            continue;
        if (k++ == n)
            break;
    }
    return 300011 + 37 * i;
}

struct Round {
    double navigatedMs = -1; // the player's page made
    double drawnMs = -1;     // libmpv's first frame drawn into the video item
    double shownMs = -1;     // that frame on screen
};

MpvVideoItem* videoOf(QQuickWindow& window) {
    return qobject_cast<MpvVideoItem*>(bench::findItem(
        window.contentItem(), [](QQuickItem* item) { return qobject_cast<MpvVideoItem*>(item); }));
}

std::optional<Round> play(bench::BenchApp& app, Road road, int film) {
    QQuickWindow& window = *app.window();
    MediaListModel::Fields fields;
    fields.id = film;
    fields.title = QStringLiteral("Film %1").arg(film);
    fields.mediaType = MediaListModel::kMovie;
    QObject* popup = ServerSelectorHelper::open(app.contextItem(), MediaListModel(fields));
    ServerSelection* selection = popup ? popup->findChild<ServerSelection*>() : nullptr;
    if (!selection) {
        std::fprintf(stderr, "the source selector did not open\n");
        return std::nullopt;
    }
    // Standing, as when a user taps a card.
    bench::pause(1200);

    Round round;
    QElapsedTimer clock;
    QPointer<MpvVideoItem> video;
    QMetaObject::Connection navigated =
        QObject::connect(Router::instance(), &Router::navigated, [&] {
            if (round.navigatedMs < 0)
                round.navigatedMs = double(clock.nsecsElapsed()) / 1e6;
        });
    QMetaObject::Connection drawn;
    bench::SwapWatch swaps(window, clock, [&] { return video && video->renderedFrames() > 0; });
    clock.start();
    if (road == Road::Server2)
        selection->chooseServer2();
    else
        selection->chooseNative();
    const bool shown = bench::waitUntil(
        [&] {
            if (!video) {
                video = videoOf(window);
                if (video)
                    drawn = QObject::connect(video, &MpvVideoItem::frameRendered, video, [&] {
                        if (round.drawnMs < 0)
                            round.drawnMs = double(clock.nsecsElapsed()) / 1e6;
                    });
            }
            return swaps.shownMs() >= 0;
        },
        90000);
    QObject::disconnect(navigated);
    QObject::disconnect(drawn);
    round.shownMs = swaps.shownMs();
    if (!shown)
        std::fprintf(stderr, "%s showed no frame in 90 s\n", nameOf(road));

    // Back to the app's window without the player; the page and its player gone.
    Router::instance()->pop();
    if (!bench::waitUntil([&] { return video.isNull(); }, 20000))
        std::fprintf(stderr, "the player's page stayed after back\n");
    bench::pause(1500);
    return shown ? std::optional<Round>(round) : std::nullopt;
}

void printRow(const char* label, const std::vector<double>& values) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    std::printf("  %-52s %8.1f %8.1f %8.1f %8.1f\n", label, median(values), percentile(values, 0.9),
                *low, *high);
}

} // namespace

int main(int argc, char** argv) {
    bench::BenchApp::prepareProcess();
    QGuiApplication qt(argc, argv);
    const std::optional<int> roundsGiven =
        bench::roundsArgument(qt.arguments(), 10, "bench_selector_roads [--rounds N]");
    if (!roundsGiven || !bench::BenchApp::keyringReachable())
        return 64;
    const int rounds = *roundsGiven;

    test::DemoBackend backend({.scenario = QStringLiteral("scraper_no_stall")});
    bench::BenchApp app(backend.envPath());
    if (!app.start()) {
        std::fprintf(stderr, "the app did not start: %s\n", qPrintable(app.problem()));
        return 2;
    }
    bench::BenchApp::removeAdGate();
    std::printf("Load average at the start: %s\n", bench::loadAverage().constData());

    int film = 0;
    std::vector<Round> first;
    for (const Road road : {Road::Server2, Road::Native}) {
        const std::optional<Round> round = play(app, road, filmId(film++));
        if (!round)
            return 3;
        first.push_back(*round);
    }
    std::vector<double> shown[2], navigated[2], drawn[2];
    for (int i = 0; i < rounds; ++i) {
        const int id = filmId(film++);
        for (const Road road : {Road::Server2, Road::Native}) {
            const std::optional<Round> round = play(app, road, id);
            if (!round)
                return 3;
            const int r = road == Road::Server2 ? 0 : 1;
            shown[r].push_back(round->shownMs);
            navigated[r].push_back(round->navigatedMs);
            drawn[r].push_back(round->drawnMs);
            std::printf("round %2d  %-45s %8.1f ms (page made %.1f, frame drawn %.1f)\n", i + 1,
                        nameOf(road), round->shownMs, round->navigatedMs, round->drawnMs);
            std::fflush(stdout);
        }
    }

    std::printf("\nSelector tap to the first video frame on screen, %d rounds each, alternating "
                "(ms):\n  %-52s %8s %8s %8s %8s\n",
                rounds, "", "median", "p90", "min", "max");
    for (const Road road : {Road::Server2, Road::Native}) {
        const int r = road == Road::Server2 ? 0 : 1;
        printRow(nameOf(road), shown[r]);
        printRow("  of which: the player's page made", navigated[r]);
        printRow("            libmpv's first frame drawn into the item", drawn[r]);
    }
    const double native = median(shown[1]);
    std::printf("  %-52s %8.2f\n", "ratio Server 2 / Native Player (medians)",
                native > 0 ? median(shown[0]) / native : 0.0);
    std::printf("First use of each road (untimed above):\n");
    for (const Road road : {Road::Server2, Road::Native}) {
        const Round& round = first[road == Road::Server2 ? 0 : 1];
        std::printf("  %-45s %8.1f ms (page made %.1f, frame drawn %.1f)\n", nameOf(road),
                    round.shownMs, round.navigatedMs, round.drawnMs);
    }
    std::printf("Load average at the end: %s\n", bench::loadAverage().constData());
    return 0;
}
