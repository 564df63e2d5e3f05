// What the downloads sheets decide: a title's running downloads and their mean progress, the
// source picker's supplier tabs, download keys and titles, the advertisement gate, and the storage
// manager's figures and clean-ups over the folders downloads really use.
#include "DownloadsTestSupport.h"
#include "TestSupport.h"
#include "downloads/data/DownloadStorage.h"
#include "downloads/data/FileDownloadManager.h"
#include "downloads/presentation/DownloadSourcePicker.h"
#include "downloads/presentation/DownloadsBloc.h"
#include "downloads/presentation/StorageManager.h"
#include "storage/DiskSpace.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <qcoro/qcorotimer.h>

using namespace tavelo;
using namespace std::chrono_literals;

namespace {

// The season alone picks the type: with one the title is "tv", without one "movie", whatever the
// episode says. The braces fill the event's fields by position, so their order must match its
// declaration. Under the key rule the tests check, request(12, "1080P") runs as "12_1080P_0_0".
DownloadMovieRequested request(int id, const QString& quality,
                               std::optional<int> season = std::nullopt,
                               std::optional<int> episode = std::nullopt) {
    return {id,
            QStringLiteral("Title %1").arg(id),
            std::nullopt,
            season ? "tv" : "movie",
            "https://cdn/file.mp4",
            quality,
            season,
            episode};
}

// Member order matters here: the boxes open before the repository and bloc that use them, and
// close last, because members are destroyed in reverse. The source lambda reads `sources` when the
// bloc asks, so a test sets f.sources before it calls fetch.
struct Fixture {
    test::DownloadBoxes boxes;
    DownloadsRepository repository{0ms};
    test::FakeDownloader downloader;
    QList<DownloadSource> sources;
    DownloadsBloc bloc{repository, downloader,
                       [this](int, QString, std::optional<int>, std::optional<int>)
                           -> QCoro::Task<QList<DownloadSource>> { co_return sources; },
                       nullptr};

    Fixture() { bloc.load(); }
    // The gate belongs to the class, not to one picker, so it would outlive the test that set it.
    // Resetting it here keeps a later test from calling a lambda whose captured counter is gone.
    ~Fixture() { DownloadSourcePicker::setAdGate({}); }
};

// Creates the missing parent folders first, since QFile does not. A failed ASSERT_TRUE returns
// from this helper only; the calling test is marked failed but runs on.
void writeFile(const QString& path, qint64 bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(int(bytes), 'x'));
}

} // namespace

// The ids are picked to catch loose matching of keys: 1 is a prefix of 12 and 123, and "2_" occurs
// inside "12_1080P_0_0". Only a comparison of the whole id keeps these titles apart.
TEST(TitleDownloads, ATitleSeesOnlyItsOwnKeysAndTheMeanOfTheirProgress) {
    Fixture f;
    f.bloc.add(request(12, "1080P"));
    f.bloc.add(request(123, "1080P"));
    f.bloc.add(request(12, "720P"));
    f.bloc.add(request(1, "720P"));
    // Only one of the two downloads of title 12 gets progress. The other still counts as 0, so the
    // mean is (0.4 + 0) / 2 = 0.2.
    f.bloc.add(DownloadProgressUpdated{"12_1080P_0_0", 0.4});
    ASSERT_TRUE(test::waitFor([&] { return f.bloc.titleProgress(12) > 0; }));

    const QVariantList ofTwelve = f.bloc.activeDownloadsOf(12);
    ASSERT_EQ(ofTwelve.size(), 2) << "title 123 is not title 12";
    EXPECT_EQ(ofTwelve[0].toMap()["downloadKey"].toString(), "12_1080P_0_0");
    EXPECT_EQ(ofTwelve[1].toMap()["downloadKey"].toString(), "12_720P_0_0");
    EXPECT_DOUBLE_EQ(f.bloc.titleProgress(12), 0.2) << "40 % and 0 % ring at 20 %";
    EXPECT_TRUE(f.bloc.isTitleDownloading(123));
    EXPECT_FALSE(f.bloc.isTitleDownloading(2));
    EXPECT_EQ(f.bloc.titleProgress(2), 0.0);
}

TEST(DownloadSourcePicker, SuppliersMakeTabsInFirstAppearanceAndRowsFollowTheTab) {
    Fixture f;
    DownloadSourcePicker picker;
    picker.setBloc(&f.bloc);
    // A new picker counts as loading before any fetch, so placeholders show instead of the empty
    // state.
    EXPECT_TRUE(picker.loading());
    // Supplier A comes first and third, which must give one tab, not two, holding the first and
    // third sources. The third has no quality, so its label falls back to "Default".
    f.sources = {{"https://cdn/1.mp4", "1080P", "mp4", "A"},
                 {"https://cdn/2.mp4", "720P", "mp4", "B"},
                 {"https://cdn/3.mkv", "", "mkv", "A"}};
    picker.fetch(42, "movie", QVariant(), QVariant());
    ASSERT_TRUE(test::waitFor([&] { return !picker.loading(); }));
    EXPECT_EQ(picker.suppliers(), (QStringList{"A", "B"}));
    ASSERT_EQ(picker.shownSources().size(), 2);
    EXPECT_EQ(picker.shownSources()[1].value<DownloadSource>().qualityLabel(), "Default");
    // The argument is an index into suppliers(): 1 is "B", whose single source is then the only
    // row shown.
    picker.setSelectedSupplier(1);
    ASSERT_EQ(picker.shownSources().size(), 1);
    EXPECT_EQ(picker.shownSources()[0].value<DownloadSource>().provider, "B");

    // A failed or empty fetch leaves the empty state, not the placeholders.
    f.sources = {{"https://cdn/live.m3u8", "1080P", "hls", "A"}};
    // The only source is now an HLS stream, which the picker does not offer, so both the sources
    // and the tabs end up empty. The earlier fetch left loading false, so the wait relies on this
    // one having raised it again, or finished, by the time it returns.
    picker.fetch(42, "movie", QVariant(), QVariant());
    ASSERT_TRUE(test::waitFor([&] { return !picker.loading(); }));
    EXPECT_EQ(picker.sourceCount(), 0);
    EXPECT_TRUE(picker.suppliers().isEmpty());
}

TEST(DownloadSourcePicker, AnEpisodeStartsUnderItsKeyAndTitleAndARunningOneIsNotStartedAgain) {
    Fixture f;
    DownloadSourcePicker picker;
    picker.setBloc(&f.bloc);
    // With neither quality nor supplier named, the download key must still have a quality part,
    // and "Default" fills it.
    f.sources = {{"https://cdn/dark.mp4", "", "mp4", ""}};
    picker.fetch(1399, "tv", 2, 5);
    ASSERT_TRUE(test::waitFor([&] { return !picker.loading(); }));
    QSignalSpy starting(&picker, &DownloadSourcePicker::downloadStarting);
    QSignalSpy started(&picker, &DownloadSourcePicker::downloadStarted);
    QSignalSpy already(&picker, &DownloadSourcePicker::alreadyDownloading);

    EXPECT_FALSE(picker.isDownloading(0));
    // The row index refers to the shown sources. Id 1399, the empty quality, season 2 and episode
    // 5 give the key "1399_Default_2_5", and the series flag adds "(S2 E5)" to the title.
    picker.choose(0, "Dark", "https://img/p.jpg", true);
    ASSERT_TRUE(test::waitFor([&] { return started.size() == 1; }));
    EXPECT_EQ(starting.size(), 1);
    ASSERT_EQ(f.downloader.enqueued.size(), 1);
    EXPECT_EQ(f.downloader.enqueued[0].key, "1399_Default_2_5");
    EXPECT_EQ(f.downloader.enqueued[0].title, "Dark (S2 E5)");
    EXPECT_EQ(f.bloc.activeDownloads().find("1399_Default_2_5")->posterUrl.value_or(QString()),
              QStringLiteral("https://img/p.jpg"));

    EXPECT_TRUE(picker.isDownloading(0));
    picker.choose(0, "Dark", "", true);
    // Checked without a wait: the picker must report the running download before choose returns.
    EXPECT_EQ(already.size(), 1);
    EXPECT_EQ(f.downloader.enqueued.size(), 1) << "the running quality is not asked for again";
}

// The suffix needs both numbers: a series with episode 5 but no season keeps its bare title. An
// empty title becomes "Untitled", so a download is never listed without a name.
TEST(DownloadSourcePicker, DownloadTitles) {
    struct Case {
        QString title;
        bool isSeries;
        std::optional<int> season, episode;
        QString expected;
    };
    const Case cases[] = {
        {"Dark", true, 2, 5, "Dark (S2 E5)"},
        {"Dark", true, std::nullopt, 5, "Dark"},
        {"Film", false, std::nullopt, std::nullopt, "Film"},
        {"", false, std::nullopt, std::nullopt, "Untitled"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DownloadSourcePicker::downloadTitle(c.title, c.isSeries, c.season, c.episode),
                  c.expected);
}

TEST(DownloadSourcePicker, APickerClosedWhileTheAdvertisementRunsStartsNothing) {
    Fixture f;
    int gates = 0;
    // Stands in for an advertisement of 50 ms. The count goes up before the first suspension, so
    // the test can see at once that choose reached the gate, while the timer lives in the
    // coroutine's frame until it fires.
    DownloadSourcePicker::setAdGate([&gates](QPointer<QQuickItem>) -> QCoro::Task<> {
        ++gates;
        QTimer timer;
        timer.start(50ms);
        co_await timer;
    });
    auto picker = std::make_unique<DownloadSourcePicker>();
    picker->setBloc(&f.bloc);
    picker->setSources({{"https://cdn/a.mp4", "720P", "mp4", "A"}});
    picker->choose(0, "Film", "", false);
    EXPECT_EQ(gates, 1);
    EXPECT_TRUE(f.downloader.enqueued.isEmpty()) << "nothing before the advertisement ends";
    // Destroys the picker while its choose is still suspended in the gate. What resumes afterwards
    // must notice that the picker is gone and start nothing.
    picker.reset();
    // The condition is never true, so this simply runs the event loop for 200 ms. That is well
    // past the 50 ms gate, so a download started late would show up in the checks below.
    test::waitFor([] { return false; }, 200ms);
    EXPECT_TRUE(f.downloader.enqueued.isEmpty());
    EXPECT_TRUE(f.bloc.activeDownloads().isEmpty());

    // A picker still open starts the download once the advertisement is over.
    DownloadSourcePicker open;
    open.setBloc(&f.bloc);
    open.setSources({{"https://cdn/a.mp4", "720P", "mp4", "A"}});
    open.choose(0, "Film", "", false);
    ASSERT_TRUE(test::waitFor([&] { return f.downloader.enqueued.size() == 1; }));
}

TEST(DownloadStorage, CountsTheMediaFolderAndTheDownloadFoldersOnly) {
    QTemporaryDir documents;
    writeFile(documents.filePath("media/Film_1080P.mp4"), 1000);
    writeFile(documents.filePath("download_550/movie.mp4"), 300);
    writeFile(documents.filePath("settings_box.db"), 4000);
    writeFile(documents.filePath("notes/download_x/inner.bin"), 50); // not directly inside
    // The listing order is not part of the contract, so the result is sorted before the
    // comparison; "download_550" then comes before "media". The database beside them adds nothing:
    // 1000 + 300 = 1300 bytes.
    QStringList found = DiskSpace::downloadDirectories(documents.path());
    found.sort();
    EXPECT_EQ(found,
              (QStringList{documents.filePath("download_550"), documents.filePath("media")}));
    EXPECT_EQ(DiskSpace::totalBytes(found), 1300);
    EXPECT_EQ(DiskSpace::formatBytes(0), "0 B");
    EXPECT_EQ(DiskSpace::formatBytes(1048576), "1.0 MB");
}

TEST(StorageManager, MeasuresClearsTheCacheAndDeletesEveryDownloadButRunningTransfers) {
    Fixture f;
    QTemporaryDir cache;
    // The documents folder is also where the boxes live, so their own files lie beside the
    // downloads. The expected sums below hold only if those files are left out.
    const QString documents = f.boxes.directory();
    writeFile(cache.filePath("images/one.bin"), 2048);
    const QString saved = documents + "/media/Film_720P.mp4";
    writeFile(saved, 1024);
    writeFile(documents + "/media/Old_480P.mp4", 512);            // orphaned: no record names it
    writeFile(documents + "/media/Show_S1E1_720P.mp4.part", 256); // a transfer still running
    writeFile(documents + "/media/" + FileDownloadManager::kJournalName, 10);
    writeFile(documents + "/download_9/x.mp4", 100);
    // Saves through the repository, behind the bloc's back, so the bloc must load again before its
    // items include the film.
    test::runTask(f.repository.saveCompletedDownload(5, "Film", std::nullopt, saved, "movie",
                                                     "720P", std::nullopt, std::nullopt));
    f.bloc.load();
    f.bloc.add(request(6, "720P", 1, 1));
    ASSERT_EQ(f.bloc.items().size(), 1);

    StorageManager storage;
    storage.setBloc(&f.bloc);
    storage.setDirectories({cache.path()}, documents);
    storage.recompute();
    EXPECT_TRUE(storage.isCalculating());
    ASSERT_TRUE(test::waitFor([&] { return !storage.isCalculating(); }));
    EXPECT_EQ(storage.cacheBytes(), 2048);
    // All files under media and download_9 count, the orphan, the partial file and the journal
    // included: 1902 bytes.
    EXPECT_EQ(storage.downloadBytes(), 1024 + 512 + 256 + 10 + 100);

    QSignalSpy cacheCleared(&storage, &StorageManager::cacheCleared);
    storage.clearCache();
    ASSERT_TRUE(test::waitFor([&] { return cacheCleared.size() == 1; }));
    // Clearing is followed by a new measurement, so the figure is read only once that has ended.
    ASSERT_TRUE(test::waitFor([&] { return !storage.isCalculating(); }));
    EXPECT_EQ(storage.cacheBytes(), 0);
    EXPECT_TRUE(QDir(cache.filePath("images")).exists()) << "folders stay";

    QSignalSpy downloadsCleared(&storage, &StorageManager::downloadsCleared);
    storage.clearDownloads();
    // The flag must be up as soon as the call returns and down again by the time downloadsCleared
    // has arrived.
    EXPECT_TRUE(storage.deleting());
    ASSERT_TRUE(test::waitFor([&] { return downloadsCleared.size() == 1; }));
    EXPECT_FALSE(storage.deleting());
    EXPECT_TRUE(f.bloc.items().isEmpty());
    EXPECT_FALSE(QFile::exists(saved));
    EXPECT_FALSE(QFile::exists(documents + "/media/Old_480P.mp4"));
    EXPECT_FALSE(QDir(documents + "/download_9").exists());
    EXPECT_TRUE(QFile::exists(documents + "/media/Show_S1E1_720P.mp4.part"))
        << "a running transfer keeps its file";
    EXPECT_TRUE(QFile::exists(documents + "/media/" + FileDownloadManager::kJournalName));
    ASSERT_TRUE(test::waitFor([&] { return !storage.isCalculating(); }));
    // Only the partial file (256) and the journal (10) are left, so 266 bytes remain counted.
    EXPECT_EQ(storage.downloadBytes(), 256 + 10);
}
