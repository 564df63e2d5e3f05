// The genre page's repository and controller against a scripted catalogue: which titles a page
// keeps, the first load and the type switch, paging that stops at a page without posters, a
// failed page asked for again, repeated requests for more, and the television's paging rule.
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "genre_media/data/GenreMediaRepository.h"
#include "genre_media/presentation/GenreMediaBloc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>
#include <stdexcept>

using namespace tavelo;
using namespace tavelo::test;
using namespace std::chrono_literals;

namespace {

// A discover page of `count` titles numbered from `firstId`, with or without posters.
QJsonObject discoverPage(int firstId, int count, bool posters = true) {
    // Ids run from firstId to firstId + count - 1, so discoverPage(200, 20) gives 200 to 219. With
    // posters off, "poster_path" is still present but holds JSON null.
    QJsonArray results;
    for (int i = 0; i < count; ++i)
        results.append(QJsonObject{{"id", firstId + i},
                                   {"title", QStringLiteral("Title %1").arg(firstId + i)},
                                   {"poster_path", posters ? QJsonValue("/p.jpg") : QJsonValue()}});
    // The body says page 1 whichever page was asked for, so the currentPage of 2 expected further
    // down cannot have been read from it.
    return QJsonObject{{"page", 1}, {"results", results}};
}

// Holds the scripted catalogue and the records it leaves. The closure from fetch() reaches back
// into answer, failing, urls and policies, so these are declared before the repository and bloc
// and outlive them.
class GenreMediaTest : public ::testing::Test {
protected:
    // googletest calls this after the members are constructed, so the repository and bloc already
    // exist when the address is loaded.
    void SetUp() override {
        AppConfig::loadFromText(QStringLiteral("TMDB_BASE_URL=https://api.example/3\n"));
    }
    void TearDown() override { AppConfig::reset(); }

    // The arguments are taken by value so that the coroutine frame still owns them after the
    // sleep. The captured this lives in the closure object instead, which must therefore outlive a
    // suspended call.
    GenreMediaRepository::Fetch fetch() {
        return [this](QString url, CacheOptions cache) -> QCoro::Task<ApiResponse> {
            // Recorded before the first suspension, so a request counts as soon as it is made,
            // even if it fails later.
            urls.append(url);
            policies.append(cache.policy);
            // Answering later through the event loop leaves a moment in which a loading state can
            // be seen and a second request for more can arrive.
            co_await QCoro::sleepFor(10ms);
            const QUrlQuery query{QUrl(url)};
            const int page = query.queryItemValue("page").toInt();
            // Each entry in failing is used up by one failure: with {2}, the first request for
            // page 2 throws and the next one is answered.
            if (failing.contains(page)) {
                failing.removeOne(page);
                throw std::runtime_error("Connection reset");
            }
            co_return ApiResponse(200, QUrl(url), {}, QJsonDocument(answer(page)).toJson());
        };
    }
    // std::get throws std::bad_variant_access in any other state, so wait for a loaded page before
    // calling this.
    const PagedMediaLoaded& loaded(const GenreMediaBloc& bloc) {
        return std::get<PagedMediaLoaded>(bloc.state());
    }
    // False while the first page loads, after an error and while a further page is on its way.
    bool settled(const GenreMediaBloc& bloc) {
        const auto* state = std::get_if<PagedMediaLoaded>(&bloc.state());
        return state && !state->isLoadingMore;
    }
    QStringList pagesAsked() const {
        QStringList out;
        for (const QString& url : urls)
            out.append(QUrlQuery(QUrl(url)).queryItemValue("page"));
        return out;
    }

    // Pages 1 and 2 full, page 3 without posters, anything later full again.
    std::function<QJsonObject(int)> answer = [](int page) {
        // Starting at page * 100 keeps the ids apart: page 1 holds 100 to 119 and page 2 holds 200
        // to 219.
        return discoverPage(page * 100, 20, page != 3);
    };
    QList<int> failing;
    QStringList urls;
    QList<CacheOptions::Policy> policies;
    GenreMediaRepository repository{fetch()};
    GenreMediaBloc bloc{repository};
};

} // namespace

TEST_F(GenreMediaTest, PageKeepsOnlyTitlesWithPostersTypedByTheRequest) {
    QJsonObject body = discoverPage(1, 2);
    QJsonArray results = body["results"].toArray();
    results.append(QJsonObject{{"id", 3}, {"name", "No poster"}});
    body["results"] = results;
    const QList<MediaListModel> kept = GenreMediaRepository::postersOnly(body, "tv");
    ASSERT_EQ(kept.size(), 2);
    // The entries carry no media type of their own, so "tv" can only come from the argument.
    EXPECT_EQ(kept[0].mediaType(), "tv");
    // A body without "results" reads as an empty page and does not throw.
    EXPECT_TRUE(GenreMediaRepository::postersOnly(QJsonObject{}, "movie").isEmpty());
}

TEST_F(GenreMediaTest, FirstLoadIsFilmsThenSwitchingToSeriesUsesTheSeriesGenre) {
    bloc.fetchInitial(28, "Action");
    // Loading must already be set when fetchInitial returns, before the event loop has run.
    EXPECT_TRUE(bloc.status().isLoading());
    ASSERT_TRUE(waitFor([&] { return bloc.status().isLoaded(); }));
    EXPECT_EQ(loaded(bloc).mediaType, "movie");
    EXPECT_EQ(loaded(bloc).items.size(), 20);
    EXPECT_TRUE(loaded(bloc).hasMore);
    EXPECT_TRUE(urls[0].contains("/discover/movie") && urls[0].contains("with_genres=28"));
    EXPECT_EQ(policies[0], CacheOptions::Policy::NoCache);

    bloc.changeType("movie"); // already shown: nothing happens
    bloc.changeType("tv");
    // The type belongs to the condition because the bloc was already loaded with films before the
    // switch.
    ASSERT_TRUE(waitFor([&] { return bloc.status().isLoaded() && bloc.mediaType() == "tv"; }));
    // Two requests in all: one for the films and one for the series, so choosing "movie" again
    // sent nothing.
    ASSERT_EQ(urls.size(), 2);
    // Genre 28 was given for films; the series request must carry 10759 in its place.
    EXPECT_TRUE(urls[1].contains("/discover/tv") && urls[1].contains("with_genres=10759"));
    EXPECT_EQ(loaded(bloc).currentPage, 1);

    // Starting again (a pull) returns to films.
    bloc.fetchInitial(28, "Action");
    ASSERT_TRUE(waitFor([&] { return bloc.status().isLoaded() && bloc.mediaType() == "movie"; }));
}

TEST_F(GenreMediaTest, PagingStopsAtAPageWithoutPostersAndIgnoresRepeats) {
    bloc.fetchInitial(28, "Action");
    ASSERT_TRUE(waitFor([&] { return bloc.status().isLoaded(); }));
    bloc.loadMore();
    bloc.loadMore(); // scrolled to the end twice quickly
    // This wait relies on loadMore marking the state as loading more before it returns; otherwise
    // it would pass at once with 20 titles.
    ASSERT_TRUE(waitFor([&] { return settled(bloc); }));
    EXPECT_EQ(pagesAsked(), (QStringList{"1", "2"}));
    EXPECT_EQ(loaded(bloc).items.size(), 40);
    EXPECT_EQ(loaded(bloc).currentPage, 2);

    bloc.loadMore(); // page 3 has results but no posters
    ASSERT_TRUE(waitFor([&] { return settled(bloc) && !bloc.hasMore(); }));
    EXPECT_EQ(loaded(bloc).items.size(), 40);
    bloc.loadMore();
    // No signal marks a request that is not made, so the test waits well past the 10 ms an answer
    // takes.
    QTest::qWait(50);
    EXPECT_EQ(pagesAsked(), (QStringList{"1", "2", "3"}));
}

TEST_F(GenreMediaTest, AFailedPageIsAskedForAgain) {
    failing = {2};
    bloc.fetchInitial(28, "Action");
    ASSERT_TRUE(waitFor([&] { return bloc.status().isLoaded(); }));
    bloc.loadMore();
    // Counting the requests first ensures that page 2 was really asked for before the settled
    // state is accepted.
    ASSERT_TRUE(waitFor([&] { return pagesAsked().size() == 2 && settled(bloc); }));
    EXPECT_TRUE(bloc.hasMore());
    // The failure leaves currentPage at 1 and hasMore true, which is why the next loadMore asks
    // for page 2 again.
    EXPECT_EQ(loaded(bloc).currentPage, 1);
    EXPECT_EQ(loaded(bloc).items.size(), 20);

    bloc.loadMore();
    ASSERT_TRUE(waitFor([&] { return loaded(bloc).currentPage == 2 && settled(bloc); }));
    EXPECT_EQ(pagesAsked(), (QStringList{"1", "2", "2"}));
    EXPECT_EQ(loaded(bloc).items.size(), 40);
}

TEST_F(GenreMediaTest, FailedFirstPageAndSwitchShowTheirTexts) {
    failing = {1};
    bloc.fetchInitial(28, "Action");
    ASSERT_TRUE(waitFor([&] { return bloc.status().isError(); }));
    EXPECT_EQ(bloc.status().message(), "Failed to load Action titles.");

    bloc.fetchInitial(28, "Action");
    ASSERT_TRUE(waitFor([&] { return bloc.status().isLoaded(); }));
    // The earlier failure was used up, and the switch starts from page 1 again, so that page is
    // set to fail once more.
    failing = {1};
    bloc.changeType("tv");
    ASSERT_TRUE(waitFor([&] { return bloc.status().isError(); }));
    EXPECT_EQ(bloc.status().message(), "Failed to switch category.");
}

TEST(GenreMediaTvPaging, AsksForMoreFromTheLastRowOfTenOrMoreTitles) {
    struct Case {
        int index, count;
        bool loading, wanted;
    };
    // The cases place the limit at index count - 8: 2 of 10 and 40 of 48 ask for more, while 1 of
    // 10 and 39 of 48 do not. Nine titles never ask, although index 8 is past that limit, and
    // neither does a list already loading.
    const Case cases[] = {
        {8, 9, false, false},  {1, 9, false, false}, {9, 10, false, true},  {2, 10, false, true},
        {1, 10, false, false}, {9, 10, true, false}, {40, 48, false, true}, {39, 48, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GenreMediaBloc::wantsMoreOnFocus(c.index, c.count, c.loading), c.wanted)
            << c.index << " of " << c.count;
}
