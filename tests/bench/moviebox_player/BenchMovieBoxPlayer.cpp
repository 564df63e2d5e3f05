// bench_moviebox_player: the MovieBox player screen's road from a ready stream to the first frame
// drawn (a new screen controller, its libmpv player and video item, the stream opened with its
// request headers), and its CPU use while playing with the controls' position mirror running, each
// beside the mpv command-line player opening the same address with the same headers.
//     xvfb-run -a -s "-screen 0 1920x1080x24" build/<dir>/bin/bench_moviebox_player [runs] [url]
// Without a url the clip is made here and served over HTTP on loopback; with one (for example a
// demo backend clip over HTTPS) it is fetched from there, and TAVELO_BENCH_CA names the CA file
// mpv should trust.
#include "../BenchSupport.h"
#include "ClipHttpServer.h"
#include "MediaFixtures.h"
#include "MovieBoxPlayerScreenController.h"
#include "MpvBackend.h"
#include "MpvVideoItem.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sys/resource.h>

using namespace tavelo;

namespace {

using bench::cpuSeconds;
using bench::median;
using bench::spinUntil;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kPlaySeconds = 10;
const QMap<QString, QString> kHeaders{
    {QStringLiteral("Referer"), QStringLiteral("https://media.test/")},
    {QStringLiteral("X-Stream-Token"), QStringLiteral("bench")}};

QString headerOption() {
    QStringList fields;
    for (auto it = kHeaders.cbegin(); it != kHeaders.cend(); ++it)
        fields << it.key() + QStringLiteral(": ") + it.value();
    return QStringLiteral("--http-header-fields=") + fields.join(QLatin1Char(','));
}

struct MpvRun {
    double wallMs = -1;
    double cpuSeconds = 0;
};

MpvRun runMpv(QStringList args) {
    QProcess mpv;
    mpv.setProcessChannelMode(QProcess::MergedChannels);
    args = QStringList{QStringLiteral("--no-config"),
                       QStringLiteral("--ytdl=no"),
                       QStringLiteral("--load-scripts=no"),
                       QStringLiteral("--gpu-sw=yes"),
                       QStringLiteral("--video-timing-offset=0"),
                       QStringLiteral("--ao=null"),
                       QStringLiteral("--hwdec=no"),
                       headerOption()} +
           args;
    const QString ca = qEnvironmentVariable("TAVELO_BENCH_CA");
    if (!ca.isEmpty())
        args << QStringLiteral("--tls-ca-file=") + ca << QStringLiteral("--tls-verify=yes");
    const double before = cpuSeconds(RUSAGE_CHILDREN);
    QElapsedTimer clock;
    clock.start();
    mpv.start(QStringLiteral("mpv"), args);
    MpvRun run;
    if (spinUntil([&] { return mpv.state() == QProcess::NotRunning; }, 60000) &&
        mpv.exitStatus() == QProcess::NormalExit && mpv.exitCode() == 0) {
        run.wallMs = double(clock.nsecsElapsed()) / 1e6;
        run.cpuSeconds = cpuSeconds(RUSAGE_CHILDREN) - before;
    } else {
        std::fprintf(stderr, "mpv failed: %s\n", mpv.readAll().constData());
    }
    return run;
}

// One opening of the screen: the controller with its player and the video item in a window.
struct Screen {
    std::unique_ptr<QQuickWindow> window = std::make_unique<QQuickWindow>();
    std::unique_ptr<MovieBoxPlayerScreenController> controller;
    MpvVideoItem* item = nullptr;

    Screen() {
        window->resize(kWidth, kHeight);
        controller = std::make_unique<MovieBoxPlayerScreenController>();
        controller->setArgs({{QStringLiteral("mediaId"), 1},
                             {QStringLiteral("mediaType"), QStringLiteral("movie")},
                             {QStringLiteral("title"), QStringLiteral("Bench")}});
        controller->start();
        item = new MpvVideoItem(window->contentItem());
        item->setSize(window->size());
        item->setPlayer(controller->player());
        window->show();
    }
    ~Screen() {
        controller.reset();
        window.reset();
    }
    void play(const QString& url) {
        MovieBoxPlayerScreenController::Ready ready;
        ready.url = url;
        ready.headers = kHeaders;
        ready.title = QStringLiteral("Bench");
        ready.mediaId = 1;
        MovieBoxPlayerScreenController::Stream stream{
            url, QStringLiteral("1080P"), QStringLiteral("mp4"), QStringLiteral("Bench"), kHeaders};
        ready.sources = {stream};
        ready.currentSource = stream;
        controller->applyReady(ready);
    }
};

} // namespace

int main(int argc, char** argv) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    MpvBackend::ensureInitialized();
    MpvBackend::setDefaultOptions(
        MpvOptions{.hwdec = QStringLiteral("no"), .audioOutput = QStringLiteral("null")});
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;

    QTemporaryDir dir;
    std::unique_ptr<test::ClipHttpServer> server;
    QString url = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (url.isEmpty()) {
        std::printf("Making a %d s %dx%d 30 fps H.264 clip...\n", kPlaySeconds + 2, kWidth,
                    kHeight);
        test::makePatternClip(dir.path(), kPlaySeconds + 2, kWidth, kHeight);
        server = std::make_unique<test::ClipHttpServer>(dir.path());
        if (!server->start())
            return 1;
        url = server->url(QStringLiteral("pattern.mkv")).toString();
    }
    std::printf("Stream: %s\n", qPrintable(url));

    // 1. The screen opening (controller, player, surface) and the stream to its first frame.
    std::vector<double> firstFrameMs;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        Screen screen;
        screen.play(url);
        if (!spinUntil([&] { return screen.item->renderedFrames() > 0; }, 30000)) {
            std::fprintf(stderr, "no frame\n");
            return 2;
        }
        firstFrameMs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::vector<double> mpvMs;
    for (int i = 0; i < runs; ++i)
        mpvMs.push_back(runMpv({QStringLiteral("--vo=gpu"), QStringLiteral("--frames=1"),
                                QStringLiteral("--geometry=%1x%2").arg(kWidth).arg(kHeight), url})
                            .wallMs);
    const double ours = median(firstFrameMs);
    const double theirs = median(mpvMs);
    std::printf("\nScreen opened to first frame, %d runs, median (ms):\n", runs);
    std::printf("  MovieBox player screen (controller + libmpv + video item)  %8.1f\n", ours);
    std::printf("  mpv --vo=gpu --frames=1, same headers (whole process)     %8.1f\n", theirs);
    std::printf("  ratio                                                      %8.2f\n",
                theirs > 0 ? ours / theirs : 0.0);

    // 2. CPU while playing, with the screen following the position.
    double ourCpu = 0;
    {
        Screen screen;
        screen.play(url);
        spinUntil([&] { return screen.item->renderedFrames() > 0; }, 30000);
        const double before = cpuSeconds(RUSAGE_SELF);
        QElapsedTimer clock;
        clock.start();
        spinUntil([] { return false; }, kPlaySeconds * 1000);
        ourCpu = (cpuSeconds(RUSAGE_SELF) - before) / (double(clock.elapsed()) / 1000);
    }
    const MpvRun mpvPlay =
        runMpv({QStringLiteral("--vo=gpu"), QStringLiteral("--length=%1").arg(kPlaySeconds),
                QStringLiteral("--geometry=%1x%2").arg(kWidth).arg(kHeight), url});
    std::printf("\nCPU while playing %d s at %dx%d (1.00 = one core):\n", kPlaySeconds, kWidth,
                kHeight);
    std::printf("  MovieBox player screen   %5.2f\n", ourCpu);
    std::printf("  mpv --vo=gpu             %5.2f\n",
                mpvPlay.wallMs > 0 ? mpvPlay.cpuSeconds / (mpvPlay.wallMs / 1000) : 0.0);
    return 0;
}
