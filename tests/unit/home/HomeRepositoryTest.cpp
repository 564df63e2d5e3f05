// The home rows against the demo catalogue: the four requests, their cache, and which failure
// text reaches the page.
#include "home/data/HomeRepository.h"
#include "DemoBackendSuite.h"
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "foundation/AppDirectory.h"
#include "home/data/HomeFeedError.h"
#include "network/ApiClient.h"
#include "json/JsonReadError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tavelo;
using tavelo::test::DemoBackend;

namespace {
QString str(const char* text) {
    return QString::fromLatin1(text);
}

QString failureOf(QCoro::Task<HomeData> task) {
    try {
        test::runTask(std::move(task), std::chrono::seconds(30));
        ADD_FAILURE() << "expected a failure";
    } catch (const HomeFeedError& error) {
        EXPECT_EQ(QString::fromStdString(error.what()), str("Exception: ") + error.message());
        return error.message();
    }
    return {};
}
} // namespace

class HomeRepositoryTest : public test::DemoBackendSuite {
protected:
    void SetUp() override {
        home_ = std::make_unique<test::IsolatedHome>();
        startFresh();
    }
    void TearDown() override {
        backend().clearFaults();
        AppConfig::reset();
        home_.reset();
    }
    static QList<QJsonObject> catalogueLog() { return backend().logLines(str("catalogue")); }

    std::unique_ptr<test::IsolatedHome> home_;
};

TEST_F(HomeRepositoryTest, FetchesTheFourRowsTogetherAndAnswersAgainFromTheCache) {
    ApiClient client;
    HomeRepository repository(client);
    const HomeData data = test::runTask(repository.getHomeData(), std::chrono::seconds(30));
    EXPECT_FALSE(data.trending.isEmpty());
    EXPECT_FALSE(data.indiaTopMovies.isEmpty());
    EXPECT_FALSE(data.popularMovies.isEmpty());
    ASSERT_FALSE(data.popularSeries.isEmpty());
    for (const MediaListModel& series : data.popularSeries)
        EXPECT_EQ(series.mediaType(), MediaListModel::kTv);
    for (const MediaListModel& movie : data.popularMovies)
        EXPECT_EQ(movie.mediaType(), MediaListModel::kMovie);

    QStringList paths;
    for (const QJsonObject& line : catalogueLog())
        paths.append(line.value(QStringLiteral("path")).toString());
    paths.sort();
    EXPECT_EQ(paths, (QStringList{"/3/discover/movie", "/3/discover/movie", "/3/discover/tv",
                                  "/3/trending/movie/day"}));

    // Within the day the rows come from the response cache without a request.
    backend().clearLog();
    const HomeData again = test::runTask(repository.getHomeData(), std::chrono::seconds(30));
    EXPECT_EQ(again.trending.size(), data.trending.size());
    EXPECT_TRUE(catalogueLog().isEmpty());
}

TEST_F(HomeRepositoryTest, TheCataloguesOwnStatusMessageIsShown) {
    // Every row asks for an address the catalogue does not know; it explains in its own words.
    QFile env(backend().envPath());
    ASSERT_TRUE(env.open(QIODevice::ReadOnly));
    AppConfig::loadFromText(QString::fromUtf8(env.readAll()) + str("\nTMDB_BASE_URL=") +
                            backend().baseUrl(str("catalogue")) + str("/3/unknown"));
    ApiClient client;
    HomeRepository repository(client);
    EXPECT_EQ(failureOf(repository.getHomeData()),
              str("The resource you requested could not be found."));
}

TEST_F(HomeRepositoryTest, OneBrokenRowFailsTheLoadWithTheFirstFailureAfterEveryRowEnds) {
    struct Case {
        const char* name;
        QList<DemoBackend::Fault> faults;
        const char* shown;
    };
    const Case cases[] = {
        {"unreadable series row",
         {{.service = str("catalogue"), .path = str("/3/discover/tv"), .malformed = true}},
         "Failed to fetch popular TV series"},
        // An error answer without "status_message" falls back to the row's text.
        {"refused trending row",
         {{.service = str("catalogue"), .path = str("/3/trending/movie/day"), .status = 503}},
         "Failed to fetch trending content"},
        {"series connection dropped",
         {{.service = str("catalogue"), .path = str("/3/discover/tv"), .drop = true}},
         "Failed to fetch popular TV series"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        home_ = std::make_unique<test::IsolatedHome>(); // an empty response cache
        AppDirectory::init();
        backend().clearFaults();
        backend().clearLog();
        for (const auto& fault : c.faults)
            backend().setFault(fault);
        ApiClient client;
        HomeRepository repository(client);
        EXPECT_EQ(failureOf(repository.getHomeData()), str(c.shown));
        // No row was abandoned: all four reached the catalogue before the load failed.
        EXPECT_EQ(catalogueLog().size(), 4);
    }
}

TEST_F(HomeRepositoryTest, SeveralBrokenRowsShowTheFailureThatArrivedFirstOnceEveryRowEnded) {
    // Trending starts first but fails late; the series row fails at once; popular movies answer
    // late but well.
    backend().setFault({.service = str("catalogue"),
                        .path = str("/3/trending/movie/day"),
                        .status = 503,
                        .delayMs = 1500});
    backend().setFault(
        {.service = str("catalogue"), .path = str("/3/discover/tv"), .malformed = true});
    backend().setFault({.service = str("catalogue"),
                        .path = str("/3/discover/movie"),
                        .delayMs = 1500,
                        .count = 2});
    ApiClient client;
    HomeRepository repository(client);
    EXPECT_EQ(failureOf(repository.getHomeData()), str("Failed to fetch popular TV series"));

    // The slow rows were not dropped when the first failure came: their answers are in the
    // response cache, so the next load asks only for the two rows that failed.
    backend().clearFaults();
    backend().clearLog();
    const HomeData data = test::runTask(repository.getHomeData(), std::chrono::seconds(30));
    EXPECT_FALSE(data.popularMovies.isEmpty());
    QStringList paths;
    for (const QJsonObject& line : catalogueLog())
        paths.append(line.value(QStringLiteral("path")).toString());
    paths.sort();
    EXPECT_EQ(paths, (QStringList{"/3/discover/tv", "/3/trending/movie/day"}));
}

TEST(HomeRowReading, TrendingRowsDropPeopleOtherRowsKeepEverything) {
    const QJsonObject page{
        {"page", 1},
        {"results", QJsonArray{QJsonObject{{"id", 1}, {"title", "Film"}, {"media_type", "movie"}},
                               QJsonObject{{"id", 2}, {"name", "Actor"}, {"media_type", "person"}},
                               QJsonObject{{"id", 3}, {"name", "Show"}, {"media_type", "tv"}},
                               QJsonObject{{"id", 4}, {"title", "Untyped"}}}},
        {"total_pages", 1},
        {"total_results", 4}};
    const auto trending = HomeRepository::readRow(page, MediaListModel::kMovie, true);
    ASSERT_EQ(trending.size(), 3);
    EXPECT_EQ(trending[0].id(), 1);
    EXPECT_EQ(trending[1].id(), 3);
    EXPECT_EQ(trending[2].mediaType(), MediaListModel::kMovie);

    const auto series = HomeRepository::readRow(page, MediaListModel::kTv, false);
    ASSERT_EQ(series.size(), 4);
    EXPECT_EQ(series[1].mediaType(), MediaListModel::kPerson);
    EXPECT_EQ(series[3].mediaType(), MediaListModel::kTv);

    // The real catalogue's answer reads whole.
    const auto real = QJsonDocument::fromJson(test::readFixture(str("tmdb/trending_movie.json")));
    EXPECT_FALSE(HomeRepository::readRow(real.object(), MediaListModel::kMovie, true).isEmpty());

    // Anything but an object, or an entry breaking the reading rules, fails the row.
    EXPECT_ANY_THROW(HomeRepository::readRow(QJsonArray{}, MediaListModel::kMovie, true));
    EXPECT_ANY_THROW(
        HomeRepository::readRow(QJsonObject{{"results", QJsonArray{QJsonObject{{"id", 1.5}}}}},
                                MediaListModel::kMovie, false));
}
