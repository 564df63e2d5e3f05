// The shared search controller: one search per pause in typing, blank text, the history rules
// (case-insensitive, newest spelling first, fifteen at most, only searches with results), the
// analytics threshold, an overtaken search and clearing.
#include "search/presentation/SearchBloc.h"
#include "SearchTestSupport.h"
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "storage/Box.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace tavelo;
using namespace tavelo::test;
using namespace std::chrono_literals;

namespace {

class SearchBlocTest : public ::testing::Test {
protected:
    // The base address is loaded before a test can start a search, and TearDown resets it so the
    // setting does not carry over into the next test.
    void SetUp() override {
        AppConfig::loadFromText(QStringLiteral("TMDB_BASE_URL=https://api.example/3\n"));
        // Any query finds one film, except "nothing".
        catalogue.answer = [](const QString& url) {
            // Fully decoded, so that the comparison below and the film's name use the text as
            // typed, not its percent-encoded form.
            const QString query = QUrlQuery(QUrl(url)).queryItemValue("query", QUrl::FullyDecoded);
            if (query == QLatin1String("nothing") || url.contains("page=2"))
                return page({});
            // The film's name is the query itself. Its default picture and date (2020-05-01) let
            // it pass the repository's filter, and since page two is empty a successful search
            // holds exactly one row.
            return page({entry("movie", 1, query)});
        };
    }
    void TearDown() override { AppConfig::reset(); }

    // The box is handed over as a callable that looks it up by name, so a test can swap in one
    // that throws. The bloc also uses the fixture's repository and analytics, so it must not
    // outlive the test body.
    std::unique_ptr<SearchBloc> makeBloc(bool isTv = false) {
        return std::make_unique<SearchBloc>(
            repository, []() -> Box& { return Boxes::box(BoxNames::searchHistory); }, &analytics,
            isTv);
    }
    // Searches `query` and waits for its outcome.
    void searchFor(SearchBloc& bloc, const QString& query) {
        // The wait works for a second search because changeQuery leaves the previous outcome at
        // once; otherwise the old "success" would end it early. An "error" outcome is not accepted
        // and lets the wait run out.
        bloc.changeQuery(query);
        ASSERT_TRUE(waitFor([&] { return bloc.kind() == "success" || bloc.kind() == "empty"; }))
            << query.toStdString();
    }
    // One search asks for two pages, so counting the page=1 addresses lists each search once, in
    // the order sent.
    QStringList searchedQueries() const {
        QStringList out;
        for (const QString& url : catalogue.urls)
            if (url.contains("page=1"))
                out.append(QUrlQuery(QUrl(url)).queryItemValue("query", QUrl::FullyDecoded));
        return out;
    }

    // Declared first, so the box is open before the other members exist and is closed after they
    // are gone.
    HistoryBoxFixture boxes;
    FakeSearchCatalogue catalogue;
    // Built from a function that points back at `catalogue`, which therefore has to be declared
    // above it.
    SearchRepository repository{catalogue.fetch()};
    RecordingAnalytics analytics;
};

} // namespace

// The box holds the oldest entry first, while history() gives the newest first, so "old", "new"
// reads back reversed.
TEST_F(SearchBlocTest, StartsIdleWithTheStoredHistory) {
    Boxes::box(BoxNames::searchHistory).add(QStringLiteral("old"));
    Boxes::box(BoxNames::searchHistory).add(QStringLiteral("new"));
    auto bloc = makeBloc();
    EXPECT_EQ(bloc->kind(), "idle");
    EXPECT_EQ(bloc->history(), (QStringList{"new", "old"}));
}

// The second text comes after 200 ms, inside the 450 ms pause, so it must restart the pause. The
// further 500 ms after success give a stray search for "ba" time to show up in the log.
TEST_F(SearchBlocTest, TypingQuicklySearchesOnlyTheLastText) {
    auto bloc = makeBloc();
    EXPECT_EQ(bloc->debounceMs(), 450);
    bloc->changeQuery("ba");
    EXPECT_EQ(bloc->kind(), "loading");
    QTest::qWait(200);
    bloc->changeQuery("bat");
    ASSERT_TRUE(waitFor([&] { return bloc->kind() == "success"; }));
    QTest::qWait(500);
    EXPECT_EQ(searchedQueries(), (QStringList{"bat"}));
    EXPECT_EQ(bloc->query(), "bat");
    EXPECT_EQ(bloc->results()->rowCount(), 1);
}

TEST_F(SearchBlocTest, TelevisionWaitsThreeSeconds) {
    EXPECT_EQ(makeBloc(true)->debounceMs(), 3000);
}

// Clearing the text must also cancel the search already scheduled for "dune": 700 ms is longer
// than the 450 ms pause, so a surviving timer would have sent a request by then.
TEST_F(SearchBlocTest, BlankOrClearedTextSearchesNothing) {
    auto bloc = makeBloc();
    bloc->changeQuery("   ");
    EXPECT_EQ(bloc->kind(), "idle");
    bloc->changeQuery("dune");
    bloc->changeQuery("");
    EXPECT_EQ(bloc->kind(), "idle");
    QTest::qWait(700);
    EXPECT_TRUE(catalogue.urls.isEmpty());
    EXPECT_EQ(bloc->kind(), "idle");
}

// The text is trimmed and compared without case: after "Dune" and "Heat" the list is Heat, Dune; "
// dune " then removes "Dune" and goes first. The box length shows that the old spelling has left
// the store too, not just the list.
TEST_F(SearchBlocTest, HistoryKeepsOneEntryPerQueryInItsNewestSpelling) {
    auto bloc = makeBloc();
    searchFor(*bloc, "Dune");
    searchFor(*bloc, "Heat");
    searchFor(*bloc, "  dune ");
    EXPECT_EQ(bloc->history(), (QStringList{"dune", "Heat"}));
    EXPECT_EQ(Boxes::box(BoxNames::searchHistory).length(), 2);
}

// Sixteen searches are one more than the limit, so "query 1" drops out. Each waits for its own 450
// ms pause, which makes this test take at least seven seconds.
TEST_F(SearchBlocTest, HistoryHoldsTheFifteenNewest) {
    auto bloc = makeBloc();
    for (int i = 1; i <= 16; ++i)
        searchFor(*bloc, QStringLiteral("query %1").arg(i));
    const QStringList history = bloc->history();
    ASSERT_EQ(history.size(), 15);
    EXPECT_EQ(history.first(), "query 16");
    EXPECT_EQ(history.last(), "query 2");
}

TEST_F(SearchBlocTest, SearchWithoutResultsIsShownButNotSaved) {
    auto bloc = makeBloc();
    searchFor(*bloc, "nothing");
    EXPECT_EQ(bloc->kind(), "empty");
    EXPECT_EQ(bloc->query(), "nothing");
    EXPECT_TRUE(bloc->history().isEmpty());
}

// Both queries find a film, so length alone separates them: three characters are not reported,
// four are.
TEST_F(SearchBlocTest, OnlyQueriesLongerThanThreeCharactersAreReported) {
    auto bloc = makeBloc();
    searchFor(*bloc, "abc");
    searchFor(*bloc, "abcd");
    ASSERT_EQ(analytics.events.size(), 1);
    EXPECT_EQ(analytics.events[0].first, AnalyticsEvent::search);
    EXPECT_EQ(analytics.events[0].second, "abcd");
}

TEST_F(SearchBlocTest, AnOvertakenSearchIsNotShown) {
    // Longer than the 450 ms pause, so the second search starts while the first is still
    // unanswered.
    catalogue.delay = 600ms;
    auto bloc = makeBloc();
    bloc->changeQuery("first");
    // The first search is on the wire; newer text arrives before it answers.
    ASSERT_TRUE(waitFor([&] { return !catalogue.urls.isEmpty(); }));
    bloc->changeQuery("second");
    // Attached after the second text, so the change to "loading" is not counted and the one
    // expected signal is the second search's success.
    QSignalSpy spy(bloc.get(), &BlocBase::stateChanged);
    ASSERT_TRUE(waitFor([&] { return bloc->kind() == "success"; }, 5s));
    EXPECT_EQ(bloc->query(), "second");
    EXPECT_EQ(bloc->history(), (QStringList{"second"}));
    EXPECT_EQ(spy.count(), 1) << "the first search's outcome is dropped";
}

TEST_F(SearchBlocTest, ClearAllEmptiesTheHistory) {
    auto bloc = makeBloc();
    searchFor(*bloc, "Dune");
    bloc->clearHistory();
    EXPECT_EQ(bloc->kind(), "idle");
    EXPECT_TRUE(bloc->history().isEmpty());
    EXPECT_TRUE(Boxes::box(BoxNames::searchHistory).isEmpty());
}

TEST_F(SearchBlocTest, BrokenStoreReadsAsNoHistoryAndFailsTheSearch) {
    // The catalogue still finds a film for "dune", so the error can come only from the box. The
    // constructor reads the same box and must survive its exception with an empty history.
    auto bloc = std::make_unique<SearchBloc>(
        repository, []() -> Box& { throw std::runtime_error("box is gone"); }, &analytics, false);
    EXPECT_EQ(bloc->kind(), "idle");
    bloc->changeQuery("dune");
    ASSERT_TRUE(waitFor([&] { return bloc->kind() == "error"; }));
    EXPECT_TRUE(bloc->history().isEmpty());
}
