// The title page's controller and repository rules against a scripted catalogue: similar-title
// queries, starting seasons, season switching (also overlapping), failures and error texts.
#include "media_details/presentation/MediaDetailsBloc.h"
#include "FakeCatalogue.h"
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "media_details/data/MediaDetailsRepository.h"

#include <QSignalSpy>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace tavelo;
using namespace std::chrono_literals;
using test::FakeCatalogue;

namespace {

// Occurs in the query with a cast filter and in the one without. A rule for "with_cast" must
// therefore be added before the rule for this fragment.
const QString kDiscover = QStringLiteral("/discover/");

// Joins the real repository and controller to the scripted catalogue. A test adds rules first,
// then makes the controller, so that its spy counts from the first emission.
class MediaDetailsTest : public ::testing::Test {
protected:
    // Request URLs start with this base, which lets a test compare a season's URL in full.
    void SetUp() override {
        AppConfig::loadFromText(QStringLiteral("TMDB_BASE_URL=https://api.example/3\n"));
    }
    void TearDown() override { AppConfig::reset(); }

    // Each call replaces the spy, so its count covers the newest controller only. The reported
    // views belong to the fixture and add up over all controllers of a test.
    std::unique_ptr<MediaDetailsBloc> makeBloc() {
        auto bloc =
            std::make_unique<MediaDetailsBloc>(repository, [this](int id, const QString& type) {
                views.append({id, type});
            });
        spy = std::make_unique<QSignalSpy>(bloc.get(), &BlocBase::stateChanged);
        return bloc;
    }
    // The states emitted so far, recorded as they come.
    void record(MediaDetailsBloc& bloc) {
        // Each state is copied, as the controller's own changes with the next emission. The
        // connection has the controller as its context and ends with it.
        QObject::connect(&bloc, &BlocBase::stateChanged, &bloc,
                         [this, &bloc] { states.push_back(bloc.state()); });
    }
    // True once a series is loaded and no episodes are pending. A film or an error never settles,
    // so a wait on this runs into its timeout then.
    bool settled(const MediaDetailsBloc& bloc) {
        const auto* series = std::get_if<SeriesDetailsLoaded>(&bloc.state());
        return series && !series->isLoadingEpisodes;
    }

    FakeCatalogue catalogue;
    // The catalogue must be declared first, because members are initialised in order and this one
    // calls its fetch().
    MediaDetailsRepository repository{catalogue.fetch()};
    QList<QPair<int, QString>> views;
    std::unique_ptr<QSignalSpy> spy;
    std::vector<MediaDetailsState> states;
};

QList<int> idsOf(const QList<MediaListModel>& items) {
    QList<int> ids;
    for (const MediaListModel& item : items)
        ids.append(item.id());
    return ids;
}

} // namespace

TEST_F(MediaDetailsTest, MovieLoadsRecordThenSimilarsWithoutCastFilterWhenItHasNoCast) {
    // The question mark ties the rule to the record itself: it matches "/movie/10?" but no longer
    // path below the film and no id such as 100.
    catalogue.on("/movie/10?", test::movieJson(10, "Film", {28, 18}, {}));
    catalogue.on(kDiscover, test::resultsJson({1, 2}));
    auto bloc = makeBloc();
    record(*bloc);
    bloc->requestDetails(10, "movie");

    // Three emissions: loading, the film with no similar titles yet, then the film with them.
    ASSERT_TRUE(test::waitFor([&] { return states.size() == 3; }));
    EXPECT_TRUE(std::holds_alternative<MediaDetailsLoading>(states[0]));
    const auto& first = std::get<MovieDetailsLoaded>(states[1]);
    EXPECT_EQ(first.movie.title(), "Film");
    EXPECT_TRUE(first.similars.isEmpty());
    EXPECT_EQ(idsOf(std::get<MovieDetailsLoaded>(states[2]).similars), (QList<int>{1, 2}));

    const QStringList queries = catalogue.requestsMatching(kDiscover);
    ASSERT_EQ(queries.size(), 1) << "a title without cast never asks twice";
    EXPECT_FALSE(queries[0].contains("with_cast"));
    EXPECT_TRUE(queries[0].contains("/discover/movie"));
    EXPECT_EQ(views, (QList<QPair<int, QString>>{{10, "movie"}}));
}

TEST_F(MediaDetailsTest, SimilarsFillUpWithoutCastBelowFiveAndNeverContainTheTitle) {
    struct Case {
        const char* name;
        QList<int> withCast;
        std::optional<int> castId;
        bool secondQuery;
        QList<int> expected;
    };
    // The second query depends on how many titles the first returned, before the title itself is
    // dropped. Three are fewer than five, so {4, 2, 42} is fetched, 42 dropped and the rest
    // appended: 1, 2, 3, 4, 2. In the third case five came back, so no second query follows
    // although only four remain.
    const QList<Case> cases = {
        {"three with cast", {1, 2, 3}, 7, true, {1, 2, 3, 4, 2}},
        {"five with cast", {1, 2, 3, 4, 5}, 7, false, {1, 2, 3, 4, 5}},
        {"the title itself dropped", {1, 42, 3, 4, 5}, 7, false, {1, 3, 4, 5}},
        {"two without cast", {1, 2}, std::nullopt, false, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        catalogue.rules.clear();
        catalogue.requested.clear();
        // Must precede the general rule below, which also fits the query with a cast filter and
        // would answer it first.
        catalogue.on("with_cast=7", test::resultsJson(c.withCast));
        // Duplicates of the first query stay: the fill-up query is appended as it is.
        catalogue.on(kDiscover,
                     c.castId ? test::resultsJson({4, 2, 42}) : test::resultsJson(c.withCast));
        const QList<MediaListModel> similars =
            test::runTask(repository.getSimilars(42, {28, 12}, c.castId, "tv"));
        EXPECT_EQ(idsOf(similars), c.expected);
        EXPECT_EQ(catalogue.requestsMatching(kDiscover).size(), c.secondQuery ? 2 : 1);
        if (c.secondQuery) {
            EXPECT_FALSE(catalogue.requested.last().contains("with_cast"));
        }
        for (const MediaListModel& item : similars)
            EXPECT_EQ(item.mediaType(), "tv");
    }
}

TEST_F(MediaDetailsTest, EpisodesAndSimilarsNeverFail) {
    catalogue.failOn("/season/");
    // Text where a list belongs must not escape as an error. A further query without the cast
    // filter would find no rule and throw, and the result must be empty then as well.
    catalogue.on("with_cast", QJsonObject{{"results", "not a list"}});
    EXPECT_TRUE(test::runTask(repository.getSeasonEpisodes(1, 20)).isEmpty());
    EXPECT_TRUE(test::runTask(repository.getSimilars(20, {18}, 5, "tv")).isEmpty());

    catalogue.rules.clear();
    // A key that is present but null counts as no episodes.
    catalogue.on("/season/", QJsonObject{{"episodes", QJsonValue::Null}});
    EXPECT_TRUE(test::runTask(repository.getSeasonEpisodes(1, 20)).isEmpty());
}

TEST_F(MediaDetailsTest, SeriesStartsOnTheFirstNumberedSeason) {
    struct Case {
        const char* name;
        QList<int> seasons;
        int expected;
    };
    // Season 0 is passed over when another exists, is used when it is the only one, and season 1
    // is assumed when the record lists none.
    const QList<Case> cases = {
        {"specials first", {0, 1, 2}, 1}, {"only specials", {0}, 0}, {"no seasons", {}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        catalogue.rules.clear();
        catalogue.requested.clear();
        catalogue.on("/tv/20?", test::seriesJson(20, "Show", c.seasons, {}));
        catalogue.on("/tv/20/season/", test::seasonJson(c.expected, 2));
        catalogue.on(kDiscover, test::resultsJson({3}));
        // The recorded states belong to the fixture, so without this at(1) below would read a
        // state of the previous case.
        states.clear();
        auto bloc = makeBloc();
        record(*bloc);
        bloc->requestDetails(20, "tv");
        ASSERT_TRUE(test::waitFor([&] { return settled(*bloc); }));

        // State 0 is loading. State 1 already holds the record and the chosen season while the
        // episodes are still being fetched.
        const auto& loading = std::get<SeriesDetailsLoaded>(states.at(1));
        EXPECT_EQ(loading.selectedSeason, c.expected);
        EXPECT_TRUE(loading.isLoadingEpisodes);
        const auto& loaded = std::get<SeriesDetailsLoaded>(bloc->state());
        EXPECT_EQ(loaded.selectedSeason, c.expected);
        EXPECT_EQ(loaded.episodes.size(), 2);
        EXPECT_EQ(idsOf(loaded.similars), QList<int>{3});
        // Exactly one season is requested, also when the record lists none.
        EXPECT_EQ(
            catalogue.requestsMatching("/season/"),
            QStringList{QStringLiteral("https://api.example/3/tv/20/season/%1").arg(c.expected)});
    }
}

TEST_F(MediaDetailsTest, FailedSeasonEndsEmptyAndNotLoading) {
    catalogue.on("/tv/20?", test::seriesJson(20, "Show", {1, 2}, {}));
    catalogue.failOn("/season/");
    catalogue.on(kDiscover, test::resultsJson({3}));
    auto bloc = makeBloc();
    bloc->requestDetails(20, "tv");
    ASSERT_TRUE(test::waitFor([&] { return settled(*bloc); }));
    EXPECT_TRUE(std::get<SeriesDetailsLoaded>(bloc->state()).episodes.isEmpty());

    // The new season and the loading mark show at once, before the fetch has answered. When it
    // fails, only the mark is cleared: season 2 stays selected with no episodes.
    bloc->selectSeason(20, 2);
    EXPECT_TRUE(bloc->isLoadingEpisodes());
    EXPECT_EQ(bloc->selectedSeason(), 2);
    ASSERT_TRUE(test::waitFor([&] { return settled(*bloc); }));
    EXPECT_TRUE(bloc->episodes().isEmpty());
    EXPECT_EQ(bloc->selectedSeason(), 2);
}

TEST_F(MediaDetailsTest, SeasonSelectionIgnoredUnlessASeriesIsLoaded) {
    // The delay keeps the film loading long enough for the selection below to fall into that
    // state.
    catalogue.on("/movie/10?", test::movieJson(10, "Film", {}, {}), 50ms);
    catalogue.failOn("/movie/11?");
    catalogue.on(kDiscover, test::resultsJson({}));
    auto bloc = makeBloc();

    bloc->requestDetails(10, "movie");
    ASSERT_TRUE(bloc->status().isLoading());
    const qsizetype before = spy->size();
    bloc->selectSeason(10, 2); // while loading
    EXPECT_EQ(spy->size(), before);
    // The third emission comes although the similar titles are an empty list.
    ASSERT_TRUE(test::waitFor([&] { return spy->size() == 3; })); // the film, then its row
    EXPECT_EQ(bloc->status(), LoadStatus::loaded()) << "a film record counts as loaded";
    bloc->selectSeason(10, 2); // on a film
    bloc->requestDetails(11, "movie");
    ASSERT_TRUE(test::waitFor([&] { return bloc->status().isError(); }));
    const qsizetype atError = spy->size();
    bloc->selectSeason(11, 2); // on an error
    // Lets pending events run first, so that a late reaction to the selection would still be
    // counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(spy->size(), atError);
    EXPECT_TRUE(catalogue.requestsMatching("/season/").isEmpty());
}

TEST_F(MediaDetailsTest, ErrorTexts) {
    catalogue.failOn("/tv/30?");
    // A number as title cannot be read, so this record fails after it was fetched, not in the
    // request. Only the start of its message is compared.
    catalogue.on("/movie/31?", QJsonObject{{"title", 12}});
    struct Case {
        int id;
        QString type;
        QString expected;
    };
    // Nothing is scripted for 32. A request for it would fail with a different text, so the
    // unsupported type must be turned down before any fetch.
    const QList<Case> cases = {
        {30, "tv", "Failed to fetch TV series details: BadStatus: HTTP 500"},
        {31, "movie", "Failed to fetch movie details: "},
        {32, "person", "Unsupported media type: person"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        auto bloc = makeBloc();
        bloc->requestDetails(c.id, c.type);
        ASSERT_TRUE(test::waitFor([&] { return bloc->status().isError(); }));
        EXPECT_TRUE(bloc->status().message().startsWith(c.expected))
            << bloc->status().message().toStdString();
    }
    EXPECT_EQ(views.size(), 3) << "every request is reported, even one that fails";
}

TEST_F(MediaDetailsTest, OverlappingSeasonSelectionsEndWithTheLastFetchToFinish) {
    // One cast member and five similar titles, so the query with the cast filter is enough and no
    // second one follows.
    catalogue.on("/tv/20?", test::seriesJson(20, "Show", {1, 2, 3}, {5}));
    catalogue.on("/tv/20/season/1", test::seasonJson(1, 1));
    catalogue.on("/tv/20/season/2", test::seasonJson(2, 2), 150ms);
    catalogue.on("/tv/20/season/3", test::seasonJson(3, 3), 10ms);
    catalogue.on(kDiscover, test::resultsJson({8, 9, 10, 11, 12}));
    auto bloc = makeBloc();
    bloc->requestDetails(20, "tv");
    ASSERT_TRUE(test::waitFor([&] { return settled(*bloc); }));

    // Neither selection cancels the other. Season 3 answers after about 10 ms and shows its three
    // episodes; season 2 answers after about 150 ms and takes over the selection with its two.
    bloc->selectSeason(20, 2); // slow
    bloc->selectSeason(20, 3); // fast, finishes first
    // The number alone is not enough: season 3 is selected as soon as it is asked for, while its
    // episodes are still loading.
    ASSERT_TRUE(test::waitFor([&] { return settled(*bloc) && bloc->selectedSeason() == 3; }));
    EXPECT_EQ(bloc->episodes().size(), 3);
    ASSERT_TRUE(test::waitFor([&] { return bloc->selectedSeason() == 2; }));
    EXPECT_FALSE(bloc->isLoadingEpisodes());
    EXPECT_EQ(bloc->episodes().size(), 2);
    // Both season results leave the similar titles from the first load in place.
    EXPECT_EQ(bloc->similars().size(), 5);
}

TEST_F(MediaDetailsTest, SeasonChosenDuringTheFirstLoadKeepsTheSimilarTitles) {
    catalogue.on("/tv/20?", test::seriesJson(20, "Show", {1, 2}, {5}));
    // Season 1 and the similar titles arrive after 20 ms, season 2 after 200 ms, so both
    // first-load results come in while season 2 is being fetched.
    catalogue.on("/tv/20/season/1", test::seasonJson(1, 1), 20ms);
    catalogue.on("/tv/20/season/2", test::seasonJson(2, 2), 200ms);
    catalogue.on(kDiscover, test::resultsJson({8, 9, 10, 11, 12}), 20ms);
    auto bloc = makeBloc();
    bloc->requestDetails(20, "tv");
    // This holds as soon as the record is there, before episodes or similar titles, which leaves
    // room for the selection.
    ASSERT_TRUE(test::waitFor([&] { return bloc->isSeriesLoaded(); }));
    bloc->selectSeason(20, 2); // starts before the similar titles arrive, ends after
    ASSERT_TRUE(test::waitFor([&] { return settled(*bloc) && bloc->selectedSeason() == 2; }));
    EXPECT_EQ(bloc->episodes().size(), 2);
    // The result of season 2 must be merged into the state current at its arrival. Writing back
    // the state from when the fetch began would lose these five titles.
    EXPECT_EQ(bloc->similars().size(), 5);
}

TEST_F(MediaDetailsTest, LateResultsOfAnEarlierRequestAreDropped) {
    // The first film answers well after the second, so its record comes in when the second film is
    // already shown.
    catalogue.on("/movie/10?", test::movieJson(10, "Old", {}, {}), 150ms);
    catalogue.on("/movie/11?", test::movieJson(11, "New", {}, {}));
    catalogue.on(kDiscover, test::resultsJson({}));
    auto bloc = makeBloc();
    bloc->requestDetails(10, "movie");
    bloc->requestDetails(11, "movie");
    ASSERT_TRUE(test::waitFor([&] { return bloc->isMovieLoaded(); }));
    // The condition never holds, so this only runs the event loop for 300 ms, long enough for the
    // record delayed by 150 ms to arrive. If it were applied, the id would be 10.
    test::waitFor([] { return false; }, 300ms);
    EXPECT_EQ(std::get<MovieDetailsLoaded>(bloc->state()).movie.id(), 11);
}

TEST_F(MediaDetailsTest, ClosedControllerEmitsNothingMore) {
    catalogue.on("/tv/20?", test::seriesJson(20, "Show", {1}, {}), 50ms);
    catalogue.on("/season/", test::seasonJson(1, 1));
    catalogue.on(kDiscover, test::resultsJson({}));
    auto bloc = makeBloc();
    bloc->requestDetails(20, "tv");
    bloc->close();
    // Taken after closing: the only emission so far is the loading state, and closing adds none.
    const qsizetype atClose = spy->size();
    bloc.reset(); // destroyed while the fetch is in flight
    // Runs past the 50 ms delay, so the fetch finishes after its controller is gone and must not
    // touch it.
    test::waitFor([] { return false; }, 150ms);
    EXPECT_EQ(atClose, 1);
}
