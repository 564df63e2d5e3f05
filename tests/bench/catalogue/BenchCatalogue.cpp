// Parse cost of the catalogue readers over real catalogue answers. Prints figures; not a test.
//   bench_catalogue [FIXTURES_DIR]
#include "models/EpisodeModel.h"
#include "models/MediaListResponse.h"
#include "models/MovieDetailsModel.h"
#include "models/PersonDetailsModel.h"
#include "models/SeriesDetailsModel.h"
#include "json/JsonReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace tavelo;
using Clock = std::chrono::steady_clock;

namespace {

// Filled in at the start of main, before the first fixture() call, because every file name is
// joined to it there.
QString fixturesDir;

// Callers need no check for a file that cannot be opened: the process ends here with status 1
// before any figure could be taken from empty data.
QByteArray fixture(const char* name) {
    QFile file(fixturesDir + u'/' + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "missing %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
    return file.readAll();
}

// Median microseconds per call over batches that each run for about 20 ms.
double medianMicros(const std::function<void()>& work) {
    for (int i = 0; i < 3; ++i)
        work(); // warm up
    int perBatch = 1;
    // Doubles the batch until one takes more than 20 ms, so that reading the clock twice is
    // negligible beside the work. With work of 3 us, 4096 calls take about 12.3 ms and 8192 about
    // 24.6 ms, so perBatch stays at 8192. Work that alone takes longer than 20 ms keeps a batch of
    // one.
    for (;;) {
        const auto start = Clock::now();
        for (int i = 0; i < perBatch; ++i)
            work();
        if (Clock::now() - start > std::chrono::milliseconds(20))
            break;
        perBatch *= 2;
    }
    std::vector<double> samples;
    for (int batch = 0; batch < 15; ++batch) {
        const auto start = Clock::now();
        for (int i = 0; i < perBatch; ++i)
            work();
        const std::chrono::duration<double, std::micro> spent = Clock::now() - start;
        samples.push_back(spent.count() / perBatch);
    }
    std::sort(samples.begin(), samples.end());
    // With 15 samples this is index 7, which has seven samples on either side, so a few batches
    // slowed by other processes do not move the result.
    return samples[samples.size() / 2];
}

// The reader receives JSON that is already parsed; main does the parsing inside the timed call, so
// that its cost is counted as well.
struct Sample {
    const char* file;
    std::function<void(const JsonReader&)> read;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The default joins two adjacent string literals at compile time, so TAVELO_FIXTURES_DIR must
    // itself be defined as a string literal.
    fixturesDir =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TAVELO_FIXTURES_DIR "/tmdb");

    const QByteArray listPage = fixture("discover_movie.json");
    const QByteArray series = fixture("tv_details_credits.json");
    // Parsed once outside the timing, so that the second figure of each line below holds only the
    // building of records, without the reading of JSON text.
    const QJsonObject listObject = QJsonDocument::fromJson(listPage).object();
    const QJsonObject seriesObject = QJsonDocument::fromJson(series).object();

    std::printf("catalogue readers (median of 15 batches)\n");
    std::printf("  list page, 20 results (%lld bytes): %.1f us body to records, %.1f us records "
                "from parsed JSON\n",
                static_cast<long long>(listPage.size()), medianMicros([&] {
                    (void)MediaListResponse::fromJson(JsonReader::parse(listPage));
                }),
                medianMicros([&] { (void)MediaListResponse::fromJson(listObject); }));
    std::printf("  series with credits (%lld bytes): %.1f us body to record, %.1f us record "
                "from parsed JSON\n",
                static_cast<long long>(series.size()), medianMicros([&] {
                    (void)SeriesDetailsModel::fromJson(JsonReader::parse(series));
                }),
                medianMicros([&] { (void)SeriesDetailsModel::fromJson(seriesObject); }));

    const Sample samples[] = {
        {"discover_movie.json", [](const JsonReader& j) { (void)MediaListResponse::fromJson(j); }},
        {"discover_tv.json",
         [](const JsonReader& j) { (void)MediaListResponse::fromJson(j, MediaListModel::kTv); }},
        {"trending_movie.json", [](const JsonReader& j) { (void)MediaListResponse::fromJson(j); }},
        {"movie_details_credits.json",
         [](const JsonReader& j) { (void)MovieDetailsModel::fromJson(j); }},
        {"tv_details_credits.json",
         [](const JsonReader& j) { (void)SeriesDetailsModel::fromJson(j); }},
        {"tv_season.json",
         [](const JsonReader& j) {
             (void)j.objects("episodes",
                             [](const JsonReader& e) { return EpisodeModel::fromJson(e); });
         }},
        {"person_combined_credits.json",
         [](const JsonReader& j) { (void)PersonDetailsModel::fromJson(j); }},
    };
    double totalBytes = 0;
    double totalMicros = 0;
    std::printf("  per sample, body to record:\n");
    for (const Sample& s : samples) {
        const QByteArray body = fixture(s.file);
        // The file is read before the timing starts; parsing and building the record are both
        // inside it.
        const double us = medianMicros([&] { s.read(JsonReader::parse(body)); });
        totalBytes += double(body.size());
        totalMicros += us;
        // Bytes per microsecond equal millions of bytes per second, so no factor is needed: 50,000
        // bytes in 400 us print as 125.0 MB/s.
        std::printf("    %-30s %8lld bytes %9.1f us %7.1f MB/s\n", s.file,
                    static_cast<long long>(body.size()), us, double(body.size()) / us);
    }
    // Total bytes over total time, which weights samples by size. 100,000 bytes in 1000 us and
    // 10,000 bytes in 50 us give 104.8 MB/s, not the 150 that averaging their two rates would
    // give.
    std::printf("  throughput over all samples: %.1f MB/s (%.0f bytes in %.1f us)\n",
                totalBytes / totalMicros, totalBytes, totalMicros);
    return 0;
}
