// The parts every player screen shares: the controls' one hide timer, what the player turns on
// about the window (undone exactly when it goes), the count to the next episode and the playback
// session that follows the player.
#include "platform/WindowManager.h"
#include "support/FakePlayer.h"
#include "support/FakePlayerFactory.h"
#include "video/ControlsVisibility.h"
#include "video/NextEpisodeCountdown.h"
#include "video/PlaybackSession.h"
#include "video/PlayerWindowMode.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavelo;

TEST(ControlsVisibilityTest, HideAfterASpellUnlessHeldAndShowOnActivity) {
    ControlsVisibility controls;
    controls.setHideAfterMs(30);
    QSignalSpy changes(&controls, &ControlsVisibility::visibleChanged);
    controls.poke();
    EXPECT_TRUE(controls.isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controls.isVisible(); }, 1000));

    // Held (paused, a menu open): shown and staying.
    controls.setHeld(true);
    controls.poke();
    QTest::qWait(90);
    EXPECT_TRUE(controls.isVisible());
    // Released: the spell starts again.
    controls.setHeld(false);
    EXPECT_TRUE(controls.isCounting());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !controls.isVisible(); }, 1000));

    // A tap shows hidden controls and hides shown ones at once.
    controls.toggle();
    EXPECT_TRUE(controls.isVisible());
    controls.toggle();
    EXPECT_FALSE(controls.isVisible());
    EXPECT_FALSE(controls.isCounting());
    EXPECT_EQ(changes.count(), 5);
}

TEST(PlayerWindowModeTest, LeavingUndoesOnlyWhatThePlayerTurnedOn) {
    QQuickWindow window;
    window.resize(640, 360);
    window.show();
    WindowManager* manager = WindowManager::instance();
    manager->attach(&window);

    // The viewer had the app full screen before the player opened: it stays so.
    manager->setFullScreen(true);
    {
        PlayerWindowMode mode;
        mode.enter(false);
        EXPECT_TRUE(mode.isFullScreen());
        mode.leave();
        EXPECT_TRUE(manager->isFullScreen());
    }
    manager->setFullScreen(false);

    // Full screen asked for in the player ends with it, however the page goes.
    {
        PlayerWindowMode mode;
        mode.enter(false);
        mode.toggleFullScreen();
        EXPECT_TRUE(manager->isFullScreen());
    }
    EXPECT_FALSE(manager->isFullScreen());

    // Turned off again by the viewer: nothing to undo.
    {
        PlayerWindowMode mode;
        mode.enter(false);
        mode.toggleFullScreen();
        mode.toggleFullScreen();
        manager->setFullScreen(true); // the viewer's own choice, outside the player
    }
    EXPECT_TRUE(manager->isFullScreen());
    manager->setFullScreen(false);
}

TEST(NextEpisodeCountdownTest, StartsInTheLastTenSecondsAndASeekBackCancelsItForTheStream) {
    NextEpisodeCountdown countdown;
    const struct {
        const char* name;
        qint64 positionMs;
        bool hasNext;
        bool active;
    } steps[] = {
        {"eleven seconds left", 589'000, true, false},
        {"ten seconds left", 590'000, true, true},
        {"seek back out of the window", 500'000, true, false},
        {"back in the window: cancelled for this stream", 595'000, true, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        countdown.follow(step.positionMs, 600'000, step.hasNext);
        EXPECT_EQ(countdown.isActive(), step.active);
    }
    countdown.reset(); // a new stream
    countdown.follow(595'000, 600'000, false);
    EXPECT_FALSE(countdown.isActive()) << "no next episode";
    countdown.follow(595'000, 600'000, true);
    EXPECT_TRUE(countdown.isActive());
    countdown.follow(600'000, 600'000, true);
    EXPECT_TRUE(countdown.isActive()) << "the end itself changes nothing";
}

TEST(NextEpisodeCountdownTest, CountsDownToDueAndTheGateNeverKeepsTheViewerBack) {
    NextEpisodeCountdown countdown;
    countdown.setTickMs(1);
    QList<int> shown;
    QObject::connect(&countdown, &NextEpisodeCountdown::changed,
                     [&] { shown << countdown.seconds(); });
    QSignalSpy due(&countdown, &NextEpisodeCountdown::due);
    countdown.follow(591'000, 600'000, true);
    ASSERT_TRUE(due.wait(2000));
    EXPECT_EQ(shown, (QList<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(due.count(), 1);

    int gates = 0;
    countdown.setAdGate([&gates]() -> QCoro::Task<> {
        ++gates;
        throw std::runtime_error("no browser");
        co_return;
    });
    bool passed = false;
    [&]() -> QCoro::Task<> {
        co_await countdown.passGate();
        passed = true;
    }();
    EXPECT_EQ(gates, 1);
    EXPECT_TRUE(passed);
}

namespace {

struct SessionFixture {
    SessionFixture() {
        session.setFactory(&players);
        session.createPlayer();
        QObject::connect(&session, &PlaybackSession::progressTick,
                         [this](qint64 at, double) { ticks << at; });
    }
    test::FakePlayer* player() { return players.last(); }

    test::FakePlayerFactory players;
    PlaybackSession session;
    QList<qint64> ticks;
};

} // namespace

TEST(PlaybackSessionTest, PositionsCountOnceTheStreamPlaysAndTickEveryFiveSeconds) {
    SessionFixture f;
    QSignalSpy durations(&f.session, &PlaybackSession::durationChanged);
    QSignalSpy buffering(&f.session, &PlaybackSession::bufferingChanged);
    f.session.prepare(600'000);
    f.session.open(QUrl("https://media.test/v.mp4"), {{"Referer", "https://r.test/"}});
    EXPECT_EQ(f.player()->lastArguments("open").at(2).toDouble(), 600.0);
    EXPECT_FALSE(f.session.startReached());

    // Opening: the player reports its own zero and a length before it reaches 10:00.
    f.player()->simulateDuration(3600);
    f.player()->simulatePosition(0);
    EXPECT_EQ(f.session.positionMs(), 600'000);
    f.player()->simulateLoaded();
    EXPECT_TRUE(f.session.startReached());
    EXPECT_EQ(f.session.durationMs(), 3'600'000);
    EXPECT_GE(durations.count(), 2); // cleared by prepare(), then the stream's
    EXPECT_GE(buffering.count(), 2); // opening, then loaded

    const struct {
        double seconds;
        QList<qint64> ticks;
    } steps[] = {
        {600, {}},
        {605, {}},                 // exactly five seconds: not more
        {605.5, {605'500}},        // more
        {590, {605'500, 590'000}}, // backwards by more than five seconds at once
        {594, {605'500, 590'000}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.seconds);
        f.player()->simulatePosition(step.seconds);
        EXPECT_EQ(f.ticks, step.ticks);
    }

    // In the background a zero (the player going idle) is not the viewer's position, and no
    // progress is ticked.
    f.session.setInBackground(true);
    f.player()->simulatePosition(0);
    f.player()->simulatePosition(700);
    EXPECT_EQ(f.session.positionMs(), 700'000);
    EXPECT_EQ(f.ticks.size(), 2);
}

TEST(PlaybackSessionTest, FailuresSayWhetherTheStreamEverPlayedAndStallsCountOnlyWhileWaiting) {
    SessionFixture f;
    f.session.setStallMs(20);
    QList<bool> neverStarted;
    QObject::connect(&f.session, &PlaybackSession::failed,
                     [&](const QString&, bool never) { neverStarted << never; });
    QSignalSpy stalls(&f.session, &PlaybackSession::stalled);

    f.session.prepare(0);
    f.session.open(QUrl("https://media.test/v.mp4"), {});
    f.player()->simulateError("HTTP 404");
    EXPECT_TRUE(f.session.hasFailed());
    EXPECT_FALSE(f.session.hasOpen("https://media.test/v.mp4?sig=2")) << "a broken stream";

    f.session.prepare(0);
    f.session.open(QUrl("https://media.test/v.mp4?sig=1"), {});
    f.player()->simulateLoaded();
    EXPECT_TRUE(f.session.hasOpen("https://media.test/v.mp4?sig=2"));
    f.player()->simulateError("connection reset");
    EXPECT_EQ(neverStarted, (QList<bool>{true, false}));

    // Buffering while paused by the viewer is no stall; buffering while meant to play is.
    f.session.prepare(0);
    f.session.open(QUrl("https://media.test/v.mp4"), {});
    f.player()->simulateLoaded();
    f.player()->simulatePaused(true);
    f.player()->simulateBuffering(true);
    QTest::qWait(80);
    EXPECT_EQ(stalls.count(), 0);
    f.player()->simulatePaused(false);
    EXPECT_TRUE(stalls.wait(1000));
    EXPECT_TRUE(f.session.hasFailed());

    // A closed session follows nothing more.
    f.session.close();
    f.player()->simulateError("late");
    EXPECT_EQ(neverStarted.size(), 2);
}
