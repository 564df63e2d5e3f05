// The scraper player's controller with a fake repository: the messages on the way to a stream,
// the fallback walk, manual choices and overtaken requests.
#include "player/presentation/PlayerBloc.h"
#include "TestSupport.h"
#include "player/data/StreamingRepository.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>

using namespace tavelo;

namespace {

// Drives the player's controller through its events and compares the states it emits. The fake
// repository answers from tables that a test fills, counts what it was asked, and can hold answers
// back until release(). The fixture connects to stateChanged before a test adds its first event
// and stores each emitted state; messages() turns that record into readable lines, while playing()
// looks at the current state only. Steps that need an answer from the repository are awaited with
// waitFor, whereas a switch between results already known is checked right after the event.
ScraperServer server(int id, const QString& scraper, QStringList types = {"movie", "tv"}) {
    ScraperServer s;
    s.id = id;
    s.name = QStringLiteral("Server ") + scraper.toUpper();
    s.scraper = scraper;
    s.webSupport = true;
    s.types = std::move(types);
    return s;
}

// Everything is derived from the label, so two calls with the same label give equal sources. Tests
// rely on this when they compare with a newly built one.
ScraperSource source(const QString& label) {
    ScraperSource s;
    s.id = label;
    s.label = label;
    s.orgUri = QStringLiteral("https://cdn.example/%1.m3u8").arg(label);
    return s;
}

// Answers from fixed tables; with `hold` set, the servers list and source requests wait for
// release().
class FakeRepository : public QObject, public StreamingRepository {
    Q_OBJECT
public:
    QList<ScraperServer> servers;
    // Two kinds of emptiness are kept apart: an absent optional is an answer without a list, an
    // empty list is a list without links. A provider missing from the table counts as the first
    // kind.
    QHash<QString, std::optional<QList<ScraperSource>>> sources;
    QMap<int, int> counts;
    // Labels of the sources that filterPlayableSources() removes.
    QSet<QString> unplayable;
    bool hold = false;
    QStringList asked;
    // Counts server, source and season requests; the playability check is not counted.
    int requests = 0;

    // Wakes the calls that are waiting at this moment. A call that starts to wait later needs
    // another release().
    void release() { Q_EMIT released(); }

    QCoro::Task<QList<ScraperServer>> getServers() override {
        ++requests;
        // Copied before the wait, so the answer is the one that was valid when the request was
        // made, even if the test changes the table meanwhile.
        const QList<ScraperServer> answer = servers;
        if (hold)
            co_await qCoro(this, &FakeRepository::released);
        co_return answer;
    }
    QCoro::Task<std::optional<QList<ScraperSource>>>
    getSources(int, QString, QString provider, std::optional<int>, std::optional<int>) override {
        ++requests;
        asked << provider;
        const auto answer = sources.value(provider);
        if (hold)
            co_await qCoro(this, &FakeRepository::released);
        co_return answer;
    }
    QCoro::Task<QList<ScraperSource>> filterPlayableSources(QList<ScraperSource> in) override {
        // Works on the coroutine's own copy and keeps the order of the remaining sources, which
        // decides what is played first.
        in.removeIf([&](const ScraperSource& s) { return unplayable.contains(s.label); });
        co_return in;
    }
    QCoro::Task<QMap<int, int>> getSeasonEpisodeCounts(int) override {
        ++requests;
        co_return counts;
    }

Q_SIGNALS:
    void released();
};

PlayerInitializeRequested film(int id = 550) {
    PlayerInitializeRequested r;
    r.mediaId = id;
    r.mediaType = QStringLiteral("movie");
    r.title = QStringLiteral("Film %1").arg(id);
    return r;
}

class PlayerBlocTest : public ::testing::Test {
protected:
    void SetUp() override {
        repository.servers = {server(1, "a"), server(2, "b")};
        repository.sources["a"] = QList<ScraperSource>{source("a1"), source("a2")};
        repository.sources["b"] = QList<ScraperSource>{source("b1")};
        // Connected here, before a test can add an event, so that the first message is recorded as
        // well.
        QObject::connect(&bloc, &BlocBase::stateChanged, [this] { states << bloc.state(); });
    }

    void start(PlayerInitializeRequested request = film()) {
        bloc.add(std::move(request));
        // Either outcome ends the wait, so a test that expects a stream does not sit out the
        // timeout when the controller fails. An ASSERT in a helper leaves only the helper, not the
        // calling test.
        ASSERT_TRUE(test::waitFor([&] { return bloc.isReady() || bloc.isFailed(); }));
    }
    // Empty in any state but ready, so a comparison with a label also checks that something is
    // playing.
    QString playing() const {
        const auto* ready = std::get_if<PlayerStreamReady>(&bloc.state());
        return ready && ready->currentSource ? ready->currentSource->label : QString();
    }
    QStringList messages() const {
        QStringList out;
        // States of other kinds add no line, so the result lists just resolving, error and ready
        // states in the order they were emitted.
        for (const PlayerState& s : states) {
            if (const auto* r = std::get_if<PlayerResolvingStream>(&s))
                out << r->message;
            else if (const auto* e = std::get_if<PlayerStreamError>(&s))
                out << QStringLiteral("error: ") + e->message;
            else if (const auto* ready = std::get_if<PlayerStreamReady>(&s))
                out << QStringLiteral("ready: ") + ready->currentSource->label;
        }
        return out;
    }

    // The controller is constructed from this repository, so it is declared first and destroyed
    // after the controller.
    FakeRepository repository;
    PlayerBloc bloc{repository};
    QList<PlayerState> states;
};

} // namespace

TEST_F(PlayerBlocTest, ResolvesTheFirstSourceOfTheFirstServer) {
    repository.servers << server(3, "c");
    // Server c answers without a list, so it is counted among the servers asked but adds no link.
    repository.sources["c"] = std::nullopt;
    start();
    // The first number counts servers and the second counts links: a, b and c make 3 servers, and
    // a1, a2 and b1 make 3 links.
    EXPECT_EQ(messages(),
              (QStringList{"Fetching streaming servers...", "Finding streams from 3 servers...",
                           "Checking 3 stream links...", "ready: a1"}));
    const auto& ready = std::get<PlayerStreamReady>(bloc.state());
    EXPECT_EQ(ready.streamUrl, source("a1").orgUri);
    EXPECT_EQ(ready.title, QStringLiteral("Film 550"));
    EXPECT_EQ(ready.mediaId, 550);
    // Server c is gone because it gave no links, and the sources are those of the current server
    // alone, without b1.
    EXPECT_EQ(ready.servers, (QList<ScraperServer>{server(1, "a"), server(2, "b")}));
    EXPECT_EQ(ready.sources, (QList<ScraperSource>{source("a1"), source("a2")}));
    EXPECT_EQ(ready.currentServer, server(1, "a"));
}

TEST_F(PlayerBlocTest, ServersAreChosenByMediaTypeOrAllWhenNoneFits) {
    // Only b offers series, so an episode must leave a unasked.
    repository.servers = {server(1, "a", {"movie"}), server(2, "b", {"tv"})};
    repository.counts = {{1, 8}, {2, 10}};
    PlayerInitializeRequested episode = film(1399);
    episode.mediaType = QStringLiteral("tv");
    episode.seasonNumber = 1;
    episode.episodeNumber = 8;
    start(episode);
    EXPECT_EQ(repository.asked, QStringList{"b"});
    EXPECT_EQ(playing(), QStringLiteral("b1"));
    // The season counts come from a request of their own and are kept in the part that the states
    // share.
    EXPECT_EQ(playerCommon(bloc.state()).seasonEpisodeCounts, (QMap<int, int>{{1, 8}, {2, 10}}));

    // Films only, asked for a series: every server is used.
    repository.servers = {server(1, "a", {"movie"}), server(2, "b", {"movie"})};
    repository.asked.clear();
    start(episode);
    EXPECT_EQ(repository.asked, (QStringList{"a", "b"}));
}

TEST_F(PlayerBlocTest, DeadEndsOfInitialisation) {
    struct Case {
        const char* name;
        std::function<void(FakeRepository&)> setUp;
        QString message;
    };
    const std::vector<Case> cases{
        {"no servers", [](FakeRepository& r) { r.servers.clear(); },
         "No active streaming servers found."},
        {"no sources",
         [](FakeRepository& r) {
             // One server gives an empty list and the other no list at all; together they still
             // count as no sources.
             r.sources["a"] = QList<ScraperSource>{};
             r.sources["b"] = std::nullopt;
         },
         "No stream sources found."},
        {"nothing playable",
         [](FakeRepository& r) {
             r.unplayable = {"a1", "a2", "b1"};
         },
         "No playable streams found."},
    };
    for (const Case& c : cases) {
        // Each case gets its own repository and controller, hiding the fixture's, so that no
        // result or failed source is carried into the next case.
        FakeRepository repository;
        repository.servers = {server(1, "a"), server(2, "b")};
        repository.sources["a"] = QList<ScraperSource>{source("a1"), source("a2")};
        repository.sources["b"] = QList<ScraperSource>{source("b1")};
        c.setUp(repository);
        PlayerBloc bloc(repository);
        bloc.add(film());
        ASSERT_TRUE(test::waitFor([&] { return bloc.isFailed(); })) << c.name;
        EXPECT_EQ(bloc.message(), c.message) << c.name;
        // A failure report with nothing playing changes nothing.
        const PlayerState before = bloc.state();
        bloc.reportPlaybackFailed();
        EXPECT_TRUE(bloc.state() == before) << c.name;
    }
}

TEST_F(PlayerBlocTest, FailuresWalkForwardAndDuplicatesAreIgnored) {
    start();
    EXPECT_EQ(playing(), QStringLiteral("a1"));
    // The first report marks a1 as failed and moves on within the same call, so no wait is needed
    // before the check.
    bloc.reportPlaybackFailed();
    EXPECT_EQ(playing(), QStringLiteral("a2"));

    // Back to the failed a1 by hand: a report of it again is a duplicate and changes nothing.
    bloc.add(PlayerChangeSourceRequested{source("a1")});
    ASSERT_EQ(playing(), QStringLiteral("a1"));
    const qsizetype emitted = states.size();
    bloc.reportPlaybackFailed();
    EXPECT_EQ(states.size(), emitted);
    EXPECT_EQ(playing(), QStringLiteral("a1"));

    bloc.add(PlayerChangeSourceRequested{source("a2")});
    // This is the first report for a2, so it counts. Server a has nothing after a2, and the walk
    // goes on to b1.
    bloc.reportPlaybackFailed();
    EXPECT_EQ(playing(), QStringLiteral("b1"));
    // With the change of server the list of sources is replaced by that of server b.
    EXPECT_EQ(std::get<PlayerStreamReady>(bloc.state()).sources,
              QList<ScraperSource>{source("b1")});
    bloc.reportPlaybackFailed();
    ASSERT_TRUE(bloc.isFailed());
    EXPECT_EQ(bloc.message(), QStringLiteral("Playback failed on all available streams."));
    const PlayerStateBase& dead = playerCommon(bloc.state());
    // The error state still names the last pair tried and keeps both servers, so the page can go
    // on offering them.
    EXPECT_EQ(dead.currentServer, server(2, "b"));
    EXPECT_EQ(dead.currentSource, source("b1"));
    EXPECT_EQ(dead.servers.size(), 2);

    // The failed pair reported again: ignored. The validated results stay for a manual choice.
    const qsizetype afterError = states.size();
    bloc.reportPlaybackFailed();
    EXPECT_EQ(states.size(), afterError);
    bloc.add(PlayerChangeServerRequested{server(1, "a")});
    // A manual choice is not held back by earlier failures: server a starts at its first source
    // again, although a1 has failed before.
    EXPECT_EQ(playing(), QStringLiteral("a1"));
}

TEST_F(PlayerBlocTest, ManualChoices) {
    start();
    // A source of another server than the current one is ignored.
    const qsizetype emitted = states.size();
    // The current server is a, and b1 is not in its list.
    bloc.add(PlayerChangeSourceRequested{source("b1")});
    EXPECT_EQ(states.size(), emitted);
    EXPECT_EQ(playing(), QStringLiteral("a1"));

    // A prevalidated server starts at its first source without asking again.
    const int requests = repository.requests;
    bloc.add(PlayerChangeServerRequested{server(2, "b")});
    EXPECT_EQ(playing(), QStringLiteral("b1"));
    // An unchanged count shows that the links found during initialisation were used again.
    EXPECT_EQ(repository.requests, requests);

    // A server not resolved yet is asked, checked and joins the results.
    repository.sources["c"] = QList<ScraperSource>{source("c1"), source("c2")};
    bloc.add(PlayerChangeServerRequested{server(3, "c")});
    ASSERT_TRUE(test::waitFor([&] { return playing() == QLatin1String("c1"); }));
    EXPECT_TRUE(messages().contains(QStringLiteral("Checking Server C...")));
    // Servers a and b from the start, plus c.
    EXPECT_EQ(std::get<PlayerStreamReady>(bloc.state()).servers.size(), 3);

    struct Case {
        const char* scraper;
        std::optional<QList<ScraperSource>> answer;
        const char* unplayable;
        QString message;
    };
    const std::vector<Case> cases{
        {"d", std::nullopt, "", "No sources available from Server D."},
        {"e", QList<ScraperSource>{}, "", "No sources available from Server E."},
        {"f", QList<ScraperSource>{source("f1")}, "f1", "No playable sources from Server F."},
    };
    int id = 4;
    for (const Case& c : cases) {
        repository.sources[c.scraper] = c.answer;
        // Assigning replaces the whole set, so a label from the case before does not linger.
        repository.unplayable = {c.unplayable};
        bloc.add(PlayerChangeServerRequested{server(id, c.scraper)});
        ASSERT_TRUE(test::waitFor([&] { return bloc.isFailed(); })) << c.scraper;
        EXPECT_EQ(bloc.message(), c.message);
        // The failed server becomes the current one with no sources of its own, instead of the
        // state falling back to the server that played before.
        EXPECT_EQ(playerCommon(bloc.state()).currentServer, server(id, c.scraper));
        EXPECT_TRUE(playerCommon(bloc.state()).sources.isEmpty());
        // Each server gets its own id, from 4 for d to 6 for f, as a backend would give them.
        ++id;
        // Playing server a again leaves the failed state. Without this, the next case's wait for a
        // failure would be satisfied by the old one.
        bloc.add(PlayerChangeServerRequested{server(1, "a")});
    }
}

TEST_F(PlayerBlocTest, CurrentServerNotAmongTheResultsFallsBackToTheFirstUntried) {
    start();
    bloc.reportPlaybackFailed();
    ASSERT_EQ(playing(), QStringLiteral("a2"));
    // While server C is being checked, it is the current server but has no results yet.
    repository.sources["c"] = QList<ScraperSource>{source("c1")};
    // Holds back the answer for c, so that the failure report below arrives while that server is
    // still being resolved.
    repository.hold = true;
    bloc.add(PlayerChangeServerRequested{server(3, "c")});
    ASSERT_TRUE(bloc.isResolving());
    bloc.reportPlaybackFailed();
    EXPECT_EQ(playing(), QStringLiteral("a2")) << "a1 failed; a2 is the first untried source";
    EXPECT_EQ(playerCommon(bloc.state()).currentServer, server(1, "a"));
    // The answer for c arrives after playback went back to a2, and it still takes over: a failure
    // report does not cancel the pending choice.
    repository.release();
    ASSERT_TRUE(test::waitFor([&] { return playing() == QLatin1String("c1"); }));
}

TEST_F(PlayerBlocTest, OvertakenInitialisationEmitsNothingMore) {
    repository.hold = true;
    bloc.add(film(1));
    bloc.add(film(2));
    // Cleared before the release, so that the source requests that follow are not held in turn.
    // Both initialisations are already waiting, and one signal wakes them together.
    repository.hold = false;
    repository.release();
    ASSERT_TRUE(test::waitFor([&] { return bloc.isReady(); }));
    // The condition cannot come true, so this just runs the event loop for 50 ms and gives a late
    // emission of the first request the chance to show up.
    test::waitFor([] { return false; }, std::chrono::milliseconds(50));
    int ready = 0;
    for (const PlayerState& s : states) {
        if (const auto* r = std::get_if<PlayerStreamReady>(&s)) {
            ++ready;
            EXPECT_EQ(r->mediaId, 2);
        }
    }
    // Exactly one ready state, and it belongs to the second film; the first request ended without
    // a result of its own.
    EXPECT_EQ(ready, 1);
    // The second request's "Fetching streaming servers..." equals the first's: one emission.
    EXPECT_EQ(messages().count(QStringLiteral("Fetching streaming servers...")), 1);
}

TEST_F(PlayerBlocTest, OfflineRequestPlaysTheGivenFileWithoutNetwork) {
    // Runs once without a file address and once with one; both must end in a ready state.
    for (const std::optional<QString>& url :
         {std::optional<QString>(), std::optional<QString>("/data/media/550_720p.mp4")}) {
        PlayerInitializeRequested offline = film();
        offline.isOffline = true;
        offline.streamUrl = url;
        bloc.add(offline);
        // Checked without waiting, since an offline request has nothing to ask and is ready as
        // soon as the event is added.
        ASSERT_TRUE(bloc.isReady());
        const auto& ready = std::get<PlayerStreamReady>(bloc.state());
        EXPECT_EQ(ready.streamUrl, url.value_or(QString()));
        EXPECT_TRUE(ready.servers.isEmpty());
        EXPECT_TRUE(ready.sources.isEmpty());
        ASSERT_TRUE(ready.currentServer);
        // The offline state carries a made-up server and source, so code that reads the current
        // pair needs no special case.
        EXPECT_EQ(ready.currentServer->id, 1);
        EXPECT_EQ(ready.currentServer->name, QStringLiteral("Offline"));
        EXPECT_EQ(ready.currentSource->orgUri, ready.streamUrl);
    }
    // Covers both rounds: neither servers, sources nor season counts were asked for.
    EXPECT_EQ(repository.requests, 0);
}

#include "PlayerBlocTest.moc"
