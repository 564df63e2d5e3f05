// Start-up of the real executable: failing steps stop it with a clear message and a non-zero
// exit before anything is stored; a good start draws the themed root frame.
#include "AppRunner.h"
#include "OwnDisplay.h"
#include "RunningApp.h"
#include "TestSupport.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace tavelo::test;

namespace {
// The dark theme's page background, which the root frame shows with the default settings.
const QColor kDarkBackground(0x04, 0x07, 0x05);

void expectStoppedBeforeTheStore(const AppRunner& app, const AppRunResult& run,
                                 const QString& message) {
    EXPECT_FALSE(run.timedOut);
    EXPECT_FALSE(run.crashed) << run.standardError.toStdString();
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.standardError.contains(message)) << run.standardError.toStdString();
    // No box (nor anything else) was written: start-up ended before the store was opened.
    EXPECT_EQ(filesUnder(app.dataHome()), QStringList());
}
} // namespace

TEST(Startup, MissingConfigurationStopsBeforeAnyBoxIsOpened) {
    AppRunner app;
    app.removeConfig();
    const AppRunResult run = app.run();
    expectStoppedBeforeTheStore(app, run, QStringLiteral(".env: file not found"));
}

TEST(Startup, EmptyConfigurationStopsBeforeAnyBoxIsOpened) {
    AppRunner app;
    app.writeConfig(" \n\n");
    const AppRunResult run = app.run();
    expectStoppedBeforeTheStore(app, run, QStringLiteral(".env: empty file"));
}

TEST(Startup, MissingDetectionLibraryStopsWithTheIsTvMessage) {
    // A copy of the program and its module without libkestrin.so beside them.
    QTemporaryDir dir;
    for (const char* name : {"tavelo_app", "libapp.so"}) {
        const QString from = binaryDir() + QLatin1Char('/') + QLatin1String(name);
        ASSERT_TRUE(QFile::copy(from, dir.filePath(QLatin1String(name)))) << name;
    }
    QFile::setPermissions(dir.filePath(QStringLiteral("tavelo_app")),
                          QFile::permissions(binaryDir() + QStringLiteral("/tavelo_app")));
    AppRunner app;
    app.setAppBinary(dir.filePath(QStringLiteral("tavelo_app")));
    app.setEnvironment(QStringLiteral("LD_LIBRARY_PATH"), QString());
    const AppRunResult run = app.run();
    expectStoppedBeforeTheStore(app, run,
                                QStringLiteral("Unable to resolve the native is_tv symbol: "));
    // The cause follows the fixed text.
    const qsizetype at = run.standardError.indexOf(QStringLiteral("is_tv symbol: "));
    ASSERT_GE(at, 0);
    EXPECT_TRUE(run.standardError.mid(at + 14, 40).contains(QStringLiteral("libkestrin")))
        << run.standardError.toStdString();
}

TEST(Startup, MissingVideoLibraryStopsWithTheBannerOnceTheFrameIsUp) {
    // libmpv is loaded after the first frame; when it cannot be, start-up fails all the same.
    AppRunner app;
    app.setEnvironment(QStringLiteral("TAVELO_MPV_LIBRARY"),
                       QStringLiteral("/nonexistent/libmpv.so.2"));
    const AppRunResult run = app.capture(20000, std::chrono::seconds(120));
    EXPECT_FALSE(run.timedOut);
    EXPECT_FALSE(run.crashed) << run.standardError.toStdString();
    EXPECT_EQ(run.exitCode, 1) << run.standardError.toStdString();
    for (const char* text : {"required native dependencies are missing", "Tavelo could not start",
                             "/nonexistent/libmpv.so.2"})
        EXPECT_TRUE(run.standardError.contains(QLatin1String(text)))
            << text << "\n"
            << run.standardError.toStdString();
}

namespace {
void expectThemedRootFrame(const AppRunResult& shot) {
    ASSERT_FALSE(shot.timedOut);
    ASSERT_EQ(shot.exitCode, 0) << shot.standardError.toStdString();
    ASSERT_FALSE(shot.screenshot.isNull()) << shot.standardError.toStdString();
    const QImage image = shot.screenshot.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(image.size(), QSize(1280, 720));
    // The top strip (the free middle of the title bar) shows the theme's page background, not
    // the transparent window or the style's own colour.
    const int w = image.width(), h = image.height();
    for (const QPoint p : {QPoint(w * 2 / 5, 2), QPoint(w / 2, 2), QPoint(w * 3 / 5, 36)}) {
        EXPECT_EQ(QColor(image.pixel(p)), kDarkBackground)
            << "at " << p.x() << "," << p.y() << ": "
            << QColor(image.pixel(p)).name().toStdString();
    }
    // And something is drawn on it.
    qsizetype other = 0;
    for (int y = 0; y < h; y += 4) {
        for (int x = 0; x < w; x += 4)
            other += QColor(image.pixel(x, y)) != kDarkBackground;
    }
    EXPECT_GT(other, 50) << "the frame is empty";
}
} // namespace

TEST(Startup, DesktopRootFrame) {
    AppRunner app;
    app.setTelevision(false);
    // A non-ASCII file name: the command line reaches the module as UTF-8, or no file appears.
    const AppRunResult shot =
        app.capture(1500, std::chrono::seconds(120), QStringLiteral("écran-τ-画面.png"));
    keepArtifact(shot.screenshot, QStringLiteral("root-desktop"));
    expectThemedRootFrame(shot);
}

TEST(Startup, TelevisionRootFrame) {
    AppRunner app;
    app.setTelevision(true);
    const AppRunResult shot = app.capture(1500);
    keepArtifact(shot.screenshot, QStringLiteral("root-television"));
    expectThemedRootFrame(shot);
}

TEST(Startup, MissingConfigurationShowsItsWindowAndExitsOne) {
    AppRunner app;
    app.removeConfig();
    app.setEnvironment(QStringLiteral("TAVELO_STARTUP_ERROR_WINDOW"), QStringLiteral("1"));
    // --capture saves the error window once drawn and closes it, as a user's click would.
    const AppRunResult shot = app.capture(0, std::chrono::seconds(120));
    keepArtifact(shot.screenshot, QStringLiteral("startup-error-window"));
    EXPECT_FALSE(shot.timedOut);
    EXPECT_FALSE(shot.crashed) << shot.standardError.toStdString();
    EXPECT_EQ(shot.exitCode, 1);
    EXPECT_TRUE(shot.standardError.contains(QStringLiteral(".env: file not found")))
        << shot.standardError.toStdString();
    // A small window of its own, not the app's 1280 × 720 frame, with text on it.
    ASSERT_FALSE(shot.screenshot.isNull()) << shot.standardError.toStdString();
    EXPECT_LT(shot.screenshot.width(), 1000);
    EXPECT_LT(shot.screenshot.height(), 600);
    const QImage image = shot.screenshot.convertToFormat(QImage::Format_RGB32);
    qsizetype light = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            light += qGray(image.pixel(x, y)) > 128;
    }
    EXPECT_GT(light, 200) << "no text in the error window";
}

TEST(Startup, SecondLaunchHandsOverToTheRunningAppAndExitsZero) {
    OwnDisplay display;
    ASSERT_FALSE(display.name().isEmpty());
    AppRunner home;
    home.setEnvironment(QStringLiteral("QT_LOGGING_RULES"),
                        QStringLiteral("tavelo.platform.SingleInstance.info=true"));
    RunningApp first(home, display.name(), {});
    QElapsedTimer waited;
    waited.start();
    while (!first.output().contains(QStringLiteral("Listening for later starts")) &&
           first.running() && waited.elapsed() < 90000)
        QThread::msleep(200);
    ASSERT_TRUE(first.running()) << first.output().toStdString();
    // Up and drawn before the second start.
    display.waitUntilStill(QRect(QPoint(0, 0), display.size()), 1500, 90000);

    const AppRunResult second = home.run({}, std::chrono::seconds(60));
    EXPECT_FALSE(second.timedOut);
    EXPECT_EQ(second.exitCode, 0) << second.standardError.toStdString();
    EXPECT_TRUE(second.standardError.contains(QStringLiteral("already running")))
        << second.standardError.toStdString();

    waited.restart();
    while (!first.output().contains(QStringLiteral("raising the window")) &&
           waited.elapsed() < 10000)
        QThread::msleep(100);
    EXPECT_TRUE(first.output().contains(QStringLiteral("raising the window")))
        << first.output().toStdString();
    EXPECT_TRUE(first.running());
    first.stop();
}
