// bench_storage [--dir DIR] [--entries N]
// Median latency of a box put and a box get, and the time to open a box of N entries (10 000 by
// default), for an encrypted and a plain box. Files go to DIR (default: a temporary folder); a
// second run on /dev/shm, where a disk flush costs nothing, shows the part the code itself costs.
#include "../BenchSupport.h"
#include "storage/Box.h"
#include "storage/BoxDatabase.h"
#include "storage/BoxValueCodec.h"
#include "storage/Boxes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace tavelo;

namespace {

using bench::kBoxKey;
using bench::median;
using bench::percentile;
using bench::threadCpuMs;

// A watch-history entry as the library stores it.
QVariantMap libraryEntry(qint64 id) {
    // An odd id makes a film whose season and episode are null, an even id a series with both set,
    // so one box holds both shapes. Id 1 becomes "movie" with two nulls, id 2 "tv" with season 2
    // and episode 5.
    return {{"adult", false},
            {"backdrop_path", "/xJHokMbljvjADYdit5fK5VQsXEG.jpg"},
            {"id", id},
            {"title", QStringLiteral("Title number %1").arg(id)},
            {"original_language", "hi"},
            {"original_title", QStringLiteral("Original title %1").arg(id)},
            {"overview", QString(300, QLatin1Char('o'))},
            {"poster_path", "/gEU2QniE6E77NI6lCU6MxlNBvIx.jpg"},
            {"media_type", id % 2 ? "movie" : "tv"},
            {"genre_ids", QVariantList{18LL, 10765LL, 35LL}},
            {"popularity", 123.456},
            {"release_date", "2010-07-16"},
            {"vote_average", 8.4},
            {"vote_count", 34567LL},
            {"progress", 0.42},
            {"last_position_ms", 1234567LL},
            {"season_number", id % 2 ? QVariant::fromValue(nullptr) : QVariant(2LL)},
            {"episode_number", id % 2 ? QVariant::fromValue(nullptr) : QVariant(5LL)},
            {"last_watched_at", "2025-03-01T21:14:05.123456"}};
}

// An empty key gives the plain box, any other the encrypted one. `entries` must be above zero,
// because the puts take a remainder by it and the gets draw keys below it. Nothing is printed
// until the last measurement is done, so output costs no measured time.
void run(const QString& dir, const char* label, const QByteArray& key, int entries) {
    Boxes::init(dir);
    const QString name =
        key.isEmpty() ? QStringLiteral("bench_plain") : QStringLiteral("bench_encrypted");
    // Entries left by an earlier, larger run would otherwise stay in the file and trip the length
    // check below.
    QFile::remove(Boxes::filePath(name));
    {
        // Filled in groups of 1 000 (one transaction each) to build the file quickly.
        Box& box = Boxes::open(name, key);
        // The last group may be short: 2 500 entries are written as 0-999, 1000-1999 and
        // 2000-2499.
        for (int start = 0; start < entries; start += 1000) {
            QList<std::pair<BoxKey, QVariant>> group;
            for (int i = start; i < std::min(entries, start + 1000); ++i)
                group.append({BoxKey(i), libraryEntry(i)});
            box.putAll(group);
        }
        Boxes::closeAll();
    }
    // Read before the puts below, so the size printed is that of the freshly filled file.
    const qint64 fileSize = QFileInfo(Boxes::filePath(name)).size();

    std::vector<double> openMs, openCpuMs, firstReadAllMs;
    // Each round closes its box at the end, so the next one opens it again and its first values()
    // has everything to decode once more.
    for (int round = 0; round < 7; ++round) {
        QElapsedTimer timer;
        timer.start();
        // CPU time is taken beside the wall clock: the gap between the two medians is time spent
        // waiting rather than computing.
        const double cpu = threadCpuMs();
        Box& box = Boxes::open(name, key);
        openMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        openCpuMs.push_back(threadCpuMs() - cpu);
        timer.restart();
        if (box.values().size() != entries) // the first read of every value decodes it
            qFatal("values() is short");
        firstReadAllMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Checked after the timer was read, so this call is not counted in the first read.
        if (box.length() != entries)
            qFatal("box holds %lld entries", static_cast<long long>(box.length()));
        Boxes::closeAll();
    }

    // Where an open spends its time: the file alone (decrypting and reading rows) vs decoding.
    std::vector<double> readMs, decodeMs;
    for (int round = 0; round < 5; ++round) {
        QList<QByteArray> raw;
        // Reserved before the timer starts, so that growing the list does not count as reading.
        raw.reserve(entries);
        QElapsedTimer timer;
        timer.start();
        {
            // The inner scope ends before the timer is read, so the figure covers opening, loading
            // and closing the database. The callback copies the bytes, which keeps `raw` valid for
            // the decoding loop once the database is gone.
            BoxDatabase database(name, Boxes::filePath(name), key);
            database.load([&raw](const BoxKey&, const QByteArray& bytes) {
                raw.append(QByteArray(bytes.data(), bytes.size()));
            });
        }
        readMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        // Summing the map sizes gives the decoding a result that is used, so the loop cannot be
        // optimised away.
        qsizetype decoded = 0;
        for (const QByteArray& bytes : raw)
            decoded += BoxValueCodec::decode(bytes).toMap().size();
        decodeMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (decoded == 0)
            qFatal("nothing decoded");
    }

    Box& box = Boxes::open(name, key);
    std::vector<double> putMs, putCpuMs;
    // These puts overwrite entries that exist, so the box does not grow. With 10 000 entries keys
    // 0 to 299 are written once each; with 100, each key is written three times. The entry is
    // built before the timer starts, and its progress differs from put to put (put 150 stores
    // 0.5).
    for (int i = 0; i < 300; ++i) {
        QVariantMap entry = libraryEntry(i);
        entry.insert(QStringLiteral("progress"), double(i) / 300.0);
        QElapsedTimer timer;
        timer.start();
        const double cpu = threadCpuMs();
        box.put(i % entries, entry);
        putMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        putCpuMs.push_back(threadCpuMs() - cpu);
    }

    // Gets are too quick to time one by one: each sample is the mean of a batch of 1 000.
    std::vector<double> getMs;
    // The fixed seed makes the encrypted and the plain box look up the same keys in the same
    // order.
    QRandomGenerator random(42);
    qint64 sink = 0;
    for (int batch = 0; batch < 200; ++batch) {
        // The keys are drawn before the timer starts, so only the lookups are measured. A batch
        // that takes 500 000 ns is 0.5 ms, or 0.0005 ms per get.
        std::vector<int> keys(1000);
        for (int& k : keys)
            k = int(random.bounded(entries));
        QElapsedTimer timer;
        timer.start();
        for (int k : keys)
            sink += box.get(k).toMap().size();
        getMs.push_back(double(timer.nsecsElapsed()) / 1e6 / 1000.0);
    }
    Boxes::closeAll();

    std::printf("%s (file %.1f MB)\n", label, double(fileSize) / 1048576.0);
    std::printf("  put   median %8.3f ms  p90 %8.3f ms  (CPU %6.3f ms)\n", median(putMs),
                percentile(putMs, 0.9), median(putCpuMs));
    // The choice between an empty text and a blank puts `sink` to use, which keeps the compiler
    // from dropping the gets.
    std::printf("  get   median %8.5f ms%s\n", median(getMs), sink ? "" : " ");
    std::printf("  open  %d entries: median %6.1f ms  (CPU %6.1f ms; without the box layer: file "
                "read %.1f ms)\n",
                entries, median(openMs), median(openCpuMs), median(readMs));
    std::printf(
        "  first read of every value (decoding all): median %6.1f ms; decoding alone %.1f ms\n",
        median(firstReadAllMs), median(decodeMs));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Set before any box is opened, so that debug messages do not add to the timings.
    QLoggingCategory::setFilterRules(QStringLiteral("tavelo.*.debug=false"));
    const bench::BoxBenchArguments options = bench::boxBenchArguments(app.arguments(), 10000);
    std::printf("bench_storage: %d entries of a watch-history map (~%lld bytes each)\n",
                options.entries,
                static_cast<long long>(BoxValueCodec::encode(libraryEntry(1)).bytes.size()));
    bench::onDiskAndInMemory(options.dir, QStringLiteral("bench_storage"),
                             [&](const QString& folder, const QByteArray& place) {
                                 // The joined label is a temporary that lives until run() returns,
                                 // so its constData() stays valid for the whole call.
                                 run(folder, (place + ", encrypted").constData(), kBoxKey,
                                     options.entries);
                                 run(folder, (place + ", plain").constData(), {}, options.entries);
                             });
    return 0;
}
