// The parts every player screen shares: the controls' one hide timer, what the player turns on
// about the window (undone exactly when it goes) and the count to the next episode.
#include "platform/WindowManager.h"
#include "video/ControlsVisibility.h"
#include "video/NextEpisodeCountdown.h"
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
