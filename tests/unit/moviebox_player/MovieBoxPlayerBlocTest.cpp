// The MovieBox controller against a fake repository: the order of states, retry-once-then-next,
// clearing retries, manual changes and overtaken initialisations.
#include "moviebox_player/presentation/MovieBoxPlayerBloc.h"
#include "FakeMovieBoxRepository.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace tavelo;
using test::FakeMovieBoxRepository;

namespace {

// Each source gets the same Referer header, so a test can tell a stored stream from a copy whose
// headers were cleared.
MovieBoxSource stream(const QString& provider, const QString& quality, const QString& url) {
    MovieBoxSource s;
    s.provider = provider;
    s.quality = quality;
    s.url = url;
    s.headers = {{QStringLiteral("Referer"), QStringLiteral("https://example.test/")}};
    return s;
}

// Season and episode stay unset, as for a film; tests of a series fill them in on the returned
// request. A start of nullopt names no resume position.
MovieBoxPlayerInitializeRequested film(std::optional<qint64> start = std::nullopt) {
    MovieBoxPlayerInitializeRequested request;
    request.mediaId = 42;
    request.mediaType = QStringLiteral("movie");
    request.title = QStringLiteral("Film");
    request.startPositionMs = start;
    return request;
}

// Every state the controller emits, in order.
class Recorder {
public:
    // The connection has no context object and lasts as long as the bloc, so the recorder must
    // stay in place while the bloc can still emit. The slot runs inside the emission and copies
    // the state then, which keeps two quick states as two entries.
    explicit Recorder(MovieBoxPlayerBloc& bloc) {
        QObject::connect(&bloc, &BlocBase::stateChanged,
                         [this, &bloc] { states.append(bloc.state()); });
    }
    QList<MovieBoxPlayerState> states;

    // ASSERT macros need a void function, so a wrong state is noted with EXPECT and an empty Ready
    // keeps the reference valid. The reference points into the list, whose storage may move on the
    // next append: read it before adding another event.
    const MovieBoxPlayerReady& lastReady() const {
        EXPECT_FALSE(states.isEmpty());
        const auto* ready = std::get_if<MovieBoxPlayerReady>(&states.last());
        EXPECT_NE(ready, nullptr) << "the last state is not Ready";
        static const MovieBoxPlayerReady none;
        return ready ? *ready : none;
    }
    QString lastUrl() const { return lastReady().url; }
};

// GoogleTest builds a new fixture for each test, so no retry count carries over. The order of the
// members matters: the bloc takes the repository, and the recorder must be connected before the
// first event is added.
class MovieBoxPlayerBlocTest : public ::testing::Test {
protected:
    FakeMovieBoxRepository repository;
    MovieBoxPlayerBloc bloc{repository};
    Recorder recorder{bloc};

    // Waits for either outcome, so tests of failure can use it too. The ASSERT leaves only this
    // helper; after a timeout the test body still goes on.
    void start(MovieBoxPlayerInitializeRequested request = film()) {
        bloc.add(std::move(request));
        ASSERT_TRUE(test::waitFor([&] { return bloc.isReady() || bloc.isFailed(); }));
    }
    // Failure reports and retry clearing are handled at once, without awaiting.
    void fail(std::optional<qint64> atMs = std::nullopt) {
        bloc.add(MovieBoxPlayerPlaybackFailedRequested{atMs});
    }
};

} // namespace

// A run with streams gives three states: Resolving with nothing found yet, Resolving with the
// streams, and Ready on the first of them.
TEST_F(MovieBoxPlayerBlocTest, InitialisationResolvesTwiceThenEmitsTheFirstStream) {
    const QList<MovieBoxSource> streams{stream("Hindi", "1080P", "https://m/a"),
                                        stream("English", "720P", "https://m/b")};
    repository.streams = streams;
    repository.subtitles = {SubtitleSource{"1", "en", "English", "https://s/1.vtt"}};
    auto request = film(90'000);
    request.subtitle = QStringLiteral("Part one");
    start(request);

    ASSERT_EQ(recorder.states.size(), 3);
    ASSERT_TRUE(std::holds_alternative<MovieBoxPlayerResolving>(recorder.states[0]));
    EXPECT_TRUE(movieBoxPlayerCommon(recorder.states[0]).sources.isEmpty());
    ASSERT_TRUE(std::holds_alternative<MovieBoxPlayerResolving>(recorder.states[1]));
    EXPECT_EQ(movieBoxPlayerCommon(recorder.states[1]).sources, streams);
    const MovieBoxPlayerReady& ready = recorder.lastReady();
    EXPECT_EQ(ready.url, QStringLiteral("https://m/a"));
    EXPECT_EQ(ready.headers, streams[0].headers);
    EXPECT_EQ(ready.currentSource, streams[0]);
    EXPECT_EQ(ready.sources, streams);
    EXPECT_EQ(ready.title, QStringLiteral("Film"));
    EXPECT_EQ(ready.subtitle, QStringLiteral("Part one"));
    EXPECT_EQ(ready.mediaId, 42);
    EXPECT_EQ(ready.startPositionMs, 90'000);
    EXPECT_EQ(ready.subtitles.size(), 1);
    EXPECT_EQ(repository.countRequests, 0) << "a film has no season counts";
}

// Unlike the film above, this request has the "tv" media type and episode numbers, and the counts
// are asked for once and passed on in Ready.
TEST_F(MovieBoxPlayerBlocTest, SeriesCarryTheirSeasonCounts) {
    repository.streams = {stream("Hindi", "720P", "https://m/a")};
    repository.counts = {{1, 10}, {2, 8}};
    MovieBoxPlayerInitializeRequested request = film();
    request.mediaType = QStringLiteral("tv");
    request.seasonNumber = 1;
    request.episodeNumber = 10;
    start(request);
    EXPECT_EQ(repository.countRequests, 1);
    EXPECT_EQ(recorder.lastReady().seasonEpisodeCounts, (QMap<int, int>{{1, 10}, {2, 8}}));
    EXPECT_EQ(recorder.lastReady().episodeNumber, 10);
}

// The fake has no streams by default. The second Resolving, which would carry them, is left out,
// so there are two states instead of three.
TEST_F(MovieBoxPlayerBlocTest, NoStreamsIsAnError) {
    start();
    ASSERT_EQ(recorder.states.size(), 2);
    EXPECT_TRUE(bloc.isFailed());
    EXPECT_TRUE(bloc.sources().isEmpty());
}

// Five failure reports give a, b, b, b, c: each stream has one retry, and clearing gives the
// current one another. Clearing emits no state itself, hence the five at the end.
TEST_F(MovieBoxPlayerBlocTest, RetryOnceThenNextAndRetryAgainAfterClearing) {
    repository.streams = {stream("Hindi", "1080P", "https://m/a"),
                          stream("Hindi", "720P", "https://m/b"),
                          stream("English", "720P", "https://m/c")};
    start(film(5000));
    const qsizetype before = recorder.states.size();

    fail(); // first failure of a: the same stream again
    EXPECT_EQ(recorder.lastUrl(), QStringLiteral("https://m/a"));
    EXPECT_EQ(recorder.lastReady().startPositionMs, 5000) << "the play request's start";
    fail(); // second: on to b
    EXPECT_EQ(recorder.lastUrl(), QStringLiteral("https://m/b"));

    // b plays for a while (retries cleared), then fails twice more: retried once again first.
    fail();
    EXPECT_EQ(recorder.lastUrl(), QStringLiteral("https://m/b"));
    bloc.add(MovieBoxPlayerClearRetriesRequested{});
    fail();
    EXPECT_EQ(recorder.lastUrl(), QStringLiteral("https://m/b")) << "retried after clearing";
    fail();
    EXPECT_EQ(recorder.lastUrl(), QStringLiteral("https://m/c"));
    EXPECT_EQ(recorder.states.size(), before + 5);
}

TEST_F(MovieBoxPlayerBlocTest, RetryAndNextStreamCarryOnFromWhereTheViewerWas) {
    repository.streams = {stream("Hindi", "1080P", "https://m/a"),
                          stream("English", "720P", "https://m/b")};
    start(film(600'000)); // resumed at 10:00
    // The position in the report takes the place of the request's 10:00, for the retry of a as
    // well as for the move to b. Otherwise the viewer would be sent back forty minutes.
    fail(3'000'000);      // broke at 50:00
    EXPECT_EQ(recorder.lastUrl(), QStringLiteral("https://m/a"));
    EXPECT_EQ(recorder.lastReady().startPositionMs, 3'000'000);
    fail(3'000'000);
    EXPECT_EQ(recorder.lastUrl(), QStringLiteral("https://m/b"));
    EXPECT_EQ(recorder.lastReady().startPositionMs, 3'000'000);
}

// Clearing after each retry could keep a stream that plays only for a moment going for ever, so a
// total that clearing does not reset limits it. With a limit of three, reports one to three give a
// again and the fourth gives b, although the retries were cleared just before.
TEST_F(MovieBoxPlayerBlocTest, AStreamThatKeepsPlayingBrieflyAndFailingIsLeftAfterThreeRetries) {
    repository.streams = {stream("Hindi", "1080P", "https://m/a"),
                          stream("English", "720P", "https://m/b")};
    start();
    for (int retry = 1; retry <= MovieBoxPlayerBloc::kMaxRetriesPerStream; ++retry) {
        fail();
        EXPECT_EQ(recorder.lastUrl(), QStringLiteral("https://m/a")) << "retry " << retry;
        bloc.add(MovieBoxPlayerClearRetriesRequested{}); // it plays for a moment
    }
    fail();
    EXPECT_EQ(recorder.lastUrl(), QStringLiteral("https://m/b"));
}

TEST(MovieBoxPlayerBlocDeadEnd, TryingAgainWithNothingPlayingAnswersEveryTime) {
    // No streams at all, or streams none of which plays: each report gets the dead end again
    // (the screen shows its actions once more instead of waiting).
    for (const bool anyStreams : {false, true}) {
        SCOPED_TRACE(anyStreams);
        FakeMovieBoxRepository repository;
        if (anyStreams) {
            repository.streams = {stream("Hindi", "1080P", "https://m/a")};
            // The empty list means that no stream plays, yet the one above is still listed: the
            // run fails with one source instead of none.
            repository.playable = QList<MovieBoxSource>{};
        }
        MovieBoxPlayerBloc bloc{repository};
        Recorder recorder{bloc};
        bloc.add(film());
        ASSERT_TRUE(test::waitFor([&] { return bloc.isFailed(); }));
        const qsizetype before = recorder.states.size();
        bloc.add(MovieBoxPlayerPlaybackFailedRequested{});
        // The same dead end must be emitted as a new state, or a screen waiting for an answer
        // would go on waiting.
        EXPECT_EQ(recorder.states.size(), before + 1);
        EXPECT_TRUE(bloc.isFailed());
        EXPECT_EQ(bloc.sources().size(), anyStreams ? 1 : 0);
    }
}

// The first report is spent on the retry, so the bloc is still Ready; the second finds no other
// stream. The error keeps the stream and the list, so a screen can still name what failed.
TEST_F(MovieBoxPlayerBlocTest, OneStreamFailingTwiceEndsInErrorNamingIt) {
    const MovieBoxSource only = stream("Hindi", "720P", "https://m/a");
    repository.streams = {only};
    start();
    fail();
    EXPECT_TRUE(bloc.isReady());
    fail();
    ASSERT_TRUE(bloc.isFailed());
    EXPECT_EQ(movieBoxPlayerCommon(bloc.state()).currentSource, only);
    EXPECT_EQ(bloc.sources(), QList<MovieBoxSource>{only});
    // Further reports after the error do nothing but report the same dead end.
    fail();
    EXPECT_TRUE(bloc.isFailed());
}

TEST_F(MovieBoxPlayerBlocTest, NextSkipsFailedStreamsAfterAManualReturn) {
    repository.streams = {stream("A", "1080P", "https://m/a"), stream("B", "720P", "https://m/b"),
                          stream("C", "480P", "https://m/c")};
    start();
    fail();
    fail(); // a failed -> b
    fail();
    fail(); // b failed -> c
    EXPECT_EQ(recorder.lastUrl(), QStringLiteral("https://m/c"));
    // The user goes back to a (manual changes ignore the failed set), which fails again: the
    // next stream after a that has not failed is c.
    bloc.add(MovieBoxPlayerChangeSourceRequested{repository.streams[0], 1234});
    EXPECT_EQ(recorder.lastUrl(), QStringLiteral("https://m/a"));
    EXPECT_EQ(recorder.lastReady().startPositionMs, 1234);
    // One report is enough this time, as the manual return does not give a its retry back. The
    // search starts after a, passes over b, which has failed, and stops at c.
    fail();
    EXPECT_EQ(recorder.lastUrl(), QStringLiteral("https://m/c"));
}

// A change names a stream by value, and the controller looks it up in its own list. Without a
// match no state is emitted and the current stream stays.
TEST_F(MovieBoxPlayerBlocTest, ManualChangesMatchTheSameStreamAndIgnoreUnknownOnes) {
    repository.streams = {stream("Hindi", "1080P", "https://m/a"),
                          stream("Hindi", "720P", "https://m/b")};
    start();
    const qsizetype before = recorder.states.size();

    // Same URL but another quality label: not one of ours.
    bloc.add(MovieBoxPlayerChangeSourceRequested{stream("Hindi", "480P", "https://m/b"), 10});
    EXPECT_EQ(recorder.states.size(), before);
    // Headers are not part of the match; the stored stream (with its headers) is played.
    MovieBoxSource chosen = stream("Hindi", "720P", "https://m/b");
    // Playing this copy as given would lose the Referer, so the header check below shows that the
    // stored record was used.
    chosen.headers.clear();
    bloc.add(MovieBoxPlayerChangeSourceRequested{chosen, 60'000});
    EXPECT_EQ(recorder.lastUrl(), QStringLiteral("https://m/b"));
    EXPECT_EQ(recorder.lastReady().headers, repository.streams[1].headers);
    EXPECT_EQ(recorder.lastReady().startPositionMs, 60'000);
}

// Each of these events is handled within add(), so the checks can follow without waiting.
TEST_F(MovieBoxPlayerBlocTest, EventsBeforeInitialisationDoNothing) {
    bloc.add(MovieBoxPlayerPlaybackFailedRequested{});
    bloc.add(MovieBoxPlayerChangeSourceRequested{stream("A", "1", "https://m/a"), 0});
    bloc.add(MovieBoxPlayerClearRetriesRequested{});
    EXPECT_TRUE(recorder.states.isEmpty());
    EXPECT_TRUE(std::holds_alternative<MovieBoxPlayerInitial>(bloc.state()));
}

TEST_F(MovieBoxPlayerBlocTest, AnOvertakenInitialisationEmitsNothingMore) {
    repository.holdStreams = true;
    repository.streams = {stream("Old", "720P", "https://m/old")};
    repository.subtitles = {SubtitleSource{"1", "en", "English", "https://s/old.vtt"}};
    bloc.add(film());
    // The first run must have begun with the held setting before the fake is changed for the
    // second one.
    ASSERT_TRUE(test::waitFor([&] { return recorder.states.size() == 1; }));

    // A second request (the next episode, say) is answered while the first still waits.
    repository.holdStreams = false;
    repository.streams = {stream("New", "1080P", "https://m/new")};
    repository.subtitles = {};
    MovieBoxPlayerInitializeRequested episode = film();
    episode.mediaId = 7;
    bloc.add(episode);
    ASSERT_TRUE(test::waitFor([&] { return bloc.isReady(); }));
    const qsizetype settled = recorder.states.size();
    EXPECT_EQ(settled, 4) << "Resolving (first), Resolving, Resolving with streams, Ready";

    // The first answer arrives late: nothing is emitted and nothing of it is kept.
    repository.release();
    // The released run may need the event loop to go on; this gives a wrong emission the chance to
    // show before the states are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.states.size(), settled);
    fail(); // the retry re-emits what the controller remembers
    EXPECT_EQ(recorder.lastUrl(), QStringLiteral("https://m/new"));
    EXPECT_EQ(recorder.lastReady().mediaId, 7);
    EXPECT_TRUE(recorder.lastReady().subtitles.isEmpty())
        << "the older run must not leave its subtitles behind";
}

// The one Resolving comes before the close. The answer released afterwards must add neither a
// Ready nor an error.
TEST_F(MovieBoxPlayerBlocTest, ClosedWhileWaitingEmitsNothing) {
    repository.holdStreams = true;
    repository.streams = {stream("A", "720P", "https://m/a")};
    bloc.add(film());
    ASSERT_TRUE(test::waitFor([&] { return recorder.states.size() == 1; }));
    bloc.close();
    repository.release();
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.states.size(), 1);
}
