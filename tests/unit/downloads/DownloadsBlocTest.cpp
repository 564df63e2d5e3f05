// The downloads controller: running entries by key, monotonic progress, completion into a saved
// record, cancellation, and the picker's whole-file sources.
#include "downloads/presentation/DownloadsBloc.h"
#include "DownloadsTestSupport.h"
#include "TestSupport.h"
#include "storage/Box.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace tavelo;
using namespace std::chrono_literals;

namespace {

// A season makes the entry "tv", otherwise it is "movie". For example, id 1399 with season 2 and
// episode 5 runs under the key 1399_720p_2_5, while a film has zeros in both places, as in
// 550_1080p_0_0.
DownloadMovieRequested request(int id, const QString& quality, const QString& url,
                               std::optional<int> season = std::nullopt,
                               std::optional<int> episode = std::nullopt) {
    return {id,           QStringLiteral("Title %1").arg(id),
            std::nullopt, season ? "tv" : "movie",
            url,          quality,
            season,       episode};
}

// The controller is declared last because it is built from the repository, the downloader and the
// notifications above it, and it is destroyed before them.
struct Fixture {
    test::DownloadBoxes boxes;
    DownloadsRepository repository{0ms};
    test::FakeDownloader downloader;
    test::FakeNotifications notifications;
    QList<DownloadSource> sources;
    // The source callback reads the list when it is called, so a test can fill it after the
    // fixture has been built.
    DownloadsBloc bloc{repository, downloader,
                       [this](int, QString, std::optional<int>, std::optional<int>)
                           -> QCoro::Task<QList<DownloadSource>> { co_return sources; },
                       &notifications};

    Fixture() {
        // Loading happens here, before a test connects to stateChanged, so the changes a test
        // counts are its own.
        bloc.load();
        EXPECT_TRUE(bloc.status().isLoaded());
    }
    // Returns -1 for a key that is not running, which keeps a missing entry apart from one that
    // stands at 0.
    double progressOf(const QString& key) const {
        const ActiveDownload* active = bloc.activeDownloads().find(key);
        return active ? active->progress : -1;
    }
};

} // namespace

TEST(DownloadsBloc, TheSameKeyReplacesTheRunningEntryAndTheExtensionTestIsCaseSensitive) {
    Fixture f;
    f.bloc.add(request(550, "1080p", "https://cdn/a.mkv"));
    // Without this step the entry would still be at 0, and the check for a fresh start after the
    // second request would prove nothing.
    f.bloc.add(DownloadProgressUpdated{"550_1080p_0_0", 0.4});
    f.bloc.add(request(550, "1080p", "https://cdn/a.mkv"));
    f.bloc.add(request(550, "720p", "https://cdn/b.MKV"));
    f.bloc.add(request(550, "480p", "https://cdn/c.mov?x=1"));
    // Four requests leave three entries, and the replaced one keeps its first place. The
    // downloader still receives all four, as the count below shows.
    EXPECT_EQ(f.bloc.activeDownloads().keys(),
              (QList<QString>{"550_1080p_0_0", "550_720p_0_0", "550_480p_0_0"}));
    EXPECT_EQ(f.progressOf("550_1080p_0_0"), 0.0) << "a new request starts again at 0";
    ASSERT_EQ(f.downloader.enqueued.size(), 4);
    EXPECT_EQ(f.downloader.enqueued[0].extension, "mkv");
    EXPECT_EQ(f.downloader.enqueued[2].extension, "mp4") << "an upper-case .MKV is saved as mp4";
    // The query is left out when the extension is read, so c.mov?x=1 gives mov.
    EXPECT_EQ(f.downloader.enqueued[3].extension, "mov");
    EXPECT_EQ(f.downloader.enqueued[1].key, "550_1080p_0_0");
    EXPECT_EQ(f.notifications.calls.first(), "progress 550_1080p_0_0 0 Title 550 (1080p)");
    // The task keeps what a later run needs to show it again.
    const QJsonObject meta =
        QJsonDocument::fromJson(f.downloader.enqueued[0].metaData.toUtf8()).object();
    EXPECT_EQ(ActiveDownload::fromJson(meta)->title, "Title 550");
}

TEST(DownloadsBloc, ARefusedEnqueueRemovesTheEntryWithoutNotification) {
    Fixture f;
    f.downloader.accept = false;
    int emissions = 0;
    QObject::connect(&f.bloc, &BlocBase::stateChanged, &f.bloc, [&] { ++emissions; });
    // The two expected changes are the entry appearing and then being taken out again once the
    // downloader refuses it.
    f.bloc.add(request(7, "Default", "https://cdn/x.mp4"));
    EXPECT_EQ(emissions, 2);
    EXPECT_TRUE(f.bloc.activeDownloads().isEmpty());
    EXPECT_TRUE(f.notifications.calls.isEmpty());
}

TEST(DownloadsBloc, ProgressOnlyGoesUpAndUnknownKeysChangeNothing) {
    Fixture f;
    f.bloc.add(request(12, "720p", "https://cdn/x.mp4"));
    // One value is stored per state change, so a report that is ignored must leave no trace here,
    // not even a repeated number.
    QList<double> seen;
    QObject::connect(&f.bloc, &BlocBase::stateChanged, &f.bloc,
                     [&] { seen.append(f.progressOf("12_720p_0_0")); });
    // Through the manager's stream, as they really arrive.
    for (const double p : {0.3, 0.2, 0.5, 0.5, -1.0, 1.7})
        f.downloader.reportProgress("12_720p_0_0", p);
    // A change caused by this unknown key would append the running entry's value once more and
    // break the exact comparison below.
    f.downloader.reportProgress("99_720p_0_0", 0.9);
    ASSERT_TRUE(test::waitFor([&] { return seen.size() >= 3; }));
    // The wait ends at the third change. This extra round delivers reports still queued, so a
    // surplus change would be seen.
    QCoreApplication::processEvents();
    // 0.3 is taken, 0.2 is lower and dropped, 0.5 is taken, the second 0.5 and -1.0 are dropped,
    // and 1.7 is limited to 1.0.
    EXPECT_EQ(seen, (QList<double>{0.3, 0.5, 1.0}));
    // The first call, at 0 percent, belongs to the request itself and is skipped.
    EXPECT_EQ(f.notifications.calls.mid(1),
              (QStringList{"progress 12_720p_0_0 30 Title 12 (720p)",
                           "progress 12_720p_0_0 50 Title 12 (720p)",
                           "progress 12_720p_0_0 100 Title 12 (720p)"}));
}

TEST(DownloadsBloc, AnEpisodeCompletingReplacesItsOlderRecord) {
    Fixture f;
    // Both records share title, quality and season and differ only in the episode, so replacing by
    // anything less than the full key would remove the wrong one too.
    const QString older = f.boxes.makeFile("old.mp4", 100);
    test::runTask(f.repository.saveCompletedDownload(1399, "Title 1399", std::nullopt, older, "tv",
                                                     "720p", 2, 5));
    const QString other = f.boxes.makeFile("other.mp4", 100);
    test::runTask(f.repository.saveCompletedDownload(1399, "Title 1399", std::nullopt, other, "tv",
                                                     "720p", 2, 6));
    // The records went straight into the repository, so the controller has to load again to see
    // them.
    f.bloc.load();
    ASSERT_EQ(f.bloc.items().size(), 2);

    f.bloc.add(request(1399, "720p", "https://cdn/e.mp4", 2, 5));
    // 52428800 bytes are 50 * 1024 * 1024. The record shows this as "50 MB" and the total as "50.0
    // MB", where the other file's 100 bytes disappear in the rounding.
    f.downloader.finishedPath = f.boxes.makeFile("new.mp4", 52428800);
    f.downloader.report("1399_720p_2_5", DownloadTaskStatus::Complete);
    ASSERT_TRUE(test::waitFor([&] { return f.bloc.activeDownloads().isEmpty(); }));
    // The count stays at 2 because the new record takes the place of episode 5. It moves to the
    // front, and episode 6 follows it.
    ASSERT_EQ(f.bloc.items().size(), 2);
    EXPECT_EQ(f.bloc.items()[0].filePath, f.downloader.finishedPath);
    EXPECT_EQ(f.bloc.items()[0].fileSize, "50 MB");
    EXPECT_EQ(f.bloc.items()[1].episodeNumber, 6);
    // The stored box is counted as well, since a stale record left there would come back with the
    // next load.
    EXPECT_EQ(Boxes::box(BoxNames::downloads).length(), 2);
    EXPECT_EQ(f.bloc.storageUsed(), "50.0 MB");
    EXPECT_EQ(f.notifications.calls.last(), "completed 1399_720p_2_5 Title 1399 (720p)");

    // A completion for a key that is not running saves nothing.
    f.downloader.report("5_720p_0_0", DownloadTaskStatus::Complete);
    // Lets the report arrive first; without this the unchanged count would hold simply because
    // nothing had been delivered yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(f.bloc.items().size(), 2);
}

TEST(DownloadsBloc, CancellingDropsTheEntryStopsTheTaskAndTheLaterReportChangesNothing) {
    Fixture f;
    f.bloc.add(request(12, "720p", "https://cdn/x.mp4"));
    // This key begins with the same digits as the cancelled one, so matching by id prefix would
    // drop both entries.
    f.bloc.add(request(123, "720p", "https://cdn/y.mp4"));
    f.bloc.cancelDownload("12_720p_0_0");
    EXPECT_EQ(f.bloc.activeDownloads().keys(), (QList<QString>{"123_720p_0_0"}));
    EXPECT_EQ(f.downloader.cancelledGroups, (QStringList{"12_720p_0_0"}));
    EXPECT_EQ(f.notifications.calls.last(), "cancel 12_720p_0_0");
    QCoreApplication::processEvents(); // the manager's "canceled" report
    EXPECT_EQ(f.bloc.activeDownloads().keys(), (QList<QString>{"123_720p_0_0"}));

    // A failed or missing transfer drops its entry like a cancellation.
    f.downloader.report("123_720p_0_0", DownloadTaskStatus::NotFound);
    ASSERT_TRUE(test::waitFor([&] { return f.bloc.activeDownloads().isEmpty(); }));
}

TEST(DownloadsBloc, DeletingARecordRemovesItsFileAndReloads) {
    Fixture f;
    const QString path = f.boxes.makeFile("a.mp4", 100);
    const DownloadModel saved = test::runTask(f.repository.saveCompletedDownload(
        3, "A", std::nullopt, path, "movie", "Default", std::nullopt, std::nullopt));
    f.bloc.load();
    ASSERT_EQ(f.bloc.items().size(), 1);
    // The checks follow without a wait, so deleteItem must have removed the file and reloaded the
    // list by the time it returns.
    f.bloc.deleteItem(saved);
    EXPECT_TRUE(f.bloc.items().isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST(DownloadsBloc, AvailableSourcesKeepOnlyWholeFilesInOrder) {
    Fixture f;
    // The playlist is dropped. The second is kept for its extension in spite of the upper case,
    // the third has no extension and is kept for its format, and the fourth is recognised although
    // a query follows the extension. The case-blind test here differs from the one that picks the
    // saved extension.
    f.sources = {{"https://cdn/a.m3u8", "1080P", "hls", "A"},
                 {"https://cdn/b.MP4", "720P", "", "B"},
                 {"https://cdn/c", "480P", "MKV", "A"},
                 {"https://cdn/d.mkv?t=1", "", "", ""}};
    const QList<DownloadSource> kept =
        test::runTask(f.bloc.fetchAvailableSources(1, "movie", std::nullopt, std::nullopt));
    ASSERT_EQ(kept.size(), 3);
    EXPECT_EQ(kept[0].provider, "B");
    // An empty quality and an empty provider are both shown as "Default".
    EXPECT_EQ(kept[2].qualityLabel(), "Default");
    EXPECT_EQ(kept[2].supplierName(), "Default");
}

TEST(DownloadsBloc, TransfersResumedFromTheLastRunShowAsRunning) {
    // The shared fixture is not used because its constructor builds and loads the controller
    // before a test could fill the downloader's restored list.
    test::DownloadBoxes boxes;
    DownloadsRepository repository(0ms);
    test::FakeDownloader downloader;
    ActiveDownload active{8,      "Resumed", std::nullopt, "movie",
                          "720p", 0.0,       std::nullopt, std::nullopt};
    DownloadTask task;
    task.group = "8_720p_0_0";
    // The task's metadata is the serialised entry, the same form that a normal request stores, and
    // it is where the title comes from after a restart.
    task.metaData = QString::fromUtf8(QJsonDocument(active.toJson()).toJson());
    downloader.restored = {task};
    DownloadsBloc bloc(repository, downloader, nullptr, nullptr);
    bloc.restoreUnfinished();
    // Loading after the restore must leave the running entry in place, which the key check below
    // confirms.
    bloc.load();
    ASSERT_EQ(bloc.activeDownloads().keys(), (QList<QString>{"8_720p_0_0"}));
    EXPECT_EQ(bloc.activeDownloads().find("8_720p_0_0")->title, "Resumed");
}
