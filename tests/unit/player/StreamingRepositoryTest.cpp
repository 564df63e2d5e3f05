// The scraper answers' rules, and resolution over several servers with a fake backend.
#include "player/data/StreamingRepository.h"
#include "TestSupport.h"
#include "models/SeasonEpisodeCounts.h"
#include "json/JsonReadError.h"

#include <QHash>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>
#include <stdexcept>

using namespace tavelo;
using namespace std::chrono_literals;

namespace {

// Checks the repository's rules in two ways, both without a network. The static functions get
// small JSON bodies and must return a list, return none or throw. Resolution runs on a subclass
// that replaces only getSources() with answers from a table, so getSourcesFromServers() and
// filterPlayableSources() are the real ones. Delays in the table make answers arrive in another
// order than the servers were asked, which shows whether the results keep the order of the
// servers.
QJsonValue json(const char* text) {
    // Text that holds no object gives an empty object here, so the tests for other kinds of value
    // build their QJsonValue directly.
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

QStringList labels(const QList<ScraperSource>& sources) {
    QStringList out;
    for (const ScraperSource& s : sources)
        out << s.label;
    return out;
}

ScraperServer server(int id, const QString& scraper) {
    ScraperServer s;
    s.id = id;
    s.name = scraper.toUpper();
    s.scraper = scraper;
    s.webSupport = true;
    return s;
}

// Built from the label alone, so equal labels give equal sources and whole lists can be compared.
ScraperSource source(const QString& label) {
    ScraperSource s;
    s.id = label;
    s.label = label;
    s.orgUri = QStringLiteral("https://cdn.example/") + label;
    return s;
}

// Answers per provider after a delay; "throw" answers by throwing, a missing entry with no list.
class FakeScraper : public StreamingRepository {
public:
    // The tests fill this by position, as in {0ms, std::nullopt, true}, so the order of the fields
    // matters.
    struct Answer {
        std::chrono::milliseconds delay{0};
        std::optional<QList<ScraperSource>> sources;
        bool fail = false;
    };
    QHash<QString, Answer> answers;
    QStringList started;
    // How many requests were out when the first answer came.
    qsizetype startedAtFirstAnswer = -1;

    QCoro::Task<std::optional<QList<ScraperSource>>>
    getSources(int, QString, QString provider, std::optional<int>, std::optional<int>) override {
        // Noted before the wait, so the list shows the order of asking and not that of answering.
        started << provider;
        const Answer answer = answers.value(provider);
        // Even a delay of 0 ms goes through the event loop, so the caller can ask the next server
        // before this answer arrives.
        co_await QCoro::sleepFor(answer.delay);
        if (startedAtFirstAnswer < 0)
            startedAtFirstAnswer = started.size();
        // Thrown after the delay and the count, so a failure counts as an answer as well.
        if (answer.fail)
            throw std::runtime_error("connection reset");
        co_return answer.sources;
    }
};

} // namespace

TEST(StreamingRepositoryRules, SourcesQueryAsksForAnEpisodeOnlyWithBothNumbers) {
    using Query = QList<QPair<QString, QString>>;
    const Query movie{{"provider", "nitro"}, {"type", "movie"}};
    // For a film the numbers are dropped even when both are given.
    EXPECT_EQ(StreamingRepository::sourcesQuery("nitro", "movie", 1, 2), movie);
    EXPECT_EQ(StreamingRepository::sourcesQuery("nitro", "tv", 1, std::nullopt), movie)
        << "a series without its episode asks for a film";
    EXPECT_EQ(StreamingRepository::sourcesQuery("nitro", "tv", std::nullopt, 3), movie);
    // Season 2 and episode 5 are each sent under a short and a long name.
    EXPECT_EQ(StreamingRepository::sourcesQuery("nitro", "tv", 2, 5), (Query{{"provider", "nitro"},
                                                                             {"type", "tv"},
                                                                             {"s", "2"},
                                                                             {"e", "5"},
                                                                             {"season", "2"},
                                                                             {"episode", "5"}}));
}

TEST(StreamingRepositoryRules, SourcesBodyOrderAndDropping) {
    // Links with "hindi" in the label move to the front, whatever the case of the letters. Within
    // both groups the order stays: u2 and u3 come first, then u1 and u4.
    const auto ordered = StreamingRepository::sourcesFromBody(
        json(R"({"sources": [{"label": "English", "org_uri": "u1"},
                              {"label": "Hindi Dub", "org_uri": "u2"},
                              {"label": "HINDI 2", "org_uri": "u3"},
                              {"label": "Tamil", "org_uri": "u4"}]})"),
        "nitro");
    ASSERT_TRUE(ordered);
    EXPECT_EQ(labels(*ordered), (QStringList{"Hindi Dub", "HINDI 2", "English", "Tamil"}));

    // Blank addresses are dropped; a list emptied that way stays a list.
    const auto blank = StreamingRepository::sourcesFromBody(
        json(R"({"sources": [{"label": "A", "org_uri": "  \t "}, {"label": "B"}]})"), "nitro");
    ASSERT_TRUE(blank.has_value());
    EXPECT_TRUE(blank->isEmpty());

    // No list: an error (even beside links), no links, an empty list, not an object.
    for (const char* body :
         {R"({"error": "blocked", "sources": [{"org_uri": "u"}]})", R"({"error": {"code": 1}})",
          R"({})", R"({"sources": []})", R"({"sources": "none"})"})
        EXPECT_FALSE(StreamingRepository::sourcesFromBody(json(body), "nitro")) << body;
    EXPECT_FALSE(StreamingRepository::sourcesFromBody(QJsonValue(3), "nitro"));
    // An error that is null counts as no error, so the links beside it are used.
    EXPECT_TRUE(StreamingRepository::sourcesFromBody(
        json(R"({"error": null, "sources": [{"org_uri": "u"}]})"), "nitro"));

    // One malformed link spoils the answer.
    EXPECT_THROW(StreamingRepository::sourcesFromBody(
                     json(R"({"sources": [{"org_uri": "u"}, {"org_uri": 7}]})"), "nitro"),
                 JsonReadError);
    // The same holds for an entry that is not an object at all.
    EXPECT_THROW(
        StreamingRepository::sourcesFromBody(json(R"({"sources": [{"org_uri": "u"}, 1]})"), "n"),
        JsonReadError);
}

TEST(StreamingRepositoryRules, ServersBody) {
    // C says no to web support and D says nothing, so both are dropped. A, B and E remain, at
    // positions 0, 1 and 2.
    const QList<ScraperServer> servers = StreamingRepository::serversFromBody(json(R"({"servers": [
        {"id": "42", "name": "A", "scraper": "nitro", "web_support": true, "types": ["movie"]},
        {"id": "x", "name": "B", "scraper": "mbox", "web_support": true},
        {"id": 7, "name": "C", "web_support": false},
        {"id": 8, "name": "D"},
        {"id": 9.5, "name": "E", "web_support": true, "dl_support": true, "high_priority": 1}
    ]})"));
    ASSERT_EQ(servers.size(), 3) << "only servers with web support";
    EXPECT_EQ(servers[0].id, 42);
    EXPECT_EQ(servers[0].types, QStringList{"movie"});
    // The id "x" is no number and becomes 0, but the server is kept.
    EXPECT_EQ(servers[1].id, 0);
    EXPECT_EQ(servers[1].name, QStringLiteral("B"));
    EXPECT_EQ(servers[2].id, 0) << "9.5 is no decimal integer";

    // A body of the wrong shape, with no list of servers in it, means no servers and is not an
    // error.
    EXPECT_TRUE(StreamingRepository::serversFromBody(json(R"({"servers": {}})")).isEmpty());
    EXPECT_TRUE(StreamingRepository::serversFromBody(QJsonValue(QJsonArray())).isEmpty());
    // Inside an entry a wrong type does throw. The number 1 for high_priority was accepted above,
    // while the text "1" is refused here.
    for (const char* body :
         {R"({"servers": [{"types": ["tv", 1]}]})", R"({"servers": [{"web_support": "yes"}]})",
          R"({"servers": [{"high_priority": "1"}]})"})
        EXPECT_THROW(StreamingRepository::serversFromBody(json(body)), JsonReadError) << body;
}

TEST(StreamingRepositoryRules, SeasonCounts) {
    // Season 0, the season without episodes, the number sent as text and the bare 5 are all
    // skipped. Fractions are cut off, so 4.7 with 6.2 episodes becomes season 4 with 6.
    const auto counts = SeasonEpisodeCounts::fromSeriesBody(json(R"({"seasons": [
        {"season_number": 0, "episode_count": 3}, {"season_number": 1, "episode_count": 10},
        {"season_number": 2, "episode_count": 0}, {"season_number": "3", "episode_count": 4},
        {"season_number": 4.7, "episode_count": 6.2}, 5]})"));
    ASSERT_TRUE(counts);
    EXPECT_EQ(*counts, (QMap<int, int>{{1, 10}, {4, 6}}));
    // Without any usable season the result is an empty optional and not an empty map.
    EXPECT_FALSE(SeasonEpisodeCounts::fromSeriesBody(json(R"({"seasons": []})")));
    EXPECT_FALSE(SeasonEpisodeCounts::fromSeriesBody(json(R"({"name": "x"})")));
}

TEST(StreamingRepositoryResolution, EveryServerAtOnceResultsInServerOrder) {
    FakeScraper scraper;
    // The first server answers last; the second fails; the third gives no list; the fifth an
    // empty one.
    scraper.answers["a"] = {80ms, QList<ScraperSource>{source("a1"), source("a2")}};
    scraper.answers["b"] = {0ms, std::nullopt, true};
    scraper.answers["c"] = {10ms, std::nullopt};
    scraper.answers["d"] = {20ms, QList<ScraperSource>{source("d1")}};
    scraper.answers["e"] = {0ms, QList<ScraperSource>{}};
    const QList<ScraperServer> servers{server(1, "a"), server(2, "b"), server(3, "c"),
                                       server(4, "d"), server(5, "e")};
    const QList<ServerSourcesResult> results = test::runTask(
        scraper.getSourcesFromServers(550, "movie", std::nullopt, std::nullopt, servers));
    // The failure of b costs only its own result, and c and e are left out because they have no
    // links.
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results[0].server, servers[0]);
    EXPECT_EQ(labels(results[0].sources), (QStringList{"a1", "a2"}));
    EXPECT_EQ(results[1].server, servers[3]);
    EXPECT_EQ(scraper.started, (QStringList{"a", "b", "c", "d", "e"}));
    // With requests sent one after another, just one would be out when the first answer came.
    EXPECT_EQ(scraper.startedAtFirstAnswer, 5) << "every server is asked before any answer";

    // With no servers to ask there is nothing to wait for, and the result is empty.
    EXPECT_TRUE(test::runTask(scraper.getSourcesFromServers(550, "movie", 1, 1, {})).isEmpty());
}

TEST(StreamingRepositoryResolution, PreflightKeepsEveryLinkInOrder) {
    FakeScraper scraper;
    const QList<ScraperSource> in{source("x"), source("y"), source("z")};
    // The repository's own check passes the list on unchanged, so a link that does not play shows
    // only during playback.
    EXPECT_EQ(test::runTask(scraper.filterPlayableSources(in)), in);
    EXPECT_TRUE(test::runTask(scraper.filterPlayableSources({})).isEmpty());
}
