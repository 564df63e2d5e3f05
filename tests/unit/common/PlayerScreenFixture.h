#pragma once

#include "form_factor/FormFactor.h"
#include "support/FakePlayer.h"
#include "support/FakePlayerFactory.h"

#include <QMap>
#include <QString>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace tavelo::test {

// A player screen of either road on fake players, on the desktop, with the countdown and the back
// sequence shortened: start it with route arguments, play its stream, read the progress it
// reports. `season`, `episode` and `counts` describe the title for the road's ready states.
template <typename Controller> class PlayerScreenFixture : public ::testing::Test {
protected:
    using Intervals = typename Controller::Intervals;
    using ProgressTick = typename Controller::ProgressTick;

    void SetUp() override {
        FormFactor::instance()->setIsTv(false);
        screen.setPlayerFactory(&players);
        screen.setIntervals(quickIntervals());
        QObject::connect(&screen, &Controller::progressTick,
                         [this](const ProgressTick& t) { ticks.push_back(t); });
    }

    static Intervals quickIntervals() {
        Intervals intervals;
        intervals.countdownTickMs = 1;
        intervals.backFirstMs = 1;
        intervals.backSecondMs = 1;
        return intervals;
    }

    // Route arguments of the road beyond the ones both take; all unset by default.
    virtual QVariantMap roadArgs() const { return {}; }
    // The road's controller offers the stream called `name` as the ready one.
    virtual void offerStream(const QString& name) = 0;

    void start(const QVariantMap& args = {}) {
        QVariantMap all{{"mediaId", 42},
                        {"mediaType", "movie"},
                        {"title", "Sample Film"},
                        {"subtitle", QVariant()},
                        {"seasonNumber", QVariant()},
                        {"episodeNumber", QVariant()},
                        {"startPositionMs", QVariant()}};
        all.insert(roadArgs());
        all.insert(args);
        screen.setArgs(all);
        screen.start();
    }

    // The stream opens and plays; durations and positions in seconds.
    void playStream(double durationS, double positionS = 0) {
        player()->simulateDuration(durationS);
        player()->simulateLoaded();
        player()->simulatePosition(positionS);
    }

    // The last episode of season 1 (of 10; season 2 has 8) plays into its last ten seconds: the
    // countdown to season 2's first episode starts exactly then.
    void playIntoTheCountdown() {
        season = 1;
        episode = 10;
        counts = {{1, 10}, {2, 8}};
        start({{"mediaType", "tv"},
               {"seasonNumber", 1},
               {"episodeNumber", 10},
               {"subtitle", "Season 1 • Episode 10"}});
        offerStream("s1e10");
        playStream(1800, 1789);
        EXPECT_FALSE(screen.countdownActive());
        EXPECT_TRUE(screen.hasNextEpisode());
        player()->simulatePosition(1790);
        EXPECT_TRUE(screen.countdownActive());
    }

    FakePlayer* player() { return players.last(); }

    Controller screen;
    FakePlayerFactory players;
    std::vector<ProgressTick> ticks;
    std::optional<int> season, episode;
    QMap<int, int> counts;
};

} // namespace tavelo::test
