/*
 * Runs the player screen's controller against a fake player and a clock moved by hand, and checks
 * what it asks of the player and of the stream controller. A test calls start(), answers with
 * applyReady() as the stream controller would, and then feeds in durations, positions, errors and
 * tracks through the simulate calls. Results are read from the calls the fake player recorded, the
 * signals the fixture stored and the history ticks. Limits measured by the clock need only a new
 * value of now; timers run for real, so those tests shorten the intervals or wait.
 */
#include "moviebox_player/presentation/MovieBoxPlayerScreenController.h"
#include "PlayerScreenFixture.h"
#include "TestSupport.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using namespace std::chrono_literals;
using tavelo::MediaTrack;
using tavelo::MovieBoxSource;
using tavelo::StreamChoiceModel;
using Controller = tavelo::MovieBoxPlayerScreenController;

namespace {

// Mind the order: the parameters are URL, provider, quality, but the record is filled as URL,
// quality, format, provider, headers.
MovieBoxSource stream(const QString& url, const QString& provider = "Hindi",
                      const QString& quality = "1080P") {
    return MovieBoxSource{url, quality, "mp4", provider, {{"Referer", "https://media.test/"}}};
}

// A column of a list of stream choices, top to bottom.
QStringList column(const QAbstractItemModel& model, int role) {
    // Values are read as text, so the boolean roles come out as "true" and "false".
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.index(row, 0).data(role).toString();
    return values;
}

// The screen's requests are only stored here; a test has to answer them itself.
class ScreenTest : public tavelo::test::PlayerScreenFixture<Controller> {
protected:
    void SetUp() override {
        PlayerScreenFixture::SetUp();
        // The clock reads now at each call, so changing that member moves the screen's time
        // without sleeping.
        screen.setClock([this] { return now; });
        // The gate finishes at once and counts its runs. The co_return is needed although it
        // returns nothing: it makes the lambda a coroutine, as the Task return type requires.
        screen.setAdGate([this]() -> QCoro::Task<> {
            ++adsShown;
            co_return;
        });
        QObject::connect(&screen, &Controller::initializeRequested,
                         [this](const Controller::InitializeRequest& r) { inits.push_back(r); });
        QObject::connect(&screen, &Controller::playbackFailedRequested, [this](qint64 at) {
            ++failures;
            failedAt.push_back(at);
        });
        QObject::connect(&screen, &Controller::clearRetriesRequested, [this] { ++clears; });
        QObject::connect(&screen, &Controller::leaveRequested, [this] { ++leaves; });
    }

    void offerStream(const QString& name) override {
        screen.applyReady(ready(QStringLiteral("https://media.test/%1.mp4").arg(name)));
    }

    // Season, episode and counts are copied from the fixture, so set them before calling this. The
    // title comes from the screen, so that an answer does not rename it by accident.
    tavelo::MovieBoxPlayerReady ready(const QString& url,
                                      std::optional<qint64> startMs = std::nullopt) {
        tavelo::MovieBoxPlayerReady r;
        r.url = url;
        r.headers = {{"Referer", "https://media.test/"}};
        r.title = screen.title();
        r.mediaId = 42;
        r.seasonNumber = season;
        r.episodeNumber = episode;
        r.startPositionMs = startMs;
        r.sources = {stream(url)};
        r.currentSource = r.sources.first();
        r.seasonEpisodeCounts = counts;
        return r;
    }

    QDateTime now{QDate(2026, 1, 1), QTime(12, 0), Qt::UTC};
    std::vector<Controller::InitializeRequest> inits;
    std::vector<qint64> failedAt;
    int failures = 0, clears = 0, leaves = 0, adsShown = 0;
};

// The session's own rules (the start option, the five-second ticks) are tested with the session;
// here, what the screen adds: the stream's headers, the retries cleared once it plays, and the
// history record each tick becomes.
TEST_F(ScreenTest, AResumedStreamOpensWhereTheViewerWasAndTicksTheHistoryRecord) {
    start({{"startPositionMs", 600'000}});
    EXPECT_FALSE(screen.initialSeekDone());
    screen.applyReady(ready("https://media.test/v.mp4", 600'000));
    ASSERT_EQ(player()->callCount("open"), 1);
    // The player takes seconds, so 600'000 ms becomes 600.0. The arguments of open are the
    // address, the headers and the start.
    EXPECT_EQ(player()->lastArguments("open").at(2).toDouble(), 600.0);
    EXPECT_EQ(player()->lastArguments("open").at(1).toMap().value("Referer").toString(),
              "https://media.test/");

    player()->simulateDuration(3600);
    player()->simulatePosition(0); // the player's own zero before it reaches 10:00
    EXPECT_TRUE(ticks.empty());
    // Loading ends the opening phase: the retries are cleared, the first seek counts as done and
    // positions reach the history. The 0 reported before it would otherwise replace the saved
    // 10:00.
    player()->simulateLoaded();
    EXPECT_EQ(clears, 1);
    EXPECT_TRUE(screen.initialSeekDone());
    player()->simulatePosition(605.5);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].positionMs, 605'500);
    EXPECT_EQ(ticks[0].mediaId, 42);
    EXPECT_NEAR(ticks[0].progress, 605.5 / 3600, 1e-9);
    // Progress never exceeds 1 even when the position passes the reported length.
    player()->simulatePosition(3700);
    EXPECT_EQ(ticks.back().progress, 1.0);
}

// The request that follows the countdown keeps the media id but has no start position, as the old
// one belongs to the finished episode. The ad gate and the pause each happen once on the way.
TEST_F(ScreenTest, CountdownStartsTenSecondsBeforeTheEndAndCrossesSeasons) {
    playIntoTheCountdown();

    ASSERT_TRUE(tavelo::test::waitFor([&] { return !inits.empty(); }));
    EXPECT_EQ(adsShown, 1);
    EXPECT_EQ(player()->callCount("pause"), 1);
    const Controller::InitializeRequest& next = inits.front();
    EXPECT_EQ(next.mediaId, 42);
    EXPECT_EQ(next.seasonNumber, 2);
    EXPECT_EQ(next.episodeNumber, 1);
    EXPECT_EQ(next.subtitle, QString("Season 2 • Episode 1"));
    EXPECT_EQ(next.startPositionMs, std::nullopt);
    EXPECT_TRUE(screen.isSwitching());
    // Both are zeroed for the switch, or the old episode's times would still show while the next
    // stream is being found.
    EXPECT_EQ(screen.positionMs(), 0);
    EXPECT_EQ(screen.durationMs(), 0);

    // The next episode's stream ends the switch and plays from the beginning.
    season = 2;
    episode = 1;
    screen.applyReady(ready("https://media.test/s2e1.mp4"));
    EXPECT_FALSE(screen.isSwitching());
    EXPECT_EQ(player()->lastArguments("open").at(0).toUrl().path(), "/s2e1.mp4");
    EXPECT_EQ(player()->lastArguments("open").at(2).toDouble(), 0.0);
}

// Episode 8 is the last of season 2 and there is no season 3. The position is 5 s before the end
// of 1800 s, inside the ten-second window, so it is the missing episode that keeps the countdown
// off.
TEST_F(ScreenTest, NoNextEpisodeAfterTheLastEpisodeOrForAFilm) {
    season = 2;
    episode = 8;
    counts = {{1, 10}, {2, 8}};
    start({{"mediaType", "tv"}, {"seasonNumber", 2}, {"episodeNumber", 8}});
    screen.applyReady(ready("https://media.test/s2e8.mp4"));
    playStream(1800, 1795);
    EXPECT_FALSE(screen.hasNextEpisode());
    EXPECT_FALSE(screen.countdownActive());
    // With nowhere to go, the call sends no request but still marks the countdown as cancelled.
    screen.playNextEpisode();
    EXPECT_TRUE(inits.empty());
    EXPECT_TRUE(screen.countdownCancelled());

    Controller film;
    EXPECT_FALSE(film.hasNextEpisode());
}

TEST_F(ScreenTest, StalePlayerIsRebuiltAfterFifteenMinutesInTheBackground) {
    struct Case {
        int minutes;
        bool rebuilt;
    };
    for (const Case c : {Case{14, false}, Case{15, true}}) {
        SCOPED_TRACE(c.minutes);
        // Both lists are emptied for each case, so the counts below belong to this controller
        // alone.
        players.clear();
        inits.clear();
        Controller fresh;
        fresh.setClock([this] { return now; });
        fresh.setPlayerFactory(&players);
        QObject::connect(&fresh, &Controller::initializeRequested,
                         [this](const Controller::InitializeRequest& r) { inits.push_back(r); });
        fresh.setArgs({{"mediaId", 7}, {"mediaType", "movie"}, {"title", "Film"}});
        fresh.start();
        tavelo::MovieBoxPlayerReady r = ready("https://media.test/f.mp4?sig=1");
        r.mediaId = 7;
        r.title = "Film";
        fresh.applyReady(r);
        playStream(5400, 1234.5);

        fresh.setAppInBackground(true);
        // 59.9 s short of the next whole minute still counts as the minute before.
        now = now.addSecs(c.minutes * 60 + 59);
        fresh.setAppInBackground(false);
        EXPECT_EQ(players.count(), c.rebuilt ? 2 : 1);
        ASSERT_EQ(inits.size(), c.rebuilt ? 1u : 0u);
        if (!c.rebuilt) {
            EXPECT_FALSE(fresh.isLoading());
            continue;
        }
        EXPECT_EQ(inits[0].startPositionMs, 1'234'500);
        EXPECT_EQ(inits[0].mediaId, 7);
        EXPECT_EQ(fresh.resolvingMessage(), "Reconnecting stream...");
        EXPECT_EQ(fresh.player(), players.last());
        // The controller answers with the same address: the new player opens it there.
        r.url = "https://media.test/f.mp4?sig=2";
        r.startPositionMs = 1'234'500;
        fresh.applyReady(r);
        // Only the query differs from the earlier address, which would normally count as the same
        // stream and be left alone. The new player has nothing open yet, so it must open it.
        ASSERT_EQ(player()->callCount("open"), 1);
        EXPECT_EQ(player()->lastArguments("open").at(2).toDouble(), 1234.5);
    }
}

// Errors are dropped in the background and for the first 1500 ms after the return, as a connection
// cut while away may be reported late. The edge is exact: at 1499 ms the error is ignored, at 1500
// ms it is reported.
TEST_F(ScreenTest, PlayerErrorsRightAfterResumingAreIgnored) {
    start();
    screen.applyReady(ready("https://media.test/v.mp4"));
    playStream(600, 30);
    screen.setAppInBackground(true);
    now = now.addSecs(60);
    player()->simulateError("connection reset"); // in the background: never reported
    EXPECT_EQ(failures, 0);
    screen.setAppInBackground(false);
    now = now.addMSecs(1499);
    player()->simulateError("connection reset");
    EXPECT_EQ(failures, 0);
    now = now.addMSecs(1);
    player()->simulateError("connection reset");
    EXPECT_EQ(failures, 1);
}

// The clock does not move between the start and the error, yet the failure counts: the quiet time
// belongs to a return from the background, not to a first opening.
TEST_F(ScreenTest, AStreamThatFailsToOpenIsReportedEvenRightAfterStart) {
    start();
    screen.applyReady(ready("https://media.test/broken.mp4"));
    player()->simulateError("HTTP 404");
    EXPECT_EQ(failures, 1);
    // The controller retries the same stream: it is opened again from the current position.
    player()->clearCalls();
    screen.applyReady(ready("https://media.test/broken.mp4"));
    // A stream that plays would be left running when the same address comes again; after an error
    // it has to be opened anew.
    EXPECT_EQ(player()->callCount("open"), 1);
}

// Host and path decide, the query does not. Two empty addresses do not count as the same stream.
TEST_F(ScreenTest, StreamsDifferingOnlyInTheQueryAreTheSameStream) {
    EXPECT_TRUE(
        Controller::sameStream("https://h.test/a/v.m3u8?t=1", "https://h.test/a/v.m3u8?t=2"));
    EXPECT_FALSE(Controller::sameStream("https://h.test/a/v.m3u8", "https://other.test/a/v.m3u8"));
    EXPECT_FALSE(Controller::sameStream("https://h.test/a/v.m3u8", "https://h.test/b/v.m3u8"));
    EXPECT_FALSE(Controller::sameStream("", ""));

    start();
    screen.applyReady(ready("https://media.test/v.mp4?token=a"));
    playStream(600, 30);
    // Forgets the first open, so the zeros below speak of the second answer alone.
    player()->clearCalls();
    tavelo::MovieBoxPlayerReady again = ready("https://media.test/v.mp4?token=b");
    again.title = "Renamed";
    screen.applyReady(again);
    EXPECT_EQ(player()->callCount("open"), 0);
    EXPECT_EQ(player()->callCount("stop"), 0);
    // The new address is kept although playback goes on untouched, so the screen does not hold on
    // to the older query.
    EXPECT_EQ(screen.currentUrl(), "https://media.test/v.mp4?token=b");
    EXPECT_EQ(screen.title(), "Renamed");

    // A manual change to another stream reopens at the position it carries.
    screen.applyReady(ready("https://mirror.test/v.mp4?token=b", 30'000));
    // The path is the same but the host is not, so the old stream is stopped and the new one opens
    // at 30'000 ms, passed as 30.0 s.
    EXPECT_EQ(player()->callCount("stop"), 1);
    EXPECT_EQ(player()->lastArguments("open").at(2).toDouble(), 30.0);
}

// A refused address is still reported as a failure. Without the report the stream controller could
// not move on, and the screen would be left waiting.
TEST_F(ScreenTest, OnlyWebAddressesAreOpened) {
    start();
    for (const QString url : {"file:///etc/passwd", "/etc/passwd", "av://lavfi:sine"}) {
        failures = 0;
        player()->clearCalls();
        screen.applyReady(ready(url));
        EXPECT_EQ(player()->callCount("open"), 0) << url.toStdString();
        EXPECT_EQ(failures, 1) << url.toStdString();
    }
}

TEST_F(ScreenTest, ErrorStateShowsThePanelAndTryAnotherSourceReportsAgain) {
    start();
    screen.applyResolving();
    EXPECT_TRUE(screen.isResolving());
    EXPECT_EQ(screen.resolvingMessage(), "Resolving stream...");
    // The nested braces build an error with one offered source, which is also the current one.
    screen.applyError(
        {{{stream("https://media.test/a.mp4")}, stream("https://media.test/a.mp4"), {}}});
    EXPECT_TRUE(screen.hasError());
    EXPECT_FALSE(screen.isLoading());
    EXPECT_FALSE(screen.isResolving());
    // Trying again sends the same signal as a broken stream and puts the screen back into loading
    // until an answer comes.
    screen.tryAnotherSource();
    EXPECT_TRUE(screen.isLoading());
    EXPECT_FALSE(screen.hasError());
    EXPECT_EQ(failures, 1);
}

TEST_F(ScreenTest, BackClosesTheDrawerFirstThenLeavesAfterPausing) {
    start();
    screen.applyReady(ready("https://media.test/v.mp4"));
    playStream(600, 10);
    screen.openSettings();
    screen.setSettingsPage("quality");
    ASSERT_TRUE(screen.drawerOpen());
    screen.back();
    EXPECT_FALSE(screen.drawerOpen());
    EXPECT_EQ(screen.settingsPage(), "main");
    EXPECT_FALSE(screen.isClosing());

    screen.back();
    EXPECT_TRUE(screen.isClosing());
    EXPECT_FALSE(screen.controlsVisible());
    EXPECT_EQ(player()->callCount("pause"), 1);
    screen.back(); // a second press while closing does nothing
    // The request to leave comes some time after the press, hence the wait. The count of one shows
    // that the extra press added nothing.
    ASSERT_TRUE(tavelo::test::waitFor([&] { return leaves == 1; }));
    EXPECT_EQ(leaves, 1);
    // Nothing follows the player once closing.
    player()->simulateError("late");
    EXPECT_EQ(failures, 0);
}

// The three providers differ in case and wording but fold into one Hindi group, so all three
// streams are listed as its qualities.
TEST_F(ScreenTest, AChosenQualityIsAskedForAndItsMarkMovesWhenItArrives) {
    start();
    tavelo::MovieBoxPlayerReady r = ready("https://media.test/h720.mp4");
    r.sources = {stream("https://media.test/h720.mp4", "Hindi", "720P"),
                 stream("https://media.test/h1080.mp4", "hindi dub", "1080P"),
                 stream("https://media.test/hauto.mp4", "HINDI", "Auto")};
    r.currentSource = r.sources.first();
    screen.applyReady(r);
    EXPECT_EQ(screen.currentQualityLabel(), "720P");
    EXPECT_EQ(screen.sourceTileValue(), "Hindi");

    QList<MovieBoxSource> chosen;
    QObject::connect(&screen, &Controller::changeSourceRequested,
                     [&](const MovieBoxSource& s, qint64) { chosen << s; });
    // Row 0 is the 1080P stream, second in the source list, because the highest quality comes
    // first here.
    const QModelIndex best = screen.qualityChoices()->index(0, 0);
    screen.selectStream(best.data(StreamChoiceModel::StreamRole).value<MovieBoxSource>());
    screen.selectStream(stream("https://media.test/elsewhere.mp4")); // not offered: ignored
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0], r.sources.at(1));

    // The controller answers with the chosen stream: the rows stay, the marks move.
    QSignalSpy resets(screen.streamChoices(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(screen.streamChoices(), &QAbstractItemModel::dataChanged);
    r.url = r.sources.at(1).url;
    r.currentSource = r.sources.at(1);
    screen.applyReady(r);
    // A reset could cost a view its scroll position and focus. The two changes are the row that
    // loses the mark and the row that gets it.
    EXPECT_EQ(resets.size(), 0);
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(column(*screen.qualityChoices(), StreamChoiceModel::CurrentRole),
              (QStringList{"true", "false", "false"}));
    EXPECT_EQ(screen.currentQualityLabel(), "1080P");
}

// The mark belongs to the stream, not to whichever row is current: a stays marked while b is
// current and loses the mark once it plays itself.
TEST_F(ScreenTest, AStreamThatBreaksIsMarkedFailedUntilItPlays) {
    start();
    tavelo::MovieBoxPlayerReady r = ready("https://media.test/a.mp4");
    r.sources << stream("https://media.test/b.mp4", "Hindi", "720P");
    screen.applyReady(r);
    const StreamChoiceModel& choices = *screen.streamChoices();
    EXPECT_EQ(column(choices, StreamChoiceModel::FailedRole), (QStringList{"false", "false"}));
    player()->simulateError("HTTP 404");
    EXPECT_EQ(column(choices, StreamChoiceModel::FailedRole), (QStringList{"true", "false"}));

    // The controller moves on to the next stream; the broken one stays marked.
    tavelo::MovieBoxPlayerReady next = r;
    next.url = r.sources.at(1).url;
    next.currentSource = r.sources.at(1);
    screen.applyReady(next);
    EXPECT_EQ(column(choices, StreamChoiceModel::FailedRole), (QStringList{"true", "false"}));
    EXPECT_EQ(column(choices, StreamChoiceModel::CurrentRole), (QStringList{"false", "true"}));

    // Chosen again by hand, it plays this time.
    screen.applyReady(r);
    playStream(600, 1);
    EXPECT_EQ(column(choices, StreamChoiceModel::FailedRole), (QStringList{"false", "false"}));
}

TEST_F(ScreenTest, SubtitleAndAudioLabelsFollowTheChoices) {
    start();
    tavelo::MovieBoxPlayerReady r = ready("https://media.test/v.mp4");
    r.subtitles = {{"7", "EN", "English", "https://subs.test/en.vtt"},
                   {"8", "hi", "", "file:///etc/passwd"}};
    screen.applyReady(r);
    EXPECT_EQ(screen.subtitleLabel(), "Auto");
    EXPECT_EQ(screen.audioLabel(), "Auto");
    // An empty name falls back to the language code.
    EXPECT_EQ(screen.subtitleFiles()[1].toMap().value("label").toString(), "hi");

    screen.selectExternalSubtitle(0);
    EXPECT_EQ(player()->lastArguments("addExternalSubtitle"),
              (QVariantList{QUrl("https://subs.test/en.vtt"), "English", "en"}));
    EXPECT_EQ(screen.subtitleLabel(), "English");
    screen.selectExternalSubtitle(1); // not a web address: refused, the choice stays
    EXPECT_EQ(player()->callCount("addExternalSubtitle"), 1);
    EXPECT_EQ(screen.selectedSubtitleIndex(), 0);
    // Here -1 means off, which for the player is track 0; in the list of files, 0 is the first
    // file.
    screen.selectExternalSubtitle(-1);
    EXPECT_EQ(player()->lastArguments("setSubtitleTrack"), (QVariantList{0}));
    EXPECT_EQ(screen.subtitleLabel(), "Off");

    tavelo::MediaTrack hindi;
    hindi.id = 2;
    hindi.lang = "hin";
    player()->simulateTracks({hindi});
    screen.selectAudioTrack(2);
    EXPECT_EQ(screen.audioLabel(), "hin");

    // Lines that are empty or hold only spaces are dropped; the others keep their own spaces, as
    // in " Second line ".
    player()->simulateSubtitleText("  \nFirst line\n\n Second line \n");
    EXPECT_EQ(screen.subtitleLines(), "First line\n Second line ");
}

TEST_F(ScreenTest, SeekVolumeSpeedAndAspect) {
    start();
    screen.applyReady(ready("https://media.test/v.mp4"));
    playStream(100, 4);
    // 4 - 10 would be -6, so the seek stops at 0; further down, 95 + 10 = 105 stops at the length
    // of 100.
    screen.seekBy(-10);
    EXPECT_EQ(player()->lastArguments("seek"), (QVariantList{0.0}));
    EXPECT_TRUE(screen.seekBackBadge());
    player()->simulatePosition(95);
    screen.seekBy(10);
    EXPECT_EQ(player()->lastArguments("seek"), (QVariantList{100.0}));
    EXPECT_TRUE(screen.seekForwardBadge());
    EXPECT_FALSE(screen.seekBackBadge());
    ASSERT_TRUE(tavelo::test::waitFor([&] { return !screen.seekForwardBadge(); }));

    EXPECT_EQ(player()->volume(), 50.0); // the volume shown is the volume heard
    // The screen counts volume from 0 to 1, the player from 0 to 100. Twelve steps up from half
    // reach the top, where the value holds; the -3 below is held at 0.
    for (int i = 0; i < 12; ++i)
        screen.volumeUp();
    EXPECT_EQ(screen.volume(), 1.0);
    EXPECT_EQ(player()->volume(), 100.0);
    screen.setVolume(-3);
    EXPECT_EQ(screen.volume(), 0.0);

    screen.setPlaybackSpeed(1.5);
    EXPECT_EQ(player()->speed(), 1.5);
    QStringList ratios;
    // The fifth press gives an empty override, which leaves the ratio to the player.
    for (int i = 0; i < 5; ++i) {
        screen.cycleAspectRatio();
        ratios << player()->aspectOverride();
    }
    EXPECT_EQ(ratios, (QStringList{"16:9", "4:3", "7:3", "1:1", ""}));
}

TEST_F(ScreenTest, ControlsHideOnlyWhilePlayingAndNotInTheDrawer) {
    Controller::Intervals fast;
    // With a delay of 1 ms, the 20 ms waits below are long enough to show that the controls stay.
    fast.controlsHideMs = fast.pointerControlsHideMs = 1;
    screen.setIntervals(fast);
    start();
    screen.applyReady(ready("https://media.test/v.mp4"));
    // Not playing yet: the controls stay.
    QTest::qWait(20);
    EXPECT_TRUE(screen.controlsVisible());
    playStream(100, 1);
    ASSERT_TRUE(tavelo::test::waitFor([&] { return !screen.controlsVisible(); }));
    // The controls are brought back while the stream still plays, so it is the open drawer that
    // keeps them up.
    screen.toggleControls();
    screen.openSettings();
    QTest::qWait(20);
    EXPECT_TRUE(screen.controlsVisible());
}

} // namespace

TEST_F(ScreenTest, ViewsHearOfThePositionAFewTimesASecondAndOfJumpsAtOnce) {
    start();
    screen.applyReady(ready("https://media.test/v.mp4"));
    playStream(600, 0);
    QSignalSpy announced(&screen, &Controller::positionChanged);
    // Two seconds reported frame by frame at 25 frames a second, the buffer growing with them.
    for (int frame = 1; frame <= 50; ++frame) {
        player()->simulatePosition(frame * 0.04);
        player()->simulateBufferedPosition(10 + frame * 0.04);
    }
    // Every quarter second of position and every second of buffer, not 100 times.
    EXPECT_GE(announced.size(), 8);
    // Two seconds in quarters give 8, and the buffer growing from 10 to 12 s adds about 2; the
    // range leaves a little room around that.
    EXPECT_LE(announced.size(), 12);
    EXPECT_EQ(screen.positionMs(), 2'000); // readers always get the latest
    // A seek back lands in the views at once.
    announced.clear();
    player()->simulatePosition(0.01);
    EXPECT_EQ(announced.size(), 1);
    // Progress still follows every report.
    player()->simulatePosition(5.5);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks.back().positionMs, 5'500);
}

TEST_F(ScreenTest, AFailureReportsWhereTheViewerWasAndTheRetryWritesNoOlderPosition) {
    start({{"startPositionMs", 600'000}});
    screen.applyReady(ready("https://media.test/v.mp4", 600'000));
    playStream(3600, 600);
    player()->simulatePosition(3000); // watched on to 50:00
    const std::size_t ticksBefore = ticks.size();
    now = now.addSecs(40 * 60);
    player()->simulateError("network error");
    ASSERT_EQ(failedAt, std::vector<qint64>{3'000'000});

    // The controller retries there; the new stream reports 0 and 10:00-like values while it
    // opens, none of which reaches the history.
    screen.applyReady(ready("https://media.test/v.mp4", 3'000'000));
    EXPECT_EQ(player()->lastArguments("open").at(2).toDouble(), 3000.0);
    player()->simulatePosition(0);
    // Both reports come before the new stream has loaded. A tick for either would move the saved
    // place from 50:00 back to 0 or 10:00.
    player()->simulatePosition(600);
    EXPECT_EQ(ticks.size(), ticksBefore);
    player()->simulateDuration(3600);
    player()->simulateLoaded();
    player()->simulatePosition(3010);
    ASSERT_EQ(ticks.size(), ticksBefore + 1);
    EXPECT_EQ(ticks.back().positionMs, 3'010'000);
}

// A stream that merely hangs sends no error of its own, so a timer has to end the wait. The test
// covers one that never starts and one that stops in the middle.
TEST_F(ScreenTest, AStreamThatDeliversNothingWhileBufferingCountsAsFailed) {
    Controller::Intervals intervals;
    intervals.stallMs = 30;
    screen.setIntervals(intervals);
    start();
    screen.applyReady(ready("https://media.test/v.mp4")); // opening: buffering
    ASSERT_TRUE(tavelo::test::waitFor([&] { return failures == 1; })) << "never started";

    screen.applyReady(ready("https://media.test/v.mp4")); // the retry opens and plays
    playStream(600, 30);
    player()->simulateBuffering(true); // stalls mid-stream
    ASSERT_TRUE(tavelo::test::waitFor([&] { return failures == 2; }));
    EXPECT_EQ(failedAt.back(), 30'000);
}

// The choice of sound is carried over by language and not by track id, as the same id can be
// another language in the next stream.
TEST_F(ScreenTest, EachNewStreamGetsTheViewersSubtitleFileAndAudioLanguageAgain) {
    const auto audio = [](int id, const QString& lang) {
        MediaTrack track;
        track.id = id;
        track.lang = lang;
        return track;
    };
    start();
    tavelo::MovieBoxPlayerReady r = ready("https://media.test/a.mp4");
    r.subtitles = {{"7", "en", "English", "https://subs.test/en.vtt"}};
    screen.applyReady(r);
    player()->simulateTracks({audio(1, "eng"), audio(2, "hin")});
    playStream(600, 30);
    screen.selectAudioTrack(2);
    screen.selectExternalSubtitle(0);
    ASSERT_EQ(player()->callCount("addExternalSubtitle"), 1);

    // A quality change: the file is added to the new stream, the Hindi track chosen by language.
    player()->clearCalls();
    r.url = "https://media.test/a-720.mp4";
    r.startPositionMs = 30'000;
    screen.applyReady(r);
    // Hindi was track 2, "hin", in the first stream and is track 1, "HIN", here. The match ignores
    // case, and track 1 is asked for although the stream has picked 2 by itself.
    player()->simulateTracks({audio(1, "HIN"), audio(2, "eng")});
    player()->simulateAudioTrack(2); // the stream's default
    playStream(600, 30);
    EXPECT_EQ(player()->lastArguments("addExternalSubtitle"),
              (QVariantList{QUrl("https://subs.test/en.vtt"), "English", "en"}));
    EXPECT_EQ(player()->lastArguments("setAudioTrack"), (QVariantList{1}));
    EXPECT_EQ(screen.subtitleLabel(), "English");

    // A stream without that language keeps its own default; subtitles turned off stay off.
    screen.selectExternalSubtitle(-1);
    // Clearing the calls after the switch-off means that the setSubtitleTrack call checked below
    // was made for the new stream.
    player()->clearCalls();
    r.url = "https://media.test/b.mp4";
    screen.applyReady(r);
    player()->simulateTracks({audio(1, "tam")});
    playStream(600, 30);
    EXPECT_EQ(player()->callCount("setAudioTrack"), 0);
    EXPECT_EQ(player()->callCount("addExternalSubtitle"), 0);
    EXPECT_EQ(player()->lastArguments("setSubtitleTrack"), (QVariantList{0}));
}

TEST_F(ScreenTest, OnlyASuspendedApplicationIsInTheBackground) {
    start();
    screen.applyReady(ready("https://media.test/v.mp4"));
    playStream(600, 30);
    now = now.addSecs(60);
    const struct {
        Qt::ApplicationState state;
        bool background;
    } cases[] = {{Qt::ApplicationHidden, false},   // a minimised desktop window
                 {Qt::ApplicationInactive, false}, // another window has the focus
                 {Qt::ApplicationSuspended, true},
                 {Qt::ApplicationActive, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.state));
        // Emitting the application's signal by hand takes the place of a real state change. Active
        // comes after Suspended, so the way back is checked as well.
        Q_EMIT qGuiApp->applicationStateChanged(c.state);
        EXPECT_EQ(screen.isBackgrounded(), c.background);
    }

    // Minimised: progress is saved and errors are reported.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationHidden);
    // This minute takes the clock past the quiet time that follows the return from Suspended;
    // without it the error below would be ignored.
    now = now.addSecs(60);
    const std::size_t ticksBefore = ticks.size();
    player()->simulatePosition(60);
    EXPECT_EQ(ticks.size(), ticksBefore + 1);
    player()->simulateError("connection reset");
    EXPECT_EQ(failures, 1);
}
