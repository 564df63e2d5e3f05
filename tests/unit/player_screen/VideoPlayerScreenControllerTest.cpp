/*
 * Feeds a video screen controller hand-made stream states and simulated playback, then checks what
 * it asks the player to do and which requests it emits. A typical test calls start(), applies a
 * state built by ready(), and reports progress through playStream() or simulatePosition(). Signal
 * handlers connected in SetUp() collect the outgoing requests and failures, while the progress
 * ticks come from the fixture. Screen arguments and ticks count milliseconds but the player counts
 * seconds, so a start position of 120'000 must open at 120.0.
 */
#include "player/presentation/VideoPlayerScreenController.h"
#include "PlayerScreenFixture.h"
#include "TestSupport.h"

#include <QTest>
#include <gtest/gtest.h>
#include <vector>

using tavelo::MediaTrack;
using tavelo::PlayerInitializeRequested;
using tavelo::PlayerStreamError;
using tavelo::PlayerStreamReady;
using tavelo::ScraperServer;
using tavelo::ScraperSource;
using Controller = tavelo::VideoPlayerScreenController;

namespace {

ScraperServer server(int id, const QString& scraper) {
    ScraperServer s;
    s.id = id;
    s.name = scraper.toUpper();
    s.scraper = scraper;
    s.webSupport = true;
    s.types = {"movie", "tv"};
    return s;
}

// The id also becomes the file name in the URI, so a test can tell from the opened URL which
// source was chosen: "s2e1" opens a path of "/s2e1.mp4".
ScraperSource source(const QString& id, const QString& quality, const QString& label = {}) {
    ScraperSource s;
    s.id = id;
    s.quality = quality;
    s.label = label;
    s.orgUri = QStringLiteral("https://cdn.test/%1.mp4").arg(id);
    return s;
}

MediaTrack video(int id, const QString& title, int height) {
    MediaTrack t;
    t.id = id;
    t.kind = MediaTrack::Kind::Video;
    t.title = title;
    t.height = height;
    return t;
}

class VideoScreenTest : public tavelo::test::PlayerScreenFixture<Controller> {
protected:
    // The base set-up runs first, and the handlers are connected before a test calls start(), so
    // requests made during start() are recorded too.
    void SetUp() override {
        PlayerScreenFixture::SetUp();
        screen.setScraperOrigin("https://scraper.test");
        Controller::Intervals intervals = quickIntervals();
        // Short enough to let the watchdog tests wait in real time: their 120 ms pauses span four
        // of these periods.
        intervals.loadWatchdogMs = 30;
        screen.setIntervals(intervals);
        QObject::connect(&screen, &Controller::initializeRequested,
                         [this](const PlayerInitializeRequested& r) { inits.push_back(r); });
        QObject::connect(&screen, &Controller::playbackFailedRequested, [this] { ++failures; });
        QObject::connect(&screen, &Controller::changeSourceRequested,
                         [this](const ScraperSource& s) { sourceRequests.push_back(s); });
    }

    // Both keys are present but hold invalid variants, which differs from an offline start, where
    // they carry true and a file path.
    QVariantMap roadArgs() const override {
        return {{"streamUrl", QVariant()}, {"isOffline", QVariant()}};
    }

    void offerStream(const QString& name) override {
        screen.applyState(ready(source(name, "720p")));
    }

    // The controller's ready state for `current`, one of `sources` of server 1.
    PlayerStreamReady ready(const ScraperSource& current, QList<ScraperSource> sources = {}) {
        // Season, episode and episode counts are read from the fixture at the time of the call, so
        // a test must change them before it builds the state. An empty source list stands for a
        // server that offers the current source alone.
        PlayerStreamReady r;
        r.servers = {server(1, "nitro"), server(2, "levi")};
        r.currentServer = r.servers.first();
        r.sources = sources.isEmpty() ? QList<ScraperSource>{current} : sources;
        r.currentSource = current;
        r.seasonEpisodeCounts = counts;
        r.streamUrl = current.orgUri;
        r.title = screen.title();
        r.mediaId = 42;
        r.seasonNumber = season;
        r.episodeNumber = episode;
        return r;
    }

    // Start position in seconds, the third argument of the latest open call; at least one open
    // must have been recorded.
    double openedAt() { return player()->lastArguments("open").at(2).toDouble(); }

    std::vector<PlayerInitializeRequested> inits;
    std::vector<ScraperSource> sourceRequests;
    int failures = 0;
};

// A resume position has to survive a source that never plays, and must be used up once playback
// has really reached it. Until then no progress may go out, or a position near zero would
// overwrite the place where the viewer stopped.
TEST_F(VideoScreenTest, NoProgressBeforeTheResumePositionIsReachedAndOnlyTheFirstStreamResumes) {
    start({{"startPositionMs", 120'000}});
    EXPECT_FALSE(screen.initialSeekDone());
    const ScraperSource stalled = source("a1", "720p");
    screen.applyState(ready(stalled));
    ASSERT_EQ(player()->callCount("open"), 1);
    EXPECT_EQ(openedAt(), 120.0);
    const QVariantMap headers = player()->lastArguments("open").at(1).toMap();
    // The Referer is the scraper origin with a slash added, while the Origin header carries it
    // without one.
    EXPECT_EQ(headers.value("Referer").toString(), "https://scraper.test/");
    EXPECT_EQ(headers.value("Origin").toString(), "https://scraper.test");
    EXPECT_EQ(headers.value("User-Agent").toString(), Controller::kUserAgent);

    // The first source never plays: its zero position and length reach nothing, and the next
    // source still starts where the viewer stopped.
    player()->simulateDuration(3600);
    player()->simulatePosition(0);
    player()->simulatePosition(30);
    EXPECT_TRUE(ticks.empty());
    screen.applyState(ready(source("a2", "480p")));
    EXPECT_EQ(openedAt(), 120.0);
    EXPECT_FALSE(screen.initialSeekDone());

    // Reaching 120 seconds completes the resume but gives no tick by itself. The next report at
    // 125.5 is 5.5 seconds further on, which is enough for one.
    playStream(3600, 120);
    EXPECT_TRUE(screen.initialSeekDone());
    EXPECT_TRUE(ticks.empty());
    player()->simulatePosition(125.5);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].mediaId, 42);
    EXPECT_EQ(ticks[0].positionMs, 125'500);
    EXPECT_NEAR(ticks[0].progress, 125.5 / 3600, 1e-9);
    // A backward seek of more than five seconds is reported at once.
    player()->simulatePosition(60);
    ASSERT_EQ(ticks.size(), 2u);
    EXPECT_EQ(ticks[1].positionMs, 60'000);

    // Once resumed, another source starts from the beginning.
    screen.applyState(ready(source("b1", "1080p")));
    EXPECT_EQ(openedAt(), 0.0);
}

TEST_F(VideoScreenTest, WithoutAStartPositionProgressFollowsTheFirstFiveSeconds) {
    start();
    EXPECT_TRUE(screen.initialSeekDone());
    screen.applyState(ready(source("a1", "720p")));
    EXPECT_EQ(openedAt(), 0.0);
    // Exactly five seconds is not yet enough: the tick comes only when the position has moved by
    // more than that, here at 5.1.
    playStream(600, 5);
    EXPECT_TRUE(ticks.empty());
    player()->simulatePosition(5.1);
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].positionMs, 5'100);
}

TEST_F(VideoScreenTest, TheLoadingWatchdogReportsAStreamThatNeverStartsOnce) {
    start();
    // The stream is offered but no position is simulated, so only the watchdog can end the wait.
    screen.applyState(ready(source("a1", "720p"), {source("a1", "720p"), source("a2", "480p")}));
    ASSERT_TRUE(tavelo::test::waitFor([&] { return failures > 0; }));
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(screen.loadTimedOut());
    EXPECT_EQ(screen.notice(), Controller::kTimeoutNotice);
    EXPECT_FALSE(screen.noticeIsError());
    // Nothing more comes while the controller answers.
    QTest::qWait(120);
    EXPECT_EQ(failures, 1);

    // The next source plays in time: no report, and the flag goes.
    screen.applyState(ready(source("a2", "480p"), {source("a1", "720p"), source("a2", "480p")}));
    // Applying a new ready state clears the flag at once, before the new source has played
    // anything.
    EXPECT_FALSE(screen.loadTimedOut());
    playStream(600, 1);
    // qWait() keeps the event loop running, so a watchdog left armed after playback began would
    // fire here and raise the count.
    QTest::qWait(120);
    EXPECT_EQ(failures, 1);

    // The controller gives up: its message shows as an error notice and nothing spins.
    PlayerStreamError error;
    error.message = "Playback failed on all available streams.";
    screen.applyState(error);
    EXPECT_EQ(screen.notice(), error.message);
    EXPECT_TRUE(screen.noticeIsError());
    EXPECT_FALSE(screen.isBuffering());
}

TEST_F(VideoScreenTest, TheNextEpisodeCrossesSeasonsAndEndsAfterTheLastOne) {
    playIntoTheCountdown();

    // Nothing in the test asks for the next episode; the request has to come from the countdown
    // running out.
    ASSERT_TRUE(tavelo::test::waitFor([&] { return !inits.empty(); }));
    ASSERT_EQ(inits.size(), 1u);
    const PlayerInitializeRequested& next = inits.front();
    EXPECT_EQ(next.mediaId, 42);
    EXPECT_EQ(next.mediaType, "tv");
    EXPECT_EQ(next.title, "Sample Film");
    EXPECT_EQ(next.seasonNumber, 2);
    EXPECT_EQ(next.episodeNumber, 1);
    EXPECT_EQ(next.subtitle, QString("Season 2 • Episode 1"));
    // The request leaves the start position and the offline flag unset instead of handing on
    // values from the episode that just ended.
    EXPECT_EQ(next.startPositionMs, std::nullopt);
    EXPECT_EQ(next.isOffline, std::nullopt);
    EXPECT_FALSE(screen.countdownActive());

    // The controller's stream for season 2 episode 1 replaces the one playing.
    season = 2;
    // These feed the next ready() call, and the screen takes its own season and episode from that
    // state.
    episode = 1;
    screen.applyState(ready(source("s2e1", "720p")));
    EXPECT_EQ(player()->lastArguments("open").at(0).toUrl().path(), "/s2e1.mp4");
    EXPECT_EQ(screen.seasonNumber(), 2);
    EXPECT_EQ(screen.episodeNumber(), 1);

    // The last episode of the last season has nothing after it.
    episode = 8;
    screen.applyState(ready(source("s2e8", "720p")));
    // Five seconds before the end of an 1800 second stream, yet no countdown starts because no
    // episode follows. Asking for the next one directly must also emit nothing, so the count stays
    // at one.
    playStream(1800, 1795);
    EXPECT_FALSE(screen.hasNextEpisode());
    EXPECT_FALSE(screen.countdownActive());
    screen.playNextEpisode();
    EXPECT_EQ(inits.size(), 1u);
}

TEST_F(VideoScreenTest, SeekingByTenSecondsStaysWithinTheStream) {
    start();
    screen.applyState(ready(source("a1", "720p")));
    playStream(100, 4);
    screen.seekBy(-10);
    // The target is clamped to the stream: 4 - 10 would be -6 and becomes 0, and further down 95 +
    // 10 would be 105 and becomes the length, 100.
    EXPECT_EQ(player()->lastArguments("seek").at(0).toDouble(), 0.0);
    EXPECT_TRUE(screen.seekBackBadge());
    EXPECT_FALSE(screen.seekForwardBadge());

    player()->simulatePosition(95);
    screen.seekBy(10);
    EXPECT_EQ(player()->lastArguments("seek").at(0).toDouble(), 100.0);
    EXPECT_TRUE(screen.seekForwardBadge());
    // The two badges exclude each other, so a seek in one direction takes down the badge of the
    // other.
    EXPECT_FALSE(screen.seekBackBadge());
    // The Left and Right keys of the pointer overlay take the same fixed step.
    player()->simulatePosition(50);
    EXPECT_TRUE(screen.handleKey(Qt::Key_Left, Qt::NoModifier));
    EXPECT_EQ(player()->lastArguments("seek").at(0).toDouble(), 40.0);
}

TEST_F(VideoScreenTest, AnOfflineFilePlaysAtOnceAndItsReadyStateDoesNotRestartIt) {
    const QString file = "/data/media/film_42.mp4";
    // An offline start opens the file without waiting for a ready state, as a local file URL and
    // with no request headers.
    start({{"isOffline", true}, {"streamUrl", file}});
    ASSERT_EQ(player()->callCount("open"), 1);
    EXPECT_EQ(player()->lastArguments("open").at(0).toUrl(), QUrl::fromLocalFile(file));
    EXPECT_TRUE(player()->lastArguments("open").at(1).toMap().isEmpty());

    PlayerStreamReady offline;
    offline.streamUrl = file;
    offline.title = "Sample Film";
    offline.mediaId = 42;
    offline.currentServer = ScraperServer{1, "Offline", {}, {}, false, {}};
    offline.currentSource = ScraperSource{{}, file, {}, {}};
    // This state names the file that is already open, so it must not cause a second open, which
    // would interrupt playback.
    screen.applyState(offline);
    EXPECT_EQ(player()->callCount("open"), 1);
}

TEST_F(VideoScreenTest, ALinkThatIsNotAWebAddressIsReportedWithoutOpeningIt) {
    start();
    for (const QString link : {"/etc/passwd", "file:///etc/passwd", "lavfi://sine"}) {
        SCOPED_TRACE(link.toStdString());
        // Failures add up over the loop, so each link is measured against the count before it. The
        // report comes within applyState(), with no wait for the watchdog.
        const int before = failures;
        ScraperSource bad = source("bad", "720p");
        bad.orgUri = link;
        screen.applyState(ready(bad));
        EXPECT_EQ(failures, before + 1);
        EXPECT_EQ(player()->callCount("open"), 0);
        // A playable source follows each refused link, so the next round starts from a working
        // stream. Clearing the recorded calls afterwards lets the check for zero opens hold again.
        screen.applyState(ready(source("a1", "720p")));
        player()->clearCalls();
    }
}

TEST_F(VideoScreenTest, QualityLabelsComeFromVideoTracksElseFromTheServersSources) {
    start();
    const QList<ScraperSource> sources{source("a1", "1080p"), source("a2", "", "Hindi 720p"),
                                       source("a3", "1080p")};
    screen.applyState(ready(sources.first(), sources));
    // Equal labels appear once: a1 and a3 both give "1080p", and a2 is listed under its label.
    EXPECT_EQ(screen.qualityLabels(), (QStringList{"1080p", "Hindi 720p"}));
    EXPECT_EQ(screen.currentQualityLabel(), "1080p");
    screen.selectQuality("Hindi 720p");
    // Without video tracks a quality stands for a whole source, so choosing one sends a request
    // for a2 and leaves the switch to the receiver.
    ASSERT_EQ(sourceRequests.size(), 1u);
    EXPECT_EQ(sourceRequests.back().id, "a2");

    // Once the player reports tracks, they replace the sources as the origin of the labels. Track
    // 2 shows its title instead of "720p", track 1 shows its height, and a height of 0 gives
    // "Auto".
    player()->simulateTracks(
        {video(1, "", 1080), video(2, "Director's cut", 720), video(3, "", 0)});
    EXPECT_EQ(screen.qualityLabels(), (QStringList{"1080p", "Director's cut", "Auto"}));
    screen.selectQuality("Director's cut");
    // The player is given the track's id, not its place in the list: the second entry is sent as
    // 2.
    EXPECT_EQ(player()->lastArguments("setVideoTrack").at(0).toInt(), 2);
    EXPECT_EQ(screen.currentQualityLabel(), "Director's cut");
    // A label no track has picks the first track.
    screen.selectQuality("4K");
    EXPECT_EQ(player()->lastArguments("setVideoTrack").at(0).toInt(), 1);
    // Track changes stay inside the player, so the only source request is still the one made
    // before the tracks arrived.
    EXPECT_EQ(sourceRequests.size(), 1u);
}

} // namespace
