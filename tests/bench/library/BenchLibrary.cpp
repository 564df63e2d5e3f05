// bench_library [--dir DIR] [--entries N]
// fetchLibraryItems and fetchWatchlist over N stored entries (5 000 by default), the first call
// after opening the boxes (which decodes every value) and later calls, and one progress tick's
// store update. Files go to DIR (default: a temporary folder); a second run on /dev/shm, where a
// disk flush costs nothing, shows the part the code itself costs.
#include "../BenchSupport.h"
#include "library/data/LibraryRepository.h"
#include "storage/Box.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"
#include "watchlist/data/WatchlistRepository.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace tavelo;

namespace {

using bench::kBoxKey;
using bench::median;
using bench::percentile;
using bench::threadCpuMs;

// Each field depends only on id and base, so two runs with the same base store the same entries.
// The long overview and the paths stand in for the bulk of a real record, which decoding has to
// pay for.
MediaListModel entry(int id, const QDateTime& base) {
    MediaListModel::Fields f;
    f.backdropPath = QStringLiteral("/xJHokMbljvjADYdit5fK5VQsXEG.jpg");
    f.id = id;
    f.title = QStringLiteral("Title number %1").arg(id);
    f.originalLanguage = QStringLiteral("hi");
    f.originalTitle = QStringLiteral("Original title %1").arg(id);
    f.overview = QString(300, QLatin1Char('o'));
    f.posterPath = QStringLiteral("/gEU2QniE6E77NI6lCU6MxlNBvIx.jpg");
    // Odd ids become films and even ids series; the season and episode below follow the same
    // parity, so only series carry them.
    f.mediaType = id % 2 ? MediaListModel::kMovie : MediaListModel::kTv;
    f.genreIds = {18, 10765, 35};
    // Scatters popularity over the ids: id 1 gives 791.9 and id 2 gives 583.1.
    f.popularity = double((id * 7919) % 10007) / 10.0;
    f.releaseDate = QStringLiteral("2010-07-16");
    f.voteAverage = 8.4;
    f.voteCount = 34567;
    f.progress = 0.42;
    f.lastPositionMs = 1234567;
    if (id % 2 == 0) {
        f.seasonNumber = 2;
        f.episodeNumber = 5;
    }
    // Times spread out of key order so the sort has work to do.
    f.lastWatchedAt = base.addSecs(-qint64((id * 104729) % 1000003));
    return MediaListModel(std::move(f));
}

// Writes in groups of at most 1000, so 2500 entries take three putAll calls of 1000, 1000 and 500.
// Keys run from 1 to entries and equal the entry's id, which the progress ticks in run() rely on
// to hit stored entries.
void fill(Box& box, int entries, const QDateTime& base) {
    for (int start = 0; start < entries; start += 1000) {
        QList<std::pair<BoxKey, QVariant>> group;
        for (int i = start; i < std::min(entries, start + 1000); ++i)
            group.append({BoxKey(i + 1), entry(i + 1, base).toJson().toJsonObject()});
        box.putAll(group);
    }
}

// Milliseconds per round; the same index in both vectors belongs to the same round.
struct Timing {
    std::vector<double> wall, cpu;
};

// Runs step once per round and hands it the round's index, so a step can pick another key each
// time. The wall time covers everything the step waits for, while the CPU time counts the calling
// thread alone; a wide gap between them points to waiting, such as on the disk.
Timing time(int rounds, const std::function<void(int)>& step) {
    Timing t;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        const double cpu = threadCpuMs();
        step(i);
        t.wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        t.cpu.push_back(threadCpuMs() - cpu);
    }
    return t;
}

// The two medians are taken separately, so the CPU figure need not come from the round that gave
// the wall median.
void print(const char* what, const Timing& t) {
    std::printf("  %-42s median %8.3f ms  p90 %8.3f ms  (CPU %8.3f ms)\n", what, median(t.wall),
                percentile(t.wall, 0.9), median(t.cpu));
}

void run(const QString& dir, const char* label, int entries) {
    const QDateTime base = QDateTime::currentDateTime();
    Boxes::init(dir);
    // Files left by an earlier run have to go before the boxes are opened, or their entries would
    // add to the count that check() compares.
    for (const QLatin1String name : {BoxNames::library, BoxNames::watchlist})
        QFile::remove(Boxes::filePath(name));
    fill(Boxes::open(BoxNames::library, kBoxKey), entries, base);
    fill(Boxes::openPlain(BoxNames::watchlist), entries, base);

    LibraryRepository library;
    WatchlistRepository watchlist;
    // Ends the program when a fetch returns another number of items, so a short or empty result
    // can't pass for a fast one.
    auto check = [entries](qsizetype n) {
        if (n != entries)
            qFatal("fetched %lld of %d entries", static_cast<long long>(n), entries);
    };

    // The first fetch after opening decodes every stored value once; opening is not timed.
    auto firstAfterOpening = [&](const std::function<void()>& open,
                                 const std::function<void()>& fetch) {
        Timing t;
        // Each round closes the boxes again, because only the first fetch after an opening pays
        // for decoding. The open() call stays outside time(), and five rounds give the median
        // something to work on.
        for (int round = 0; round < 5; ++round) {
            Boxes::closeAll();
            open();
            const Timing one = time(1, [&](int) { fetch(); });
            t.wall.push_back(one.wall[0]);
            t.cpu.push_back(one.cpu[0]);
        }
        return t;
    };
    const auto fetchHistory = [&] { check(library.fetchLibraryItems().size()); };
    const auto fetchSaved = [&] { check(watchlist.fetchWatchlist().size()); };
    const Timing firstHistory =
        firstAfterOpening([] { Boxes::open(BoxNames::library, kBoxKey); }, fetchHistory);
    // Runs on the box that the last round above left open, so these 21 fetches show the cost once
    // the values are decoded.
    const Timing history = time(21, [&](int) { fetchHistory(); });
    const Timing firstWatchlist =
        firstAfterOpening([] { Boxes::openPlain(BoxNames::watchlist); }, fetchSaved);
    const Timing saved = time(21, [&](int) { fetchSaved(); });
    // The watchlist rounds closed every box and reopened just their own, so the library box is
    // opened here, outside the timing of the ticks.
    Boxes::open(BoxNames::library, kBoxKey);
    // Steps of 17 spread the ticks over the keys: with 5000 entries tick 0 updates key 1, tick 1
    // key 18, and tick 295 wraps round to key 16.
    const Timing tick = time(300, [&](int i) {
        library.updateProgressById(1 + (i * 17) % entries, double(i) / 300.0, i * 5000LL,
                                   std::nullopt, std::nullopt);
    });
    // What a closing player adds: the ticks so far brought to the disk.
    const Timing closing = time(21, [&](int i) {
        // Update and flush are timed together as one sample. The median of 21 rounds keeps a
        // single slow flush from setting the figure.
        library.updateProgressById(1 + (i * 31) % entries, 0.5, i * 5000LL, std::nullopt,
                                   std::nullopt);
        library.flushProgress();
    });
    // Closed before printing, so a later call of run() with another folder starts with no box
    // open.
    Boxes::closeAll();

    std::printf("%s, %d entries\n", label, entries);
    print("fetchLibraryItems, first after opening", firstHistory);
    print("fetchLibraryItems", history);
    print("fetchWatchlist, first after opening", firstWatchlist);
    print("fetchWatchlist", saved);
    print("progress tick (updateProgressById)", tick);
    print("tick + flushProgress (player closes)", closing);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Silences debug and info messages, whose output would otherwise count in the timings and mix
    // with the table.
    QLoggingCategory::setFilterRules(QStringLiteral("tavelo.*.debug=false\ntavelo.*.info=false"));
    const bench::BoxBenchArguments options = bench::boxBenchArguments(app.arguments(), 5000);
    bench::onDiskAndInMemory(options.dir, QStringLiteral("bench_library"),
                             [&](const QString& folder, const QByteArray& place) {
                                 // The label's pointer is valid only as long as place lives; run()
                                 // prints it before returning and doesn't keep it.
                                 run(folder, place.constData(), options.entries);
                             });
    return 0;
}
