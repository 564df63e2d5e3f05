// The network page: series of the platform's network first, films of its watch provider after a
// switch, and a name outside the platform table.
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "network_media/data/NetworkMediaRepository.h"
#include "network_media/presentation/NetworkMediaBloc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace tavelo;
using namespace tavelo::test;

namespace {

// Drives the page's bloc and repository with a fake fetch that records each URL and answers with
// the same single result. The tests then read the recorded URLs to see which endpoint and filters
// were asked for. Loading is asynchronous, so bloc tests wait for a loaded status before checking
// anything.
class NetworkMediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig::loadFromText(QStringLiteral("TMDB_BASE_URL=https://api.example/3\n"));
    }
    void TearDown() override { AppConfig::reset(); }

    NetworkMediaRepository::Fetch fetch() {
        return [this](QString url, CacheOptions) -> QCoro::Task<ApiResponse> {
            urls.append(url);
            const QJsonObject body{
                {"results",
                 QJsonArray{QJsonObject{{"id", 1}, {"name", "X"}, {"poster_path", "/p"}}}}};
            co_return ApiResponse(200, QUrl(url), {}, QJsonDocument(body).toJson());
        };
    }

    QStringList urls;
    // Declared after urls because its fetch function appends to that list; members are destroyed
    // in reverse order, so the list outlives it.
    NetworkMediaRepository repository{fetch()};
};

} // namespace

TEST_F(NetworkMediaTest, NetflixListsSeriesOfItsNetworkThenFilmsOfItsProvider) {
    NetworkMediaBloc bloc(repository);
    bloc.fetchInitial("Netflix", "Netflix");
    ASSERT_TRUE(waitFor([&] { return bloc.status().isLoaded(); }));
    EXPECT_EQ(bloc.mediaType(), "tv");
    // The canned result carries no media type, so tv has to come from the request.
    EXPECT_EQ(bloc.items()->get(0).mediaType(), "tv");
    bloc.changeType("movie");
    // A loaded status alone could still belong to the series list, so the type is checked too.
    ASSERT_TRUE(waitFor([&] { return bloc.status().isLoaded() && bloc.mediaType() == "movie"; }));

    ASSERT_EQ(urls.size(), 2);
    const QUrlQuery series{QUrl(urls[0])};
    EXPECT_TRUE(urls[0].contains("/discover/tv"));
    EXPECT_EQ(series.queryItemValue("with_networks"), "213");
    const QUrlQuery films{QUrl(urls[1])};
    EXPECT_TRUE(urls[1].contains("/discover/movie"));
    EXPECT_EQ(films.queryItemValue("with_watch_providers"), "8");
    EXPECT_EQ(films.queryItemValue("watch_region"), "IN");
}

// A name without a table entry still sends one request instead of failing early.
TEST_F(NetworkMediaTest, UnknownPlatformAsksWithAnEmptyId) {
    runTask(repository.fetchMediaByNetwork("Nowhere TV", 1, "tv"));
    ASSERT_EQ(urls.size(), 1);
    EXPECT_EQ(QUrlQuery(QUrl(urls[0])).queryItemValue("with_networks"), "");
}
