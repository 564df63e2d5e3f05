// The web-player list without a server: reading and ordering an answer, the embed address, the
// scraper display names and the list controller driven by a fake repository.
#include "TestGate.h"
#include "TestSupport.h"
#include "models/ScraperServer.h"
#include "streaming_server/data/StreamingServerRepository.h"
#include "streaming_server/presentation/ServerNameHelper.h"
#include "streaming_server/presentation/StreamingServerBloc.h"
#include "json/JsonReadError.h"

#include <QObject>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>

using namespace tavelo;

namespace {

QStringList names(const QList<StreamingServer>& servers) {
    QStringList out;
    for (const StreamingServer& server : servers)
        out << server.name();
    return out;
}

// Runs only the reading step, with no client or network. Errors in the body come out as
// exceptions, which the tests below rely on.
QList<StreamingServer> read(const char* body) {
    return StreamingServerRepository::serversFromBody(QByteArray(body));
}

// Answers each fetch with the next prepared list; a list may wait until `gate` is renamed.
class FakeRepository : public StreamingServerRepository {
public:
    // The call is counted before any pause or failure, so `calls` includes fetches that are still
    // waiting or that throw. A failure takes precedence over the prepared answers, and once those
    // are used up each further fetch gives an empty list.
    QCoro::Task<QList<StreamingServer>> fetchServers() override {
        ++calls;
        if (waitForGate)
            co_await qCoro(&gate, &test::TestGate::opened);
        if (failure)
            throw std::runtime_error(failure);
        co_return answers.isEmpty() ? QList<StreamingServer>{} : answers.takeFirst();
    }
    QList<QList<StreamingServer>> answers;
    // Null means that the fetch succeeds; otherwise this is the text of the exception thrown.
    const char* failure = nullptr;
    bool waitForGate = false;
    test::TestGate gate;
    int calls = 0;
};

StreamingServer server(const QString& name, int priority = 0) {
    return StreamingServer(
        {.name = name, .baseUrl = "https://e.example/" + name, .priority = priority});
}

} // namespace

// A missing or null priority counts as 0 and comes first; a null `enabled` counts as enabled. The
// result runs 0, 0, 1, 3, 3, 5, and equal priorities keep the order of the answer, so the sort has
// to be stable.
TEST(StreamingServerReading, KeepsEnabledServersByPriorityWithTheBackendsOrderForTies) {
    const QList<StreamingServer> servers = read(R"({"success": true, "servers": [
        {"name": "five", "priority": 5},
        {"name": "off", "priority": 0, "enabled": false},
        {"name": "one", "priority": 1, "enabled": true},
        {"name": "three-a", "priority": 3},
        {"name": "no-priority"},
        {"name": "three-b", "priority": 3, "enabled": null},
        {"name": "null-priority", "priority": null}
    ]})");
    EXPECT_EQ(names(servers),
              (QStringList{"no-priority", "null-priority", "one", "three-a", "three-b", "five"}));
}

TEST(StreamingServerReading, FieldsAndDefaults) {
    const QList<StreamingServer> servers = read(R"({"success": true, "servers": [
        {"_id": "a1", "name": "Nova", "baseUrl": "https://n.example/embed", "query": "x=1",
         "badge": "HD", "priority": 2, "type": "movie", "languages": ["hi", "en"]},
        {}
    ]})");
    ASSERT_EQ(servers.size(), 2);
    // The empty object was sent second but reads as priority 0, so it sorts ahead of Nova with
    // priority 2.
    const StreamingServer& empty = servers[0];
    EXPECT_EQ(empty.id(), "");
    EXPECT_EQ(empty.name(), "");
    EXPECT_EQ(empty.baseUrl(), "");
    EXPECT_EQ(empty.query(), std::nullopt);
    EXPECT_EQ(empty.badge(), "");
    EXPECT_TRUE(empty.enabled());
    EXPECT_EQ(empty.priority(), 0);
    const StreamingServer& nova = servers[1];
    EXPECT_EQ(nova.id(), "a1");
    EXPECT_EQ(nova.baseUrl(), "https://n.example/embed");
    EXPECT_EQ(nova.query(), QString("x=1"));
    EXPECT_EQ(nova.badge(), "HD");
}

// Only the boolean true counts as success, not "true" or 1. These answers give an empty list
// without an exception, and so does a success that has no `servers` key.
TEST(StreamingServerReading, AnythingButSuccessTrueGivesNoServers) {
    const char* const bodies[] = {
        R"({"success": false, "servers": [{"name": "a"}]})",
        R"({"servers": [{"name": "a"}]})",
        R"({"success": "true", "servers": [{"name": "a"}]})",
        R"({"success": 1, "servers": [{"name": "a"}]})",
        R"({"success": true})",
    };
    for (const char* body : bodies)
        EXPECT_TRUE(read(body).isEmpty()) << body;
}

// One bad entry discards the good ones beside it: "ok" is not returned when its neighbour's
// priority is "1" or 1.5. `type` and `languages` are checked as well. A body that is not an
// object, or not JSON, throws the same error.
TEST(StreamingServerReading, AWrongTypeAnywhereFailsTheWholeList) {
    const char* const bodies[] = {
        R"({"success": true, "servers": [{"name": "ok"}, {"priority": "1"}]})",
        R"({"success": true, "servers": [{"name": "ok"}, {"priority": 1.5}]})",
        R"({"success": true, "servers": [{"enabled": "yes"}]})",
        R"({"success": true, "servers": [{"query": 5}]})",
        R"({"success": true, "servers": [{"name": 7}]})",
        R"({"success": true, "servers": [{"type": ["movie"]}]})",
        R"({"success": true, "servers": [{"languages": "en"}]})",
        R"({"success": true, "servers": [{"languages": ["en", 3]}]})",
        R"({"success": true, "servers": ["not an object"]})",
        R"({"success": true, "servers": {"name": "a"}})",
        R"([{"success": true}])",
        R"(<html>502</html>)",
    };
    for (const char* body : bodies)
        EXPECT_THROW(read(body), JsonReadError) << body;
}

// A film ignores season and episode even when they are given. An empty query adds no question
// mark, and a query is appended as it stands, so the space in "x y" is not encoded.
TEST(StreamingServerEmbedUrl, FilmsSeriesAndTheQuery) {
    struct Case {
        const char* type;
        int id;
        std::optional<int> season, episode;
        std::optional<QString> query;
        const char* expected;
    };
    const Case cases[] = {
        {"movie", 550, std::nullopt, std::nullopt, std::nullopt, "B/movie/550"},
        {"movie", 550, 2, 5, QString("a=1"), "B/movie/550?a=1"},
        {"tv", 1399, 2, 5, std::nullopt, "B/tv/1399/2/5"},
        {"tv", 1399, 2, 5, QString(""), "B/tv/1399/2/5"},
        {"tv", 1399, 2, 5, QString("a=1&b=x y"), "B/tv/1399/2/5?a=1&b=x y"},
        // Anything but "movie" is a series.
        {"person", 7, 1, 1, std::nullopt, "B/tv/7/1/1"},
        // A series opened without numbers plays its first episode.
        {"tv", 1399, std::nullopt, std::nullopt, std::nullopt, "B/tv/1399/1/1"},
    };
    for (const Case& c : cases) {
        const StreamingServer s({.baseUrl = "B", .query = c.query});
        EXPECT_EQ(s.embedUrl(c.type, c.id, c.season, c.episode), QString(c.expected)) << c.expected;
    }
}

// The scraper key is matched after trimming and without regard to case, so "  NITRO " and "nitro"
// agree. The match is otherwise exact: "em-8" has a display name, but "em 8" does not and falls
// back to the server's own name, as an empty key does.
TEST(ServerNameHelper, DisplayNames) {
    EXPECT_EQ(ServerNameHelper::getName(nullptr), "Auto");
    struct Case {
        const char* scraper;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"  NITRO ", "n", "Desi Stream"},
        {"nitro", "n", "Desi Stream"},
        {"Rive-HindiCast", "r", "Hindi Stream"},
        {"em-8", "e", "Vid Hindi"},
        {"k4khdhub", "k", "4K Hub"},
        {"hdhub4u", "h", "4K Stream"},
        {"yomovies", "y", "StreamX"},
        {"unknown-site", "Own Name", "Own Name"},
        {"", "Blank", "Blank"},
        {"em 8", "Spaced", "Spaced"},
    };
    for (const Case& c : cases) {
        const ScraperServer s{.name = c.name, .scraper = c.scraper};
        EXPECT_EQ(ServerNameHelper::getName(&s), QString(c.expected)) << c.scraper;
    }
}

TEST(StreamingServerState, CopyWithKeepsServersAndClearsTheError) {
    const StreamingServerState start{{server("a")}, false, QString("old")};
    // Servers left out of the call are carried over, but an error left out is cleared, so "old"
    // does not survive into the loading state.
    const StreamingServerState loading = start.copyWith(true);
    EXPECT_EQ(names(loading.servers), QStringList{"a"});
    EXPECT_TRUE(loading.isLoading);
    EXPECT_EQ(loading.error, std::nullopt);
    const StreamingServerState replaced = start.copyWith(false, QList<StreamingServer>{}, "e");
    EXPECT_TRUE(replaced.servers.isEmpty());
    EXPECT_EQ(replaced.error, QString("e"));
}

TEST(StreamingServerBloc, FetchesAndAnEmptySecondAnswerKeepsTheServers) {
    FakeRepository repository;
    repository.answers = {{server("one"), server("two")}, {}};
    StreamingServerBloc bloc(repository);
    EXPECT_EQ(bloc.state(), StreamingServerState{});
    EXPECT_TRUE(bloc.status().isInitial());

    QList<StreamingServerState> seen;
    QList<LoadStatus> statuses;
    // State and status are copied at each signal, because by the time the test looks the bloc
    // holds only the latest values.
    QObject::connect(&bloc, &BlocBase::stateChanged, [&] {
        seen << bloc.state();
        statuses << bloc.status();
    });
    bloc.add(FetchStreamingServers{});
    // Each fetch emits twice, first loading and then the outcome, so one fetch makes two snapshots
    // and two fetches make four.
    ASSERT_TRUE(test::waitFor([&] { return seen.size() == 2; }));
    EXPECT_TRUE(seen[0].isLoading);
    EXPECT_FALSE(seen[1].isLoading);
    EXPECT_EQ(names(seen[1].servers), (QStringList{"one", "two"}));
    EXPECT_EQ(seen[1].error, std::nullopt);
    EXPECT_EQ(bloc.serverValues().size(), 2);
    EXPECT_EQ(bloc.serverValues()[1].value<StreamingServer>().name(), "two");

    bloc.add(FetchStreamingServers{});
    ASSERT_TRUE(test::waitFor([&] { return seen.size() == 4; }));
    EXPECT_TRUE(seen[2].isLoading);
    EXPECT_EQ(names(seen[2].servers), (QStringList{"one", "two"})) << "kept while loading";
    // An empty answer counts as an error, yet the servers from the first fetch stay in the state,
    // so a list already offered is not lost.
    EXPECT_EQ(seen[3],
              (StreamingServerState{
                  {server("one"), server("two")}, false, StreamingServerBloc::kNoServersError}));
    EXPECT_EQ(repository.calls, 2);
    EXPECT_EQ(statuses,
              (QList<LoadStatus>{LoadStatus::loading(), LoadStatus::loaded(), LoadStatus::loading(),
                                 LoadStatus::error(StreamingServerBloc::kNoServersError)}));
}

TEST(StreamingServerBloc, AFailureKeepsItsTextAndAClosedBlocEmitsNothing) {
    FakeRepository repository;
    repository.failure = "backend exploded";
    StreamingServerBloc bloc(repository);
    bloc.add(FetchStreamingServers{});
    // add() emits the loading state before it returns, as the second half of this test shows, so
    // this wait cannot end early on the initial state.
    ASSERT_TRUE(test::waitFor([&] { return !bloc.state().isLoading; }));
    EXPECT_EQ(bloc.state().error, QString("backend exploded"));
    EXPECT_EQ(bloc.status(), LoadStatus::error("backend exploded"));

    FakeRepository slow;
    slow.waitForGate = true;
    slow.answers = {{server("late")}};
    StreamingServerBloc closing(slow);
    QSignalSpy changes(&closing, &BlocBase::stateChanged);
    closing.add(FetchStreamingServers{});
    // The one change so far is the loading state; the fetch itself is now held at the gate.
    EXPECT_EQ(changes.size(), 1);
    // The order matters: the bloc closes while its fetch is suspended, and only then does the
    // answer arrive. Events are processed afterwards so that a late emission would have its chance
    // to be counted.
    closing.close();
    slow.gate.open();
    QCoreApplication::processEvents();
    EXPECT_EQ(changes.size(), 1);
    EXPECT_TRUE(closing.state().servers.isEmpty());
}
