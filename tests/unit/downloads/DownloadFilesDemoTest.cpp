// A whole file from the demo media host: pinned TLS, the fixed download headers, an upper-case
// ".MKV" saved as mp4, and connections dropped every 64 MB along the way.
#include "DemoBackend.h"
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "downloads/data/DirectFileDownloaderService.h"
#include "downloads/data/FileDownloadManager.h"
#include "network/TlsTrust.h"

#include <QDir>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavelo;
using namespace std::chrono_literals;

namespace {
// Blocks in a local event loop until the backend has answered, so the switches are in force before
// a test enqueues its first transfer. A failed ASSERT_EQ here marks the test as failed but returns
// only from this helper; the caller carries on.
void setDownloadSwitches(const test::DemoBackend& backend, const QJsonObject& switches) {
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(backend.controlUrl() + "/downloads"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    // Declared after the network manager, so the reply is destroyed first. The manager is the
    // reply's parent and would otherwise delete it a second time.
    std::unique_ptr<QNetworkReply> reply(
        network.post(request, QJsonDocument(switches).toJson(QJsonDocument::Compact)));
    QEventLoop loop;
    // The reply emits finished from the event loop, so connecting after post() does not miss it.
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_EQ(reply->error(), QNetworkReply::NoError);
}

// The app's downloader against the demo media host, with the demo's trust and quick retries.
struct DemoDownloads {
    explicit DemoDownloads(const QJsonObject& switches)
        : configured(configure(backend, switches)) {}
    // This body runs before the members are destroyed, so the service and the manager go away with
    // the configuration already reset.
    ~DemoDownloads() { AppConfig::reset(); }

    // The result is constant and carries no information. Returning a value lets the call serve as
    // the initialiser of a member, which places it after the backend's construction and before the
    // manager's.
    static bool configure(test::DemoBackend& backend, const QJsonObject& switches) {
        backend.loadConfig();
        setDownloadSwitches(backend, switches);
        return true;
    }

    static FileDownloadManager::Options options(const QString& base) {
        FileDownloadManager::Options o;
        o.baseDirectory = base;
        o.transfer.ssl = TlsTrust::configuration();
        // Each dropped connection costs one such delay, so a short one adds next to nothing to a
        // test with several drops.
        o.transfer.retryDelay = 10ms;
        return o;
    }

    test::DemoBackend backend{{.scenario = "media_downloads"}};
    const bool configured; // before the downloader below, which reads the configuration
    QTemporaryDir base;
    FileDownloadManager manager{options(base.path())};
    DirectFileDownloaderService service{manager,
                                        DirectFileDownloaderService::configuredWebOrigin()};
};
} // namespace

TEST(DownloadFilesDemo, AWholeFileArrivesOverPinnedTlsDespiteDrops) {
    // The file is 256 MB, so a drop after every 64 MB means four requests: the first from the
    // start and three that resume.
    DemoDownloads demo({{"dropEveryMb", 64}});
    const test::DemoBackend& backend = demo.backend;
    DirectFileDownloaderService& service = demo.service;
    QList<DownloadTaskStatus> statuses;
    QObject::connect(&service, &DirectFileDownloaderService::taskStatusChanged, &service,
                     [&](const DownloadTask&, DownloadTaskStatus s) { statuses.append(s); });

    const QString url = backend.baseUrl("media") + "/files/movie-300011/full-480p.MKV";
    const auto task =
        service.enqueueDirectDownload(url, "Demo: Film", "480P", "mp4", "300011_480P_0_0");
    ASSERT_TRUE(task);
    // Either end state stops the wait, so a failed transfer is reported at once instead of using
    // up the 600 seconds.
    ASSERT_TRUE(test::waitFor(
        [&] {
            return statuses.contains(DownloadTaskStatus::Complete) ||
                   statuses.contains(DownloadTaskStatus::Failed);
        },
        600s));
    ASSERT_EQ(statuses.last(), DownloadTaskStatus::Complete);
    const QString path = service.filePath(*task);
    // The name comes from the title, the quality and the extension argument, not from the address:
    // "Demo: Film", "480P" and "mp4" give Demo_Film_480P.mp4, with the colon and the space turned
    // into one underscore.
    EXPECT_EQ(QFileInfo(path).fileName(), "Demo_Film_480P.mp4");
    EXPECT_EQ(QFileInfo(path).size(), 256LL * 1024 * 1024);

    const QList<QJsonObject> lines = backend.logLines("media", "/files/movie-300011/full-480p.MKV");
    ASSERT_EQ(lines.size(), 4) << "three drops, three resumes";
    EXPECT_EQ(lines[0]["status"].toInt(), 200);
    // Each resume must ask for exactly the bytes still missing: the ranges start at 67108864,
    // 134217728 and 201326592. A restart from zero would show up as another 200 without a range.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["status"].toInt(), 206);
        EXPECT_EQ(lines[i]["headers"]["range"].toString(),
                  QStringLiteral("bytes=%1-").arg(i * 64 * 1024 * 1024));
    }
    EXPECT_EQ(lines[0]["headers"]["referer"].toString(), "https://moviebox.demo/");
    EXPECT_EQ(lines[0]["headers"]["origin"].toString(), "https://moviebox.demo");
}

TEST(DownloadFilesDemo, RedirectsAreFollowedButNeverFromHttpsToHttp) {
    DemoDownloads demo({{"sizeMb", 4}});
    const test::DemoBackend& backend = demo.backend;
    DirectFileDownloaderService& service = demo.service;
    // Keyed by task group and filled only with end states, so a size of 2 means that both
    // transfers have ended, in whichever order. The two groups must therefore differ.
    QMap<QString, DownloadTaskStatus> ends;
    QObject::connect(&service, &DirectFileDownloaderService::taskStatusChanged, &service,
                     [&](const DownloadTask& task, DownloadTaskStatus s) {
                         if (s == DownloadTaskStatus::Complete || s == DownloadTaskStatus::Failed)
                             ends.insert(task.group, s);
                     });
    const QString media = backend.baseUrl("media");
    const auto moved = service.enqueueDirectDownload(media + "/moved/movie-300011/full-1080p.mp4",
                                                     "Moved", "1080P", "mp4", "300011_1080P_0_0");
    const auto downgraded =
        service.enqueueDirectDownload(media + "/downgrade/movie-300011/full-720p.mkv", "Downgraded",
                                      "720P", "mkv", "300011_720P_0_0");
    ASSERT_TRUE(moved && downgraded);
    ASSERT_TRUE(test::waitFor([&] { return ends.size() == 2; }, 120s));
    EXPECT_EQ(ends.value(moved->group), DownloadTaskStatus::Complete);
    EXPECT_EQ(QFileInfo(service.filePath(*moved)).size(), 4LL * 1024 * 1024);
    // The refused redirect ends as a failure, and no file may be left under the final name.
    EXPECT_EQ(ends.value(downgraded->group), DownloadTaskStatus::Failed);
    EXPECT_FALSE(QFile::exists(service.filePath(*downgraded)));
    // The log is searched for the redirect's target, not for the /downgrade address that was
    // requested. An empty result shows that the downloader did not follow the redirect and then
    // discard the answer.
    EXPECT_TRUE(backend.logLines("media", "/files/movie-300011/full-720p.mkv").isEmpty());
}
