// bench_downloads: a big whole file over HTTPS on loopback, fetched by the app's
// DirectFileDownloaderService (its download manager with the app's own settings and TLS trust)
// and by the curl command line, taking turns; then the downloads page on screen while a download
// runs, to see that the UI keeps its frames.
//
//     xvfb-run -a -s "-screen 0 1280x800x24" build/relwithtests/bin/bench_downloads
//         [--rounds N] [--mib SIZE]
//
// The file comes from the demo backend's media host (started here, its own generated CA trusted
// through EXTRA_CA_CERTS as the app does; curl is given the same CA file with --cacert and the
// same request headers). Both write to the same folder, and every file is deleted after its
// round.
//
// What is measured:
//   throughput  file size / wall time, from the enqueue (or curl's spawn) to the finished file
//               (the downloader's "complete" report, curl's exit).
//   CPU         user + system seconds: ours from this process's own rusage around the download
//               (every thread: the UI thread and Qt's network thread), curl's from the rusage of
//               the reaped child.
//   frames      the downloads page (DownloadsScreen on the app's DownloadsBloc) in a window, a
//               1-pixel animation keeping it drawing every frame: the gaps between frames while a
//               download runs beside the same window idle, and how many states the controller
//               emitted per second (progress reports are coalesced when that stays small).
#include "../BenchSupport.h"
#include "../views/FrameClock.h"
#include "DemoBackend.h"
#include "TestSupport.h"
#include "bloc/AppControllers.h"
#include "config/AppConfig.h"
#include "downloads/data/DirectFileDownloaderService.h"
#include "downloads/data/DownloadsRepository.h"
#include "downloads/data/FileDownloadManager.h"
#include "downloads/presentation/DownloadsBloc.h"
#include "foundation/AppDirectory.h"
#include "router/Router.h"
#include "routes/AppRoutes.h"
#include "storage/Boxes.h"
#include "theme/AppTheme.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>
#include <sys/resource.h>

using namespace tavelo;
using namespace std::chrono_literals;
using bench::cpuSeconds;
using bench::FrameClock;
using bench::median;

namespace {

constexpr int kDownloadTimeoutMs = 15 * 60 * 1000;
constexpr int kIdleMs = 5000;
constexpr double kThroughputGoal = 0.9; // of curl's
constexpr double kCpuGoal = 1.5;        // of curl's

const QByteArray kPage = "import QtQuick\nimport Tavelo.Downloads\n"
                         "Item {\n"
                         "  DownloadsScreen { anchors.fill: parent }\n"
                         "  Rectangle { width: 1; height: 1; color: \"#010101\"\n"
                         "    NumberAnimation on opacity { from: 0.98; to: 1; duration: 1000;\n"
                         "      loops: Animation.Infinite } }\n"
                         "}\n";

struct Run {
    double mibPerSecond = 0;
    double cpuSeconds = 0;
};

struct Settings {
    int rounds = 3;
    qint64 mib = 1024;
};

std::optional<Settings> parse(const QStringList& args) {
    Settings settings;
    for (qsizetype i = 1; i < args.size(); i += 2) {
        const int value = args.value(i + 1).toInt();
        if (args[i] == QLatin1String("--rounds") && value > 0)
            settings.rounds = value;
        else if (args[i] == QLatin1String("--mib") && value > 0)
            settings.mib = value;
        else
            return std::nullopt;
    }
    return settings;
}

bool post(const QString& url, const QJsonObject& body) {
    QNetworkAccessManager network;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    std::unique_ptr<QNetworkReply> reply(
        network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact)));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return reply->error() == QNetworkReply::NoError;
}

// One download by the app's downloader into `base`/media; the finished file's path, or "".
QString downloadOurs(const QString& base, const QString& url, Run& run, qint64 bytes) {
    FileDownloadManager manager(FileDownloadManager::appOptions(base));
    DirectFileDownloaderService service(manager,
                                        DirectFileDownloaderService::configuredWebOrigin());
    std::optional<DownloadTaskStatus> end;
    QEventLoop loop;
    QObject::connect(
        &service, &DirectFileDownloaderService::taskStatusChanged, &loop,
        [&](const DownloadTask&, DownloadTaskStatus status) {
            if (status == DownloadTaskStatus::Complete || status == DownloadTaskStatus::Failed ||
                status == DownloadTaskStatus::NotFound || status == DownloadTaskStatus::Canceled) {
                end = status;
                loop.quit();
            }
        });
    QTimer::singleShot(kDownloadTimeoutMs, &loop, &QEventLoop::quit);
    const double cpuBefore = cpuSeconds(RUSAGE_SELF);
    QElapsedTimer clock;
    clock.start();
    const std::optional<DownloadTask> task =
        service.enqueueDirectDownload(url, QStringLiteral("Bench Film"), QStringLiteral("1080P"),
                                      QStringLiteral("mp4"), QStringLiteral("300011_1080P_0_0"));
    if (!task)
        return {};
    if (!end)
        loop.exec();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    run.cpuSeconds = cpuSeconds(RUSAGE_SELF) - cpuBefore;
    if (end != DownloadTaskStatus::Complete)
        return {};
    const QString path = service.filePath(*task);
    if (QFileInfo(path).size() != bytes)
        return {};
    run.mibPerSecond = double(bytes) / (1024.0 * 1024.0) / seconds;
    return path;
}

// The same file by curl with the same headers and CA file; false when curl failed.
bool downloadCurl(const QString& path, const QString& url, const QMap<QString, QString>& headers,
                  const QString& caFile, Run& run, qint64 bytes) {
    QStringList args{QStringLiteral("--silent"),
                     QStringLiteral("--show-error"),
                     QStringLiteral("--fail"),
                     QStringLiteral("--cacert"),
                     caFile,
                     QStringLiteral("--output"),
                     path};
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        args << QStringLiteral("--header") << it.key() + QStringLiteral(": ") + it.value();
    args << url;
    QProcess curl;
    curl.setProcessChannelMode(QProcess::ForwardedChannels);
    QEventLoop loop;
    QObject::connect(&curl, &QProcess::finished, &loop, &QEventLoop::quit);
    const double cpuBefore = cpuSeconds(RUSAGE_CHILDREN);
    QElapsedTimer clock;
    clock.start();
    curl.start(QStringLiteral("curl"), args);
    if (!curl.waitForStarted())
        return false;
    loop.exec();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    run.cpuSeconds = cpuSeconds(RUSAGE_CHILDREN) - cpuBefore;
    if (curl.exitStatus() != QProcess::NormalExit || curl.exitCode() != 0 ||
        QFileInfo(path).size() != bytes)
        return false;
    run.mibPerSecond = double(bytes) / (1024.0 * 1024.0) / seconds;
    return true;
}

QByteArray loadAverage() {
    QFile load(QStringLiteral("/proc/loadavg"));
    return load.open(QIODevice::ReadOnly) ? load.readAll().trimmed() : QByteArray("?");
}

void printGaps(const char* what, const FrameClock::Gaps& g) {
    std::printf("  %-30s %zu frames, gap median %.1f ms, p95 %.1f ms, max %.1f ms, %zu over "
                "33 ms\n",
                what, g.frames, g.medianMs, g.p95Ms, g.maxMs, g.over33);
}

void pause(std::chrono::milliseconds time) {
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

// The downloads page while the controller runs one download of `url`.
int benchFrames(const QString& base, const QString& url) {
    FileDownloadManager manager(FileDownloadManager::appOptions(base));
    DirectFileDownloaderService downloader(manager,
                                           DirectFileDownloaderService::configuredWebOrigin());
    DownloadsRepository repository;
    DownloadsBloc bloc(repository, downloader, {}, nullptr);
    AppControllers::instance()->provide(QStringLiteral("downloadsBloc"), [&] { return &bloc; });

    // The clock outlives the window, whose render thread reports frames to it until the end.
    std::unique_ptr<FrameClock> clock;
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setColor(AppTheme::instance()->background());
    view.resize(420, 860);
    clock = std::make_unique<FrameClock>(view);
    QQmlComponent component(view.engine());
    component.setData(kPage, QUrl());
    QQuickItem* root = qobject_cast<QQuickItem*>(component.create());
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 5;
    }
    view.setContent(QUrl(), &component, root);
    view.show();
    if (!test::waitFor([&] { return bloc.status().isLoaded(); }, 30s))
        return 5;

    pause(1s);
    clock->restart();
    pause(std::chrono::milliseconds(kIdleMs));
    const FrameClock::Gaps idle = clock->gaps();

    int states = 0;
    QObject::connect(&bloc, &BlocBase::stateChanged, &bloc, [&] { ++states; });
    clock->restart();
    QElapsedTimer wall;
    wall.start();
    bloc.add(DownloadMovieRequested{300011, QStringLiteral("Bench Film"), std::nullopt,
                                    QStringLiteral("movie"), url, QStringLiteral("1080P"),
                                    std::nullopt, std::nullopt});
    const bool done = test::waitFor([&] { return bloc.items().size() == 1; },
                                    std::chrono::milliseconds(kDownloadTimeoutMs));
    const double seconds = double(wall.nsecsElapsed()) / 1e9;
    const FrameClock::Gaps running = clock->gaps();
    if (!done) {
        std::fprintf(stderr, "the page's download did not finish\n");
        return 6;
    }
    std::printf("\nThe downloads page (420x860) while the controller downloads the file:\n");
    printGaps("idle, no download:", idle);
    printGaps("while downloading:", running);
    std::printf("  %-30s %d states in %.1f s (%.1f per second)\n", "controller states:", states,
                seconds, states / seconds);
    for (const DownloadModel& item : bloc.items())
        QFile::remove(item.filePath);
    AppControllers::instance()->provide(QStringLiteral("downloadsBloc"), {});
    bloc.close();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    const std::optional<Settings> settings = parse(app.arguments());
    if (!settings) {
        std::fprintf(stderr, "usage: bench_downloads [--rounds N] [--mib SIZE]\n");
        return 64;
    }
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QLoggingCategory::setFilterRules(QStringLiteral("tavelo.*.debug=false\ntavelo.*.info=false"));
    AppTheme::instance()->updateThemeColors(true, QColor(QStringLiteral("#69F0AE")));
    Router::setRoutes(appRoutes());

    test::DemoBackend backend({.scenario = QStringLiteral("media_downloads")});
    test::IsolatedHome home;
    AppDirectory::init();
    backend.loadConfig();
    Boxes::init(home.path() + QStringLiteral("/boxes"));
    if (!post(backend.controlUrl() + QStringLiteral("/downloads"),
              {{QStringLiteral("sizeMb"), double(settings->mib)}})) {
        std::fprintf(stderr, "the backend refused the file size\n");
        return 2;
    }
    const qint64 bytes = settings->mib * 1024 * 1024;
    const QString url = backend.baseUrl(QStringLiteral("media")) +
                        QStringLiteral("/files/movie-300011/full-1080p.mp4");
    const QString caFile = AppConfig::get(QStringLiteral("EXTRA_CA_CERTS"));
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_downloads-XXXXXX"));
    // Only to read the fixed header map: curl sends exactly what the app sends.
    FileDownloadManager headerSource(FileDownloadManager::appOptions(dir.path()));
    const QMap<QString, QString> headers =
        DirectFileDownloaderService(headerSource,
                                    DirectFileDownloaderService::configuredWebOrigin())
            .headers();

    std::printf("File: %lld MiB over HTTPS on loopback, %s\nWritten to: %s\nTrusted CA: %s\n"
                "Load average at start: %s\n\n",
                settings->mib, qPrintable(url), qPrintable(dir.path()), qPrintable(caFile),
                loadAverage().constData());

    std::vector<double> oursRate, oursCpu, curlRate, curlCpu;
    for (int round = 1; round <= settings->rounds; ++round) {
        Run ours;
        const QString path = downloadOurs(dir.path(), url, ours, bytes);
        if (path.isEmpty()) {
            std::fprintf(stderr, "our download failed\n");
            return 3;
        }
        QFile::remove(path);
        Run curl;
        const QString curlPath = dir.filePath(QStringLiteral("curl.mp4"));
        if (!downloadCurl(curlPath, url, headers, caFile, curl, bytes)) {
            std::fprintf(stderr, "curl failed\n");
            return 4;
        }
        QFile::remove(curlPath);
        std::printf("Round %d: ours %7.1f MiB/s, CPU %5.2f s | curl %7.1f MiB/s, CPU %5.2f s\n",
                    round, ours.mibPerSecond, ours.cpuSeconds, curl.mibPerSecond, curl.cpuSeconds);
        std::fflush(stdout);
        oursRate.push_back(ours.mibPerSecond);
        oursCpu.push_back(ours.cpuSeconds);
        curlRate.push_back(curl.mibPerSecond);
        curlCpu.push_back(curl.cpuSeconds);
    }
    const double rateRatio = median(oursRate) / median(curlRate);
    const double cpuRatio = median(oursCpu) / median(curlCpu);
    std::printf("\nMedians of %d rounds:                    MiB/s   CPU s (user+sys)\n",
                settings->rounds);
    std::printf("  DirectFileDownloaderService        %8.1f %7.2f\n", median(oursRate),
                median(oursCpu));
    std::printf("  curl                               %8.1f %7.2f\n", median(curlRate),
                median(curlCpu));
    std::printf("  throughput ours / curl  %5.2f  (goal >= %.2f) %s\n", rateRatio, kThroughputGoal,
                rateRatio >= kThroughputGoal ? "met" : "MISSED");
    std::printf("  CPU ours / curl         %5.2f  (goal <= %.2f) %s\n", cpuRatio, kCpuGoal,
                cpuRatio <= kCpuGoal ? "met" : "MISSED");
    std::fflush(stdout);

    const int frames = benchFrames(dir.path(), url);
    std::printf("\nLoad average at the end: %s\n", loadAverage().constData());
    Boxes::closeAll();
    return frames;
}
