// The in-process download manager against a loopback file server with fault switches: dropped
// connections, a file that changes between attempts, a restart half way, a full disk; and the
// names files get.
#include "downloads/data/FileDownloadManager.h"
#include "RangeFileServer.h"
#include "TestSupport.h"
#include "downloads/data/DirectFileDownloaderService.h"
#include "downloads/data/DownloadNotificationService.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavelo;
using namespace std::chrono_literals;
using test::RangeFileServer;

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// TAVELO_DOWNLOAD_TEST_MIB sets the size of the large transfer (1024 for the full check).
qint64 largeSize() {
    // An unset or unreadable variable gives 0, and so falls back to 64 MiB like a negative value.
    // The product is computed in 64 bits, because kMiB is a qint64.
    const int mib = qEnvironmentVariableIntValue("TAVELO_DOWNLOAD_TEST_MIB");
    return (mib > 0 ? mib : 64) * kMiB;
}

// The 10 ms retry delay keeps tests with many dropped connections short. Tests that need a
// transfer to stay in its waiting state raise it to an hour.
FileDownloadManager::Options options(const QString& base) {
    FileDownloadManager::Options o;
    o.baseDirectory = base;
    o.transfer.retryDelay = 10ms;
    o.transfer.progressInterval = 100ms;
    o.transfer.stallTimeout = 20s;
    return o;
}

// Follows the id and group pattern of the real service, "file_" plus the key. The file name is
// fixed, so tasks with different keys still aim at the same file.
DownloadTask task(const QUrl& url, const QString& key = QStringLiteral("1_720p_0_0")) {
    DownloadTask t;
    t.taskId = QStringLiteral("file_") + key;
    t.group = key;
    t.url = url.toString();
    t.filename = QStringLiteral("Film_720p.mp4");
    return t;
}

// Follows one manager's stream.
struct Recorder {
    QList<DownloadTaskStatus> statuses;
    QList<double> progress;
    QString reason;
    // Connect the recorder before enqueue or restoreUnfinished, or early statuses are missed. The
    // lambdas hold `this` but are tied to the manager's lifetime, so the recorder must stay in
    // place while the manager can still emit.
    explicit Recorder(FileDownloadManager& manager) {
        QObject::connect(&manager, &FileDownloadManager::statusChanged, &manager,
                         [this](const DownloadTask&, DownloadTaskStatus s, const QString& r) {
                             statuses.append(s);
                             if (!r.isEmpty())
                                 reason = r;
                         });
        QObject::connect(&manager, &FileDownloadManager::progressChanged, &manager,
                         [this](const DownloadTask&, double p) { progress.append(p); });
    }
    // True once a final status has been seen, and it stays true. A second task on the same manager
    // therefore needs a fresh recorder.
    bool ended() const {
        return statuses.contains(DownloadTaskStatus::Complete) ||
               statuses.contains(DownloadTaskStatus::Failed) ||
               statuses.contains(DownloadTaskStatus::NotFound) ||
               statuses.contains(DownloadTaskStatus::Canceled);
    }
};

int countStatus(const QList<RangeFileServer::Request>& requests, int status) {
    return int(std::count_if(requests.begin(), requests.end(),
                             [&](const auto& r) { return r.status == status; }));
}

} // namespace

TEST(FileDownloadManager, ALargeFileOverTenDroppedConnectionsArrivesByteExact) {
    const qint64 size = largeSize();
    // A drop after each eleventh of the file leaves a last stretch for the eleventh request, which
    // runs through because the drops are used up. That gives one full answer (200) and ten partial
    // ones (206).
    RangeFileServer server({.size = size, .dropEveryBytes = size / 11, .maxDrops = 10});
    QTemporaryDir base;
    FileDownloadManager manager(options(base.path()));
    Recorder recorder(manager);
    ASSERT_TRUE(manager.enqueue(task(server.url())));
    // The limit is generous because the size can be raised through the environment.
    ASSERT_TRUE(test::waitFor([&] { return recorder.ended(); }, 600s));
    ASSERT_EQ(recorder.statuses.last(), DownloadTaskStatus::Complete)
        << recorder.reason.toStdString();

    const QString path = QDir(base.path()).filePath("media/Film_720p.mp4");
    EXPECT_EQ(QFileInfo(path).size(), size);
    EXPECT_EQ(RangeFileServer::fileSha256(path), RangeFileServer::sha256(1, size));
    EXPECT_FALSE(QFile::exists(path + ".part"));
    EXPECT_EQ(server.drops(), 10);
    const auto requests = server.requests();
    EXPECT_EQ(countStatus(requests, 200), 1);
    EXPECT_EQ(countStatus(requests, 206), 10) << "every retry resumes where the file ends";
    // The retry sends back the ETag of the first answer, quotes included, so the server continues
    // only if the file is still the same.
    EXPECT_EQ(requests[1].ifRange, "\"v1\"");
    EXPECT_TRUE(recorder.statuses.contains(DownloadTaskStatus::WaitingToRetry));
    // Progress must not fall back at a retry, since the bytes already on disk still count.
    EXPECT_TRUE(std::is_sorted(recorder.progress.begin(), recorder.progress.end()));
    EXPECT_EQ(recorder.progress.last(), 1.0);
    EXPECT_EQ(manager.filePath(task(server.url())), path);
}

TEST(FileDownloadManager, AFileChangedBetweenAttemptsStartsOver) {
    const qint64 size = 8 * kMiB;
    // The server switches to other content after the first drop, so the 3 MiB or less already
    // saved belong to a file that no longer exists.
    RangeFileServer server(
        {.size = size, .dropEveryBytes = 3 * kMiB, .maxDrops = 1, .changeAfterFirstDrop = true});
    QTemporaryDir base;
    FileDownloadManager manager(options(base.path()));
    Recorder recorder(manager);
    ASSERT_TRUE(manager.enqueue(task(server.url())));
    ASSERT_TRUE(test::waitFor([&] { return recorder.ended(); }, 60s));
    ASSERT_EQ(recorder.statuses.last(), DownloadTaskStatus::Complete);
    const QString path = QDir(base.path()).filePath("media/Film_720p.mp4");
    // The first argument selects the content version: 2 is the file after the change. A splice
    // would have the right size, so only the hash can tell the difference.
    EXPECT_EQ(RangeFileServer::fileSha256(path), RangeFileServer::sha256(2, size))
        << "the new file, not a splice of two";
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    // The client did ask to resume, but got the whole file with status 200. It must then discard
    // its partial bytes instead of appending to them.
    EXPECT_FALSE(requests[1].range.isEmpty());
    EXPECT_EQ(requests[1].status, 200) << "If-Range no longer matched";
}

TEST(FileDownloadManager, ARestartResumesTheUnfinishedTaskAndCleansStrayPartialFiles) {
    const qint64 size = 8 * kMiB;
    RangeFileServer server({.size = size, .dropEveryBytes = 3 * kMiB, .maxDrops = 1});
    QTemporaryDir base;
    const QString path = QDir(base.path()).filePath("media/Film_720p.mp4");
    {
        FileDownloadManager::Options slow = options(base.path());
        slow.transfer.retryDelay = 1h; // stays waiting after the drop, like an app killed then
        // Lives only in this block. Its destruction plays the app's end, leaving the partial file
        // and the journal for the next manager.
        FileDownloadManager first(slow);
        Recorder recorder(first);
        DownloadTask t = task(server.url());
        t.metaData = "kept";
        ASSERT_TRUE(first.enqueue(t));
        ASSERT_TRUE(test::waitFor(
            [&] { return recorder.statuses.contains(DownloadTaskStatus::WaitingToRetry); }, 60s));
    }
    EXPECT_FALSE(QFile::exists(path)) << "nothing that looks finished";
    const qint64 kept = QFileInfo(path + ".part").size();
    EXPECT_GT(kept, 0);
    // At most what the server sent before the drop; bytes lost with the connection make it less,
    // so the exact figure is read from the disk.
    EXPECT_LE(kept, 3 * kMiB);
    // No journal entry names this partial file, so nothing could ever resume it.
    QFile stray(QDir(base.path()).filePath("media/Old_480p.mp4.part"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();

    FileDownloadManager second(options(base.path()));
    // Connected before restoreUnfinished, which sets the transfer going again.
    Recorder recorder(second);
    const QList<DownloadTask> restored = second.restoreUnfinished();
    ASSERT_EQ(restored.size(), 1);
    EXPECT_EQ(restored[0].metaData, "kept");
    EXPECT_FALSE(stray.exists());
    ASSERT_TRUE(test::waitFor([&] { return recorder.ended(); }, 60s));
    ASSERT_EQ(recorder.statuses.last(), DownloadTaskStatus::Complete);
    EXPECT_EQ(RangeFileServer::fileSha256(path), RangeFileServer::sha256(1, size));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    // The kept bytes are numbers 0 to kept - 1, so the first missing one is number `kept`. The
    // open end asks for all the rest.
    EXPECT_EQ(requests[1].range, "bytes=" + QByteArray::number(kept) + "-");
    EXPECT_EQ(requests[1].status, 206);
    EXPECT_TRUE(second.restoreUnfinished().isEmpty()) << "the journal forgets finished tasks";
}

TEST(FileDownloadManager, FailuresEndCleanly) {
    RangeFileServer server({.size = 4 * kMiB});
    QTemporaryDir base;
    const QString media = QDir(base.path()).filePath("media");

    { // A full disk is a clear failure and leaves no file behind.
        FileDownloadManager::Options o = options(base.path());
        // Claims 1024 free bytes for a file of 4 MiB, so the full disk can be tested without
        // filling one.
        o.transfer.freeSpace = [](const QString&) { return qint64(1024); };
        FileDownloadManager manager(o);
        Recorder recorder(manager);
        ASSERT_TRUE(manager.enqueue(task(server.url())));
        ASSERT_TRUE(test::waitFor([&] { return recorder.ended(); }, 30s));
        EXPECT_EQ(recorder.statuses.last(), DownloadTaskStatus::Failed);
        EXPECT_EQ(recorder.reason, "Not enough storage space");
    }
    { // A missing file, and a cancelled one.
        FileDownloadManager manager(options(base.path()));
        Recorder recorder(manager);
        ASSERT_TRUE(manager.enqueue(task(server.url("/missing"), "2_720p_0_0")));
        ASSERT_TRUE(test::waitFor([&] { return recorder.ended(); }, 30s));
        EXPECT_EQ(recorder.statuses.last(), DownloadTaskStatus::NotFound);

        // The first recorder already holds NotFound and would count as ended, so the cancelled
        // task gets its own.
        Recorder cancelled(manager);
        DownloadTask t = task(server.url(), "3_720p_0_0");
        ASSERT_TRUE(manager.enqueue(t));
        manager.cancelTasksWithGroup("3_720p_0_0");
        // Read without running the event loop: cancelling must report before it returns.
        EXPECT_EQ(cancelled.statuses.last(), DownloadTaskStatus::Canceled);
    }
    // None of the three endings may leave a media or partial file. The filter passes over other
    // files in the folder.
    EXPECT_TRUE(QDir(media).entryList({"*.mp4", "*.part"}, QDir::Files).isEmpty());
}

TEST(FileDownloadManager, PausedTransfersKeepTheirBytesAndResume) {
    const qint64 size = 8 * kMiB;
    RangeFileServer server({.size = size, .dropEveryBytes = 2 * kMiB, .maxDrops = 1});
    QTemporaryDir base;
    FileDownloadManager::Options o = options(base.path());
    // With an hour to wait, the retry timer cannot fire during the test, so the second request can
    // only come from resume.
    o.transfer.retryDelay = 1h;
    FileDownloadManager manager(o);
    Recorder recorder(manager);
    const DownloadTask t = task(server.url());
    ASSERT_TRUE(manager.enqueue(t));
    ASSERT_TRUE(test::waitFor(
        [&] { return recorder.statuses.contains(DownloadTaskStatus::WaitingToRetry); }, 30s));
    const qint64 kept = QFileInfo(manager.filePath(t) + ".part").size();
    EXPECT_GT(kept, 0);
    // Pausing must work while the task waits for its retry, not only while bytes arrive.
    ASSERT_TRUE(manager.pause(t.taskId));
    EXPECT_EQ(recorder.statuses.last(), DownloadTaskStatus::Paused);
    // Resuming starts at once instead of sitting out the delay, or the 30 s wait below would run
    // out.
    ASSERT_TRUE(manager.resume(t.taskId));
    ASSERT_TRUE(test::waitFor([&] { return recorder.ended(); }, 30s));
    EXPECT_EQ(recorder.statuses.last(), DownloadTaskStatus::Complete);
    EXPECT_EQ(server.requests().last().range, "bytes=" + QByteArray::number(kept) + "-");
    EXPECT_EQ(RangeFileServer::fileSha256(manager.filePath(t)), RangeFileServer::sha256(1, size));
}

TEST(FileDownloadManager, ADamagedJournalKeepsItsReadableTasks) {
    // Six elements, four usable: the one with an empty taskId and the bare number are dropped.
    // Sizes that are too large for 64 bits, negative or fractional cost only the size, not the
    // task.
    const QByteArray journal = R"([
        {"taskId": "a", "url": "http://x/a.mp4", "filename": "a.mp4",
         "validator": {"etag": "\"e\"", "totalBytes": 1048576}},
        {"taskId": "b", "url": "http://x/b.mp4", "filename": "b.mp4",
         "validator": {"totalBytes": 1e300}},
        {"taskId": "c", "url": "http://x/c.mp4", "filename": "c.mp4",
         "validator": {"totalBytes": -5.5}},
        {"taskId": "d", "url": "http://x/d.mp4", "filename": "d.mp4",
         "validator": {"totalBytes": 10.5}},
        {"taskId": "", "url": "http://x/e.mp4", "filename": "e.mp4"},
        7
    ])";
    const QList<FileDownloadManager::JournalEntry> entries =
        FileDownloadManager::readJournal(journal);
    ASSERT_EQ(entries.size(), 4);
    // The ETag keeps its inner quotes, as they are part of the value sent back to the server.
    EXPECT_EQ(entries.at(0).validator.etag, "\"e\"");
    EXPECT_EQ(entries.at(0).validator.totalBytes, kMiB);
    for (qsizetype i = 1; i < entries.size(); ++i)
        EXPECT_EQ(entries.at(i).validator.totalBytes, -1) << "an impossible size is unknown";
    // Text that is not JSON at all gives an empty list instead of an error.
    EXPECT_TRUE(FileDownloadManager::readJournal("{not json").isEmpty());
}

TEST(DirectFileDownloader, FileNamesStayInsideTheMediaFolder) {
    struct Case {
        const char* title;
        const char* quality;
        std::optional<int> season, episode;
        const char* name;
    };
    // Spaces and tabs become underscores, while other unsuitable characters vanish: "Amélie" turns
    // into "Amlie", and "../../etc" into "etc". "!!!" leaves nothing before the underscore. The
    // S1E3 part needs both numbers, so the fourth-to-last word of "Night-Shift" comes from its
    // title alone.
    const Case cases[] = {
        {"!!!", "1080p", std::nullopt, std::nullopt, "_1080p.mp4"},
        {"Amélie", "1080p", std::nullopt, std::nullopt, "Amlie_1080p.mp4"},
        {"Dark (S1 E3)", "720p", 1, 3, "Dark_S1_E3_S1E3_720p.mp4"},
        {"../../etc", "720p", std::nullopt, std::nullopt, "etc_720p.mp4"},
        {"Night-Shift: The Return (S1 E2)", "HD", std::nullopt, 2,
         "NightShift_The_Return_S1_E2_HD.mp4"},
        {"A\tB", "../../x", std::nullopt, std::nullopt, "A_B_x.mp4"},
    };
    for (const Case& c : cases) {
        const QString name =
            DirectFileDownloaderService::fileName(c.title, c.quality, "mp4", c.season, c.episode);
        EXPECT_EQ(name, c.name) << c.title;
        EXPECT_TRUE(FileDownloadManager::isPlainFileName(name)) << c.title;
    }
    // The extension is checked too: one that holds a path is replaced by mp4.
    EXPECT_EQ(DirectFileDownloaderService::fileName("A", "1", "../sh", std::nullopt, std::nullopt),
              "A_1.mp4");
    // Refused are the empty name, the two dot names, both kinds of slash, and control characters.
    for (const char* bad : {"", ".", "..", "a/b", "..\\x", "a\nb"})
        EXPECT_FALSE(FileDownloadManager::isPlainFileName(bad)) << bad;

    // The task the service enqueues, with its fixed settings and headers.
    QTemporaryDir base;
    FileDownloadManager manager(options(base.path()));
    DirectFileDownloaderService service(manager, "https://web.example/");
    // The address need not answer, since only the returned task is examined and the transfer is
    // cancelled at the end.
    const auto enqueued = service.enqueueDirectDownload("http://127.0.0.1:9/x.mp4", "Dark (S1 E3)",
                                                        "720p", "mp4", "5_720p_1_3", 1, 3);
    ASSERT_TRUE(enqueued);
    EXPECT_EQ(enqueued->taskId, "file_5_720p_1_3");
    EXPECT_EQ(enqueued->group, "5_720p_1_3");
    EXPECT_EQ(enqueued->directory, "media");
    EXPECT_EQ(enqueued->retries, 5);
    EXPECT_EQ(enqueued->headers.value("Referer"), "https://web.example/");
    // An origin has no path, so the closing slash that the Referer keeps is dropped here.
    EXPECT_EQ(enqueued->headers.value("Origin"), "https://web.example");
    // Only web addresses may be downloaded; a file URL is refused and yields no task.
    EXPECT_FALSE(service.enqueueDirectDownload("file:///etc/passwd", "A", "1", "mp4", "k",
                                               std::nullopt, std::nullopt));
    service.cancelTasksWithGroup("5_720p_1_3");
}

TEST(DownloadNotifications, OnlyACancelActionWithAKeyCancels) {
    QStringList cancelled;
    // The handler is shared by the whole class and captures a local list, so it is cleared below
    // before the test ends.
    DownloadNotificationService::setCancelGroupHandler([&](const QString& g) { cancelled << g; });
    // The right action without a key, then a key with another action: neither may reach the
    // handler, so only the third call is recorded.
    DownloadNotificationService::notificationTapBackground({"cancel_download", ""});
    DownloadNotificationService::notificationTapBackground({"open", "1_Default_0_0"});
    DownloadNotificationService::notificationTapBackground({"cancel_download", "1_Default_0_0"});
    EXPECT_EQ(cancelled, (QStringList{"1_Default_0_0"}));
    DownloadNotificationService::setCancelGroupHandler(nullptr);

    // The id must be the same for each call with one key, or a later update or cancel would miss
    // the notification already shown. Neighbouring episodes need different ids, so as not to
    // replace each other.
    const int id = DownloadNotificationService::getSafeNotificationId("1399_Q_2_5");
    EXPECT_GE(id, 0);
    EXPECT_EQ(id, DownloadNotificationService::getSafeNotificationId("1399_Q_2_5"));
    EXPECT_NE(id, DownloadNotificationService::getSafeNotificationId("1399_Q_2_6"));
    // Without a notification server every call is a quiet no-op.
    DownloadNotificationService::instance().showProgress("k", 150, "A (1080p)");
    DownloadNotificationService::instance().showCompleted("k", "A (1080p)");
    DownloadNotificationService::instance().cancel("k");
}
