// bench_video: how fast the player shows the first frame of a clip served over HTTP on loopback,
// and how much CPU it uses while playing, each beside the mpv command-line player on the same
// clip. Run under xvfb-run from an optimised build:
//     xvfb-run -a -s "-screen 0 1920x1080x24" build/<dir>/bin/bench_video [runs]
#include "../BenchSupport.h"
#include "ClipHttpServer.h"
#include "MediaFixtures.h"
#include "video/MpvBackend.h"
#include "video/MpvPlayer.h"
#include "video/MpvVideoItem.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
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

// The clip, the Qt window and mpv's own window all take this size, so each player draws the same
// number of pixels.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// The clip is made two seconds longer than this, so playback does not reach its end while CPU time
// is being measured.
constexpr int kPlaySeconds = 10;

// The starting values mark what was not measured: `wallMs` stays -1 when mpv fails or outlasts its
// time limit, and `framesShown` stays -1 when the output holds no status line.
struct ProcessRun {
    double wallMs = -1;
    double cpuSeconds = 0;
    int framesShown = -1; // from the status line, when asked for
};

// Runs mpv while this process keeps serving HTTP; the child's CPU time comes from its rusage.
ProcessRun runMpv(const QStringList& args) {
    QProcess mpv;
    // With both channels merged, one readAll() returns the status lines and the error messages,
    // whichever stream mpv wrote them to.
    mpv.setProcessChannelMode(QProcess::MergedChannels);
    // The system keeps one running total for all ended children, so a single run is the difference
    // between two readings. That holds as long as mpv processes run one after the other.
    const double childCpuBefore = cpuSeconds(RUSAGE_CHILDREN);
    QElapsedTimer clock;
    clock.start();
    // The same fixed choices as MpvPlayer's core, so both do the same work.
    const QStringList common{QStringLiteral("--no-config"), QStringLiteral("--ytdl=no"),
                             QStringLiteral("--load-scripts=no"), QStringLiteral("--gpu-sw=yes"),
                             QStringLiteral("--video-timing-offset=0")};
    mpv.start(QStringLiteral("mpv"), common + args);
    // On a timeout the run counts as failed, and the QProcess destructor kills the child that is
    // still running.
    const bool finished = spinUntil([&] { return mpv.state() == QProcess::NotRunning; }, 60000);
    ProcessRun run;
    if (finished && mpv.exitStatus() == QProcess::NormalExit && mpv.exitCode() == 0) {
        run.wallMs = double(clock.nsecsElapsed()) / 1e6;
        // A child enters RUSAGE_CHILDREN only once it has ended and been waited for, so this
        // reading has to come after the wait above.
        run.cpuSeconds = cpuSeconds(RUSAGE_CHILDREN) - childCpuBefore;
        // The last status line: "FRAMES <frame number reached> <dropped by the video output>".
        static const QRegularExpression status(QStringLiteral(R"(FRAMES (\d+) (\d+))"));
        auto matches = status.globalMatch(QString::fromUtf8(mpv.readAll()));
        // Each match overwrites the one before, which leaves the last status line. "FRAMES 298 12"
        // gives 286 frames shown.
        while (matches.hasNext()) {
            const auto match = matches.next();
            run.framesShown = match.captured(1).toInt() - match.captured(2).toInt();
        }
    } else {
        std::fprintf(stderr, "mpv %s failed: %s\n", qPrintable(args.join(QLatin1Char(' '))),
                     mpv.readAll().constData());
    }
    return run;
}

// A window with a player and the item that draws it, built afresh for each measurement. The item
// is a plain pointer because the window's tree deletes it.
struct Stage {
    std::unique_ptr<QQuickWindow> window = std::make_unique<QQuickWindow>();
    std::unique_ptr<MpvPlayer> player;
    MpvVideoItem* item = nullptr;

    Stage() {
        window->resize(kWidth, kHeight);
        // Software decoding and null audio match the options given to the mpv runs, so the figures
        // compare like with like.
        player = std::make_unique<MpvPlayer>(
            MpvOptions{.hwdec = QStringLiteral("no"), .audioOutput = QStringLiteral("null")});
        item = new MpvVideoItem(window->contentItem()); // owned by the window's item tree
        item->setSize(window->size());
        item->setPlayer(player.get());
        window->show();
    }
    // The player is destroyed while the window and its item still exist; the item then goes with
    // the window.
    ~Stage() {
        player.reset();
        window.reset();
    }
};

} // namespace

int main(int argc, char** argv) {
    // Qt Quick needs the graphics API chosen before the first window is created.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    MpvBackend::ensureInitialized();
    // Without an argument there are seven runs. Text that is not a number reads as 0 and is raised
    // to one run, so the medians below have at least one sample.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;

    QTemporaryDir dir;
    std::printf("Making a %d s %dx%d 30 fps H.264 clip...\n", kPlaySeconds + 2, kWidth, kHeight);
    const QString clip = test::makePatternClip(dir.path(), kPlaySeconds + 2, kWidth, kHeight);
    test::ClipHttpServer server(dir.path());
    if (!server.start())
        return 1;
    const QString url = server.url(QStringLiteral("pattern.mkv")).toString();

    // 1. open() to the first frame drawn in the window, over HTTP on loopback.
    std::vector<double> startMs, firstFrameMs;
    for (int i = 0; i < runs; ++i) {
        // The clock starts before the Stage is built, so the first figure includes creating the
        // window and the player.
        QElapsedTimer clock;
        clock.start();
        Stage stage;
        if (!spinUntil([&] { return stage.player->isReady(); }, 20000))
            return 2;
        startMs.push_back(double(clock.nsecsElapsed()) / 1e6);
        // The item may have counted frames before the clip is opened, so the first frame of the
        // clip is the first one above this number.
        const int framesBefore = stage.item->renderedFrames();
        clock.restart();
        stage.player->open(QUrl(url));
        if (!spinUntil([&] { return stage.item->renderedFrames() > framesBefore; }, 20000))
            return 3;
        firstFrameMs.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::vector<double> mpvNullMs, mpvGpuMs, mpvStartupMs;
    // The three kinds of run alternate, so a busy spell of the machine falls on all of them rather
    // than on one. The run without a clip shows how much of the other two is process start-up.
    for (int i = 0; i < runs; ++i) {
        mpvStartupMs.push_back(runMpv({QStringLiteral("--idle=no")}).wallMs);
        mpvNullMs.push_back(runMpv({QStringLiteral("--vo=null"), QStringLiteral("--ao=null"),
                                    QStringLiteral("--frames=1"), url})
                                .wallMs);
        mpvGpuMs.push_back(
            runMpv({QStringLiteral("--vo=gpu"), QStringLiteral("--ao=null"),
                    QStringLiteral("--hwdec=no"), QStringLiteral("--frames=1"),
                    QStringLiteral("--geometry=%1x%2").arg(kWidth).arg(kHeight), url})
                .wallMs);
    }
    std::printf("\nFirst frame, %d runs, median (ms):\n", runs);
    std::printf("  MpvPlayer + MpvVideoItem: new player to ready surface   %8.1f\n",
                median(startMs));
    std::printf("  MpvPlayer + MpvVideoItem: open() to first frame drawn   %8.1f\n",
                median(firstFrameMs));
    std::printf("  mpv --vo=null --frames=1 (whole process)                %8.1f\n",
                median(mpvNullMs));
    std::printf("  mpv --vo=gpu --frames=1 (whole process, own window)     %8.1f\n",
                median(mpvGpuMs));
    std::printf("  mpv with nothing to play (process start-up alone)       %8.1f\n",
                median(mpvStartupMs));

    // 2. CPU while playing 10 s of the clip from the local file at 1280x720.
    double ourCpu = 0;
    int ourFrames = 0;
    {
        Stage stage;
        spinUntil([&] { return stage.player->isReady(); }, 20000);
        stage.player->open(QUrl::fromLocalFile(clip));
        // Waiting for the first frame keeps loading and start-up out of the CPU figure.
        spinUntil([&] { return stage.item->renderedFrames() > 0; }, 20000);
        const int framesBefore = stage.item->renderedFrames();
        // RUSAGE_SELF covers all threads of this process, so decoding and rendering count wherever
        // they run.
        const double before = cpuSeconds(RUSAGE_SELF);
        QElapsedTimer clock;
        clock.start();
        // The condition is never true, so this lasts the full ten seconds while events go on being
        // handled.
        spinUntil([] { return false; }, kPlaySeconds * 1000);
        // CPU seconds over wall seconds gives cores: 6 s of CPU in 10 s is 0.60.
        ourCpu = (cpuSeconds(RUSAGE_SELF) - before) / (double(clock.elapsed()) / 1000);
        ourFrames = stage.item->renderedFrames() - framesBefore;
    }
    const QString length = QStringLiteral("--length=%1").arg(kPlaySeconds);
    // QProcess starts mpv without a shell, so the ${...} parts reach mpv as written and mpv fills
    // them in.
    const QString status =
        QStringLiteral("--term-status-msg=FRAMES ${estimated-frame-number} ${vo-drop-frame-count}");
    // Both mpv figures cover the whole process, start-up included, whereas the figure above begins
    // at the first frame.
    const ProcessRun mpvGpu = runMpv(
        {QStringLiteral("--vo=gpu"), QStringLiteral("--ao=null"), QStringLiteral("--hwdec=no"),
         length, status, QStringLiteral("--geometry=%1x%2").arg(kWidth).arg(kHeight), clip});
    const ProcessRun mpvNull = runMpv({QStringLiteral("--vo=null"), QStringLiteral("--ao=null"),
                                       QStringLiteral("--hwdec=no"), length, clip});
    std::printf("\nCPU while playing %d s of 30 fps video at %dx%d (1.00 = one core; software "
                "OpenGL drops frames it cannot draw in time):\n",
                kPlaySeconds, kWidth, kHeight);
    // Cores are turned back into milliseconds per frame: 0.60 over 10 s is 6 000 ms, and with 300
    // frames that is 20 ms each. Without frames it prints 0 instead of dividing by zero.
    std::printf("  MpvPlayer + MpvVideoItem (Qt Quick window)   %5.2f  %4d frames shown, %5.1f ms "
                "CPU each\n",
                ourCpu, ourFrames, ourFrames > 0 ? ourCpu * kPlaySeconds * 1000 / ourFrames : 0.0);
    std::printf("  mpv --vo=gpu (own window)                    %5.2f  %4d frames shown, %5.1f ms "
                "CPU each\n",
                mpvGpu.cpuSeconds / (mpvGpu.wallMs / 1000), mpvGpu.framesShown,
                mpvGpu.framesShown > 0 ? mpvGpu.cpuSeconds * 1000 / mpvGpu.framesShown : 0.0);
    std::printf("  mpv --vo=null (decoding only)                %5.2f\n",
                mpvNull.cpuSeconds / (mpvNull.wallMs / 1000));
    return 0;
}
