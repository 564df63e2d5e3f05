// bench_moviebox_player: the MovieBox player page from its opening to the first video frame on
// screen, and its CPU use while playing, each beside the mpv command-line player opening the same
// address with the same request headers and the same trusted authorities.
//
//     xvfb-run -a -s "-screen 0 1920x1080x24" build/<dir>/bin/bench_moviebox_player
//         [--runs N] [--url URL --header "Name: value"... --config app.env]
//
// Without --url a clip is made here and served over plain HTTP on loopback. With --config the
// app's configuration is loaded, so the page's player trusts its EXTRA_CA_CERTS as the app does,
// and mpv is handed the same file with --tls-ca-file; both verify the peer.
// tests/bench/moviebox_player/run-https.sh runs it against a clip of the demo backend.
//
// What is timed:
//   page     the real MovieBoxPlayerScreen page made from QML in a shown window (controller,
//            libmpv player, video item, overlay, drawer), a ready stream handed to it, until the
//            first swap of the window after libmpv drew a video frame.
//   mpv      from mpv's own clock start (its log time, begun in main) to its log line "first
//            video frame after restart shown", which it writes after presenting that frame; also
//            from spawning the process to that line, and the whole process with --frames=1.
// CPU while playing: both sampled over the same 10 s of the clip (from 4 s after the first frame,
// when the page's controls have hidden themselves), all threads of each process.
#include "../BenchSupport.h"
#include "ClipHttpServer.h"
#include "MediaFixtures.h"
#include "config/AppConfig.h"
#include "moviebox_player/presentation/MovieBoxPlayerScreenController.h"
#include "video/MpvBackend.h"
#include "video/MpvVideoItem.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <unistd.h>

using namespace tavelo;

namespace {

using bench::cpuSeconds;
using bench::median;
using bench::percentile;

using bench::waitUntil;

void wait(int ms) {
    bench::pause(ms);
}

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSettleSeconds = 4;
constexpr int kPlaySeconds = 10;

struct Settings {
    int runs = 7;
    QString url;
    QMap<QString, QString> headers;
    QString caFile; // EXTRA_CA_CERTS of the loaded configuration
};

std::optional<Settings> parse(const QStringList& args) {
    Settings settings;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        const QString value = args.value(i + 1);
        if (arg == QLatin1String("--runs")) {
            settings.runs = std::max(1, value.toInt());
        } else if (arg == QLatin1String("--url")) {
            settings.url = value;
        } else if (arg == QLatin1String("--header")) {
            const qsizetype colon = value.indexOf(QLatin1Char(':'));
            if (colon <= 0)
                return std::nullopt;
            settings.headers.insert(value.left(colon).trimmed(), value.mid(colon + 1).trimmed());
        } else if (arg == QLatin1String("--config")) {
            AppConfig::load(value);
            settings.caFile = AppConfig::get(QStringLiteral("EXTRA_CA_CERTS"));
        } else {
            return std::nullopt;
        }
        ++i;
    }
    return settings;
}

QString headerOption(const QMap<QString, QString>& headers) {
    QStringList fields;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        fields << it.key() + QStringLiteral(": ") +
                      QString(it.value()).replace(QLatin1Char(','), QStringLiteral("\\,"));
    return QStringLiteral("--http-header-fields=") + fields.join(QLatin1Char(','));
}

// /proc/<pid>/stat's user plus system time, in seconds.
double processCpuSeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // After the name: state is field 3, utime 14 and stime 15.
    return double(fields.value(11).toLongLong() + fields.value(12).toLongLong()) /
           double(sysconf(_SC_CLK_TCK));
}

// One mpv process showing the stream; reads its log as it comes.
class MpvRun {
public:
    MpvRun(const Settings& settings, const QStringList& extra) {
        QStringList args{QStringLiteral("--no-config"),
                         QStringLiteral("--ytdl=no"),
                         QStringLiteral("--load-scripts=no"),
                         QStringLiteral("--gpu-sw=yes"),
                         QStringLiteral("--vo=gpu"),
                         QStringLiteral("--video-timing-offset=0"),
                         QStringLiteral("--ao=null"),
                         QStringLiteral("--hwdec=no"),
                         QStringLiteral("--geometry=%1x%2").arg(kWidth).arg(kHeight),
                         QStringLiteral("--msg-time"),
                         QStringLiteral("--msg-level=all=warn,cplayer=v"),
                         QStringLiteral("--tls-verify=yes")};
        if (!settings.headers.isEmpty())
            args << headerOption(settings.headers);
        if (!settings.caFile.isEmpty())
            args << QStringLiteral("--tls-ca-file=") + settings.caFile;
        args << extra << settings.url;
        process_.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&process_, &QProcess::readyRead, [this] { readLog(); });
        clock_.start();
        process_.start(QStringLiteral("mpv"), args);
    }
    ~MpvRun() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    bool waitForFirstFrame() {
        return waitUntil([&] { return spawnToFrameMs_ >= 0 || !running(); }, 60000) &&
               spawnToFrameMs_ >= 0;
    }
    bool waitForExit() {
        if (!waitUntil([&] { return !running(); }, 120000))
            return false;
        processMs_ = double(clock_.nsecsElapsed()) / 1e6;
        return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    qint64 pid() const { return process_.processId(); }
    double ownClockToFrameMs() const { return ownClockToFrameMs_; }
    double spawnToFrameMs() const { return spawnToFrameMs_; }
    double processMs() const { return processMs_; }
    QByteArray log() const { return log_; }

private:
    void readLog() {
        log_ += process_.readAll();
        static const QRegularExpression shown(QStringLiteral(
            R"(\[\s*([0-9.]+)\]\s*\[cplayer\] first video frame after restart shown)"));
        if (spawnToFrameMs_ >= 0)
            return;
        const auto match = shown.match(QString::fromUtf8(log_));
        if (match.hasMatch()) {
            spawnToFrameMs_ = double(clock_.nsecsElapsed()) / 1e6;
            ownClockToFrameMs_ = match.captured(1).toDouble() * 1000;
        }
    }

    QProcess process_;
    QElapsedTimer clock_;
    QByteArray log_;
    double ownClockToFrameMs_ = -1;
    double spawnToFrameMs_ = -1;
    double processMs_ = -1;
};

// One opening of the page: MovieBoxPlayerScreen made from QML in the app's window, which is
// already shown (as when the route opens in the running app).
class Page {
public:
    Page(QQmlEngine& engine, QQuickWindow& window) {
        clock_.start();
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Tavelo\nMovieBoxPlayerScreen { route: null }\n",
                          QUrl::fromLocalFile(QDir::current().filePath(
                              QStringLiteral("BenchMovieBoxPlayerPage.qml"))));
        root_.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!root_) {
            std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
            return;
        }
        root_->setParentItem(window.contentItem());
        root_->setSize(window.size());
        controller_ = root_->property("screen").value<MovieBoxPlayerScreenController*>();
        video_ = root_->property("video").value<MpvVideoItem*>();
        if (!valid())
            return;
        // Heard on this thread, after the renderer's news of the frame it drew for that swap. The
        // swap is announced on the render thread, so a call may still be queued when the page
        // ends: it is queued to receiver_, whose end drops it.
        QObject::connect(&window, &QQuickWindow::frameSwapped, &receiver_, [this] {
            ++swaps_;
            if (video_->renderedFrames() > 0 && shownMs_ < 0)
                shownMs_ = elapsedMs();
        });
        QObject::connect(video_, &MpvVideoItem::frameRendered, &receiver_, [this] {
            if (drawnMs_ < 0)
                drawnMs_ = elapsedMs();
        });
        QObject::connect(video_, &MpvVideoItem::readyChanged, &receiver_, [this] {
            if (video_->isReady() && surfaceMs_ < 0)
                surfaceMs_ = elapsedMs();
        });
        QObject::connect(controller_->player(), &Player::fileLoaded, &receiver_, [this] {
            if (playingMs_ < 0)
                playingMs_ = elapsedMs();
        });
    }
    bool valid() const { return controller_ && video_ && controller_->player(); }

    void play(const Settings& settings) {
        MovieBoxPlayerReady ready;
        ready.url = settings.url;
        ready.headers = settings.headers;
        ready.title = QStringLiteral("Bench");
        ready.mediaId = 1;
        const MovieBoxSource stream{settings.url, QStringLiteral("720P"), QStringLiteral("mp4"),
                                    QStringLiteral("MovieBox"), settings.headers};
        ready.sources = {stream};
        ready.currentSource = stream;
        controller_->applyReady(ready);
    }
    bool waitForFirstFrame() {
        return waitUntil([&] { return shownMs_ >= 0; }, 30000);
    }
    int swaps() const { return swaps_; }
    int videoFrames() const { return video_->renderedFrames(); }
    // From the page's creation: its video surface made, the media playing, the first frame
    // drawn by libmpv into the item and that frame on screen.
    double surfaceMs() const { return surfaceMs_; }
    double playingMs() const { return playingMs_; }
    double drawnMs() const { return drawnMs_; }
    double shownMs() const { return shownMs_; }

private:
    double elapsedMs() const { return double(clock_.nsecsElapsed()) / 1e6; }

    QElapsedTimer clock_;
    std::unique_ptr<QQuickItem> root_;
    MovieBoxPlayerScreenController* controller_ = nullptr;
    MpvVideoItem* video_ = nullptr;
    int swaps_ = 0;
    double surfaceMs_ = -1;
    double playingMs_ = -1;
    double drawnMs_ = -1;
    double shownMs_ = -1;
    QObject receiver_; // last: goes first, with any call still queued to it
};

void printTimes(const char* label, const std::vector<double>& values) {
    std::printf("  %-58s %8.1f %8.1f\n", label, median(values), percentile(values, 0.9));
}

} // namespace

int main(int argc, char** argv) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    std::optional<Settings> parsed = parse(app.arguments());
    if (!parsed) {
        std::fprintf(stderr, "usage: bench_moviebox_player [--runs N] [--url URL] "
                             "[--header 'Name: value']... [--config app.env]\n");
        return 64;
    }
    Settings settings = *parsed;
    MpvBackend::ensureInitialized();
    MpvBackend::setDefaultOptions(
        MpvOptions{.hwdec = QStringLiteral("no"), .audioOutput = QStringLiteral("null")});

    QTemporaryDir dir;
    std::unique_ptr<test::ClipHttpServer> server;
    if (settings.url.isEmpty()) {
        std::printf("Making a 20 s %dx%d 30 fps H.264 clip...\n", kWidth, kHeight);
        test::makePatternClip(dir.path(), 20, kWidth, kHeight);
        server = std::make_unique<test::ClipHttpServer>(dir.path());
        if (!server->start())
            return 1;
        settings.url = server->url(QStringLiteral("pattern.mkv")).toString();
        settings.headers = {{QStringLiteral("Referer"), QStringLiteral("https://media.test/")}};
    }
    std::printf(
        "Stream: %s\nHeaders: %s\nTrusted CA file: %s\nLoad average: %s\n",
        qPrintable(settings.url), qPrintable(QStringList(settings.headers.keys()).join(", ")),
        settings.caFile.isEmpty() ? "system store" : qPrintable(settings.caFile),
        [] {
            QFile load(QStringLiteral("/proc/loadavg"));
            return load.open(QIODevice::ReadOnly) ? load.readAll().trimmed() : QByteArray("?");
        }()
            .constData());

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(TAVELO_QML_IMPORT_DIR));

    // The app's window, shown and drawn once before any page opens in it.
    QQuickWindow window;
    window.resize(kWidth, kHeight);
    window.setColor(Qt::black);
    int swaps = 0;
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] { ++swaps; });
    window.show();
    if (!waitUntil([&] { return swaps > 0; }, 10000))
        return 2;

    // 1. Opening to the first frame, the two players taking turns.
    std::vector<double> pageMs, surfaceMs, playingMs, drawnMs, mpvOwnMs, mpvSpawnMs, mpvProcessMs;
    for (int i = 0; i < settings.runs; ++i) {
        {
            Page page(engine, window);
            if (!page.valid())
                return 2;
            page.play(settings);
            if (!page.waitForFirstFrame()) {
                std::fprintf(stderr, "the page showed no frame\n");
                return 3;
            }
            pageMs.push_back(page.shownMs());
            surfaceMs.push_back(page.surfaceMs());
            playingMs.push_back(page.playingMs());
            drawnMs.push_back(page.drawnMs());
        }
        MpvRun mpv(settings, {QStringLiteral("--frames=1")});
        if (!mpv.waitForFirstFrame() || !mpv.waitForExit()) {
            std::fprintf(stderr, "mpv failed:\n%s\n", mpv.log().constData());
            return 4;
        }
        mpvOwnMs.push_back(mpv.ownClockToFrameMs());
        mpvSpawnMs.push_back(mpv.spawnToFrameMs());
        mpvProcessMs.push_back(mpv.processMs());
        std::printf(
            "run %2d: page %6.1f ms (surface %.1f, playing %.1f, drawn %.1f); mpv %.1f ms\n", i + 1,
            pageMs.back(), surfaceMs.back(), playingMs.back(), drawnMs.back(), mpvOwnMs.back());
        std::fflush(stdout);
    }
    std::printf("\nOpening to the first frame shown, %d runs (ms):%26s %8s\n", settings.runs,
                "median", "p90");
    printTimes("MovieBox player page (QML page, libmpv, overlay)", pageMs);
    printTimes("  of which: its video surface made", surfaceMs);
    printTimes("            the media playing (libmpv's playback start)", playingMs);
    printTimes("            its first frame drawn into the item", drawnMs);
    printTimes("mpv, from its own clock start (log time)", mpvOwnMs);
    printTimes("mpv, from spawning the process", mpvSpawnMs);
    printTimes("mpv --frames=1, whole process", mpvProcessMs);
    const double ownMedian = median(mpvOwnMs);
    std::printf("  %-58s %8.2f\n", "ratio page / mpv (own clock)",
                ownMedian > 0 ? median(pageMs) / ownMedian : 0.0);

    // 2. CPU over the same stretch of the clip.
    const auto rate = [](double cpu, double wallMs) { return cpu / (wallMs / 1000); };
    double pageCpu = 0;
    double pageSwapRate = 0;
    double pageFrameRate = 0;
    {
        Page page(engine, window);
        page.play(settings);
        if (!page.waitForFirstFrame())
            return 3;
        wait(kSettleSeconds * 1000);
        const double before = cpuSeconds(RUSAGE_SELF);
        const int swaps = page.swaps();
        const int frames = page.videoFrames();
        QElapsedTimer clock;
        clock.start();
        wait(kPlaySeconds * 1000);
        const double wallMs = double(clock.nsecsElapsed()) / 1e6;
        pageCpu = rate(cpuSeconds(RUSAGE_SELF) - before, wallMs);
        pageSwapRate = (page.swaps() - swaps) / (wallMs / 1000);
        pageFrameRate = (page.videoFrames() - frames) / (wallMs / 1000);
    }
    double mpvCpu = 0;
    {
        MpvRun mpv(settings, {});
        if (!mpv.waitForFirstFrame())
            return 4;
        wait(kSettleSeconds * 1000);
        const double before = processCpuSeconds(mpv.pid());
        QElapsedTimer clock;
        clock.start();
        wait(kPlaySeconds * 1000);
        mpvCpu = rate(processCpuSeconds(mpv.pid()) - before, double(clock.nsecsElapsed()) / 1e6);
    }
    std::printf("\nCPU while playing, %d s from %d s after the first frame, %dx%d window "
                "(1.00 = one core):\n",
                kPlaySeconds, kSettleSeconds, kWidth, kHeight);
    std::printf("  MovieBox player page   %5.2f   (window %.1f frames/s, video %.1f frames/s)\n",
                pageCpu, pageSwapRate, pageFrameRate);
    std::printf("  mpv --vo=gpu           %5.2f\n", mpvCpu);
    return 0;
}
