// The scraper repository against the demo backend's scraper service over HTTPS with the pinned
// certificates: what each kind of provider answer becomes, and what the requests carry.
#include "DemoBackendSuite.h"
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "foundation/AppDirectory.h"
#include "network/ApiClient.h"
#include "network/ApiConstants.h"
#include "player/data/StreamingRepository.h"
#include "player/presentation/PlayerBloc.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace tavelo;

namespace {

// Sends the repository's requests through a real ApiClient to the demo backend and checks both
// directions: the parsed answers, and the queries found in the backend's log. Faults and scenarios
// set on the backend make it answer badly where a test needs that. SetUp makes the isolated home
// before it starts afresh and builds the repository; TearDown drops the repository first and the
// home last. The final test puts the player's controller on top and walks through every stream it
// finds.
class StreamingBackend : public test::DemoBackendSuite {
protected:
    void SetUp() override {
        home = std::make_unique<test::IsolatedHome>();
        startFresh();
        repository = std::make_unique<StreamingRepository>(std::make_unique<ApiClient>());
    }
    void TearDown() override {
        // The repository owns the client, so it goes while the configuration and the home are
        // still there.
        repository.reset();
        backend().clearFaults();
        AppConfig::reset();
        home.reset();
    }

    static QStringList queryKeys(const QJsonObject& line) {
        QStringList keys;
        // Keys come in the order they were sent, and a key sent twice is listed twice.
        for (const auto& [key, value] : QUrlQuery(line.value("query").toString()).queryItems())
            keys << key;
        return keys;
    }
    // Runs one request to its end. An empty optional means the provider gave no list, which
    // differs from a list without links.
    std::optional<QList<ScraperSource>> sources(int id, const char* type, const char* provider,
                                                std::optional<int> season = std::nullopt,
                                                std::optional<int> episode = std::nullopt) {
        return test::runTask(
            repository->getSources(id, QString::fromLatin1(type), provider, season, episode));
    }

    std::unique_ptr<test::IsolatedHome> home;
    std::unique_ptr<StreamingRepository> repository;
};

QStringList labels(const QList<ScraperSource>& sources) {
    QStringList out;
    for (const ScraperSource& s : sources)
        out << s.label;
    return out;
}

} // namespace

TEST_F(StreamingBackend, ServersWithWebSupportInBackendOrder) {
    const QList<ScraperServer> servers = test::runTask(repository->getServers());
    QStringList scrapers;
    for (const ScraperServer& s : servers)
        scrapers << s.scraper;
    EXPECT_EQ(scrapers, (QStringList{"nitro", "mbox", "holly", "castle", "levi", "yomovies"}));
    // Stops the test here if the count is wrong, before the entries are read by index.
    ASSERT_EQ(servers.size(), 6);
    EXPECT_EQ(servers[1].id, 2) << "an id sent as text";
    EXPECT_EQ(servers[1].types, QStringList{"movie"});
}

TEST_F(StreamingBackend, FailingServerListGivesNoServers) {
    backend().setFault({.service = "scraper", .path = "/servers", .status = 503});
    EXPECT_TRUE(test::runTask(repository->getServers()).isEmpty());
    // Removes the status fault, so that the second half tests only an unreadable body.
    backend().clearFaults();
    backend().setFault({.service = "scraper", .path = "/servers", .malformed = true});
    EXPECT_TRUE(test::runTask(repository->getServers()).isEmpty());
}

TEST_F(StreamingBackend, EachKindOfProviderAnswer) {
    // The id is taken from the backend's own catalogue instead of being written into the test.
    const int film = firstTitle("movie");
    const auto nitro = sources(film, "movie", "nitro");
    ASSERT_TRUE(nitro);
    // Both Hindi links stand before the English one, although the English one has the higher
    // resolution: the language decides the order, not the quality.
    EXPECT_EQ(labels(*nitro), (QStringList{"Hindi 720p", "Hindi 480p", "English 1080p"}));
    for (const ScraperSource& s : *nitro)
        EXPECT_TRUE(s.orgUri.startsWith(backend().baseUrl("scraper"))) << s.orgUri.toStdString();

    const auto levi = sources(film, "movie", "levi");
    ASSERT_TRUE(levi.has_value()) << "a list emptied by dropping blank links stays a list";
    EXPECT_TRUE(levi->isEmpty());
    // From here on no list is expected at all, whatever the reason: an error in the body, an empty
    // list, a failing status or an unknown title.
    EXPECT_FALSE(sources(film, "movie", "mbox")) << "error";
    EXPECT_FALSE(sources(film, "movie", "castle")) << "empty list";
    EXPECT_FALSE(sources(film, "movie", "holly")) << "502";
    EXPECT_FALSE(sources(999999999, "movie", "nitro")) << "unknown title";

    // The path contains the film's id, so the request for the unknown title is not among these
    // lines. The first one is the request to nitro.
    const QList<QJsonObject> sent =
        backend().logLines("scraper", "/sources/" + QString::number(film));
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(queryKeys(sent[0]), (QStringList{"provider", "type"}));
}

TEST_F(StreamingBackend, EpisodeRequestsSendBothNumbersTwice) {
    const int series = firstTitle("tv");
    const auto episode = sources(series, "tv", "nitro", 1, 2);
    ASSERT_TRUE(episode);
    EXPECT_EQ(episode->size(), 3);
    // Only the season is given here. Without an episode number the request is sent as one for a
    // film.
    const auto noEpisode = sources(series, "tv", "nitro", 1);
    const QList<QJsonObject> sent =
        backend().logLines("scraper", "/sources/" + QString::number(series));
    ASSERT_EQ(sent.size(), 2);
    // Season 1 and episode 2 appear under the short and the long names, in exactly this order.
    EXPECT_EQ(QUrlQuery(sent[0].value("query").toString()).query(),
              QStringLiteral("provider=nitro&type=tv&s=1&e=2&season=1&episode=2"));
    EXPECT_EQ(queryKeys(sent[1]), (QStringList{"provider", "type"}));
    EXPECT_EQ(QUrlQuery(sent[1].value("query").toString()).queryItemValue("type"),
              QStringLiteral("movie"));
    // What the provider answered does not matter here; the call was made for its line in the log.
    Q_UNUSED(noEpisode);
}

TEST_F(StreamingBackend, AllServersResolvedTogetherAndSeasonCounts) {
    const int film = firstTitle("movie");
    const QList<ScraperServer> servers = test::runTask(repository->getServers());
    const QList<ServerSourcesResult> results = test::runTask(repository->getSourcesFromServers(
        film, QStringLiteral("movie"), std::nullopt, std::nullopt, servers));
    QStringList answering;
    for (const ServerSourcesResult& r : results)
        answering << r.server.scraper;
    // All six servers are asked, but only those with at least one link are in the results. The
    // emptied list of levi is dropped just like the missing ones of mbox, holly and castle.
    EXPECT_EQ(answering, (QStringList{"nitro", "yomovies"}));

    backend().setScenario(QStringLiteral("scraper_all_fail"));
    // When all providers fail, the result is an empty list and not an exception.
    EXPECT_TRUE(
        test::runTask(repository->getSourcesFromServers(film, QStringLiteral("movie"), std::nullopt,
                                                        std::nullopt, servers))
            .isEmpty());

    const int series = firstTitle("tv");
    const QMap<int, int> counts = test::runTask(repository->getSeasonEpisodeCounts(series));
    // A second client reads the series record directly, so the expected counts are worked out
    // apart from the repository.
    ApiClient client;
    const QJsonObject record =
        test::runTask(client.get(ApiConstants::seriesSeasons(series), CacheOptions::noCache()))
            .json()
            .toObject();
    QMap<int, int> expected;
    for (const QJsonValue& season : record.value("seasons").toArray()) {
        const int number = season["season_number"].toInt();
        const int count = season["episode_count"].toInt();
        // Season 0 and seasons without episodes are left out, the rule the repository must follow
        // too.
        if (number >= 1 && count > 0)
            expected.insert(number, count);
    }
    // Two empty maps would be equal, so this makes sure that the comparison below has something to
    // compare.
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(counts, expected);
}

TEST_F(StreamingBackend, ControllerWalksTheDemoSourcesInOrder) {
    PlayerBloc bloc(*repository);
    // The media type is left at its default, which the controller handles as a film.
    PlayerInitializeRequested request;
    request.mediaId = firstTitle("movie");
    request.title = QStringLiteral("Demo film");
    bloc.add(request);
    ASSERT_TRUE(test::waitFor([&] { return bloc.isReady() || bloc.isFailed(); }));
    // The films' servers (the series-only one is left out) are offered; those that found links
    // are kept, in the backend's order, Hindi links first.
    QStringList walk;
    // Each report moves on to the next source or ends in the error state, so the loop stops once
    // the last stream has failed.
    while (const auto* ready = std::get_if<PlayerStreamReady>(&bloc.state())) {
        walk << ready->currentServer->scraper + QLatin1Char('/') + ready->currentSource->label;
        bloc.reportPlaybackFailed();
    }
    EXPECT_EQ(walk, (QStringList{"nitro/Hindi 720p", "nitro/Hindi 480p", "nitro/English 1080p",
                                 "yomovies/Multi 720p", "yomovies/Multi 480p"}));
    EXPECT_EQ(bloc.message(), QStringLiteral("Playback failed on all available streams."));
    QStringList offered;
    for (const ScraperServer& s : playerCommon(bloc.state()).servers)
        offered << s.scraper;
    // The servers without links are missing from the error state too, so they are not offered for
    // a manual choice.
    EXPECT_EQ(offered, (QStringList{"nitro", "yomovies"}));

    QStringList asked;
    for (const QJsonObject& line : backend().logLines("scraper"))
        if (line.value("path").toString().startsWith("/sources/"))
            asked << QUrlQuery(line.value("query").toString()).queryItemValue("provider");
    // The requests go out together and may be logged in any order, so the names are sorted before
    // they are compared.
    asked.sort();
    // Five servers were asked although two had links; castle is absent because it was not asked
    // for a film.
    EXPECT_EQ(asked, (QStringList{"holly", "levi", "mbox", "nitro", "yomovies"}));
}
