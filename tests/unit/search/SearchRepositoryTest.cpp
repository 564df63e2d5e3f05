// The search repository: which entries are kept, both pages in order, the cache choice by query
// length, failures as empty lists, and queries that must reach the catalogue intact.
#include "search/data/SearchRepository.h"
#include "SearchTestSupport.h"
#include "TestSupport.h"
#include "config/AppConfig.h"

#include <QUrlQuery>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace tavelo;
using namespace tavelo::test;

namespace {

// A fixed clock keeps the dates below on their side of "today" whenever the tests run.
const QDateTime kNow(QDate(2026, 6, 15), QTime(12, 0));

class SearchRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig::loadFromText(QStringLiteral("TMDB_BASE_URL=https://api.example/3\n"));
    }
    void TearDown() override { AppConfig::reset(); }

    QList<MediaListModel> search(const QString& query) { return runTask(repository.search(query)); }

    FakeSearchCatalogue catalogue;
    // The second argument replaces the clock. The first holds a pointer to `catalogue`, so
    // `catalogue` must stay declared above.
    SearchRepository repository{catalogue.fetch(), [] { return kNow; }};
};

// Keeps the order of the results, so one comparison checks both which entries came back and their
// sequence.
QList<int> idsOf(const QList<MediaListModel>& items) {
    QList<int> ids;
    for (const MediaListModel& item : items)
        ids.append(item.id());
    return ids;
}

} // namespace

// Calls the filter directly, without a fetch. Every case is a page with a single entry, so the
// size of the result, 1 or 0, is the verdict on that entry.
TEST(SearchKeepRules, KeepsOnlyReleasedTitlesAndPeopleWithPictures) {
    struct Case {
        const char* what;
        QJsonObject entry;
        bool kept;
    };
    // The clock stands at noon on 2026-06-15. A film dated that day is kept and one dated
    // 2026-06-16 is not, so the limit is the calendar day. Missing, blank and unreadable dates all
    // count as unreleased, while people are judged by their picture alone.
    const Case cases[] = {
        {"film released earlier", entry("movie", 1, "A", true, "2020-01-01"), true},
        {"film released today", entry("movie", 2, "B", true, "2026-06-15"), true},
        {"film released tomorrow", entry("movie", 3, "C", true, "2026-06-16"), false},
        {"film without a date", entry("movie", 4, "D", true, ""), false},
        {"film with a blank date", entry("movie", 5, "E", true, "  "), false},
        {"film with an unreadable date", entry("movie", 6, "F", true, "someday"), false},
        {"film without a poster", entry("movie", 7, "G", false), false},
        {"series aired earlier", entry("tv", 8, "H", true, "2019-03-03"), true},
        {"series still to come", entry("tv", 9, "I", true, "2027-01-01"), false},
        {"person with a portrait", entry("person", 10, "J"), true},
        {"person without a portrait", entry("person", 11, "K", false), false},
        {"collection", QJsonObject{{"id", 12}, {"media_type", "collection"}, {"poster_path", "/x"}},
         false},
    };
    for (const Case& c : cases) {
        const QList<MediaListModel> kept = SearchRepository::keptResults(page({c.entry}), kNow);
        EXPECT_EQ(kept.size(), c.kept ? 1 : 0) << c.what;
    }
}

TEST(SearchKeepRules, PersonBecomesAPersonEntry) {
    // The entry has neither a name nor a department, so the title and overview checked below are
    // the fallbacks. The portrait arrives as profile_path and is read back through posterPath().
    const QList<MediaListModel> kept = SearchRepository::keptResults(
        page({QJsonObject{{"id", 5}, {"media_type", "person"}, {"profile_path", "/p.jpg"}}}), kNow);
    ASSERT_EQ(kept.size(), 1);
    const MediaListModel& person = kept.first();
    EXPECT_EQ(person.mediaType(), "person");
    EXPECT_EQ(person.title(), "Unknown");
    EXPECT_EQ(person.overview(), "Acting");
    EXPECT_EQ(person.posterPath(), "/p.jpg");
    EXPECT_TRUE(person.posterUrl().has_value());
}

// Page one gives 1 and 2, page two gives 3, and the joined list must not be reordered. The
// recorded addresses show that page one is also the first to be requested.
TEST_F(SearchRepositoryTest, AsksForTwoPagesAndKeepsTheirOrder) {
    catalogue.answer = [](const QString& url) {
        return url.contains("page=1") ? page({entry("movie", 1, "One"), entry("tv", 2, "Two")})
                                      : page({entry("person", 3, "Three")});
    };
    EXPECT_EQ(idsOf(search("one")), (QList<int>{1, 2, 3}));
    ASSERT_EQ(catalogue.urls.size(), 2);
    EXPECT_TRUE(catalogue.urls[0].contains("page=1"));
    EXPECT_TRUE(catalogue.urls[1].contains("page=2"));
}

// Spaces alone count as no query: the result is empty and neither page is requested.
TEST_F(SearchRepositoryTest, BlankQuerySendsNothing) {
    EXPECT_TRUE(search("   ").isEmpty());
    EXPECT_TRUE(catalogue.urls.isEmpty());
}

// Each search records two policies, one for each page: entries 0 and 1 belong to "abc", 2 and 3 to
// "abcd". The limit therefore lies between three and four characters.
TEST_F(SearchRepositoryTest, ShortQueriesMayUseTheCacheLongerOnesNever) {
    search("abc");
    search("abcd");
    ASSERT_EQ(catalogue.policies.size(), 4);
    EXPECT_EQ(catalogue.policies[0], CacheOptions::Policy::Request);
    EXPECT_EQ(catalogue.policies[1], CacheOptions::Policy::Request);
    EXPECT_EQ(catalogue.policies[2], CacheOptions::Policy::NoCache);
    EXPECT_EQ(catalogue.policies[3], CacheOptions::Policy::NoCache);
}

TEST_F(SearchRepositoryTest, AFailedPageContributesNothingAndNothingIsThrown) {
    // The exception leaves through the awaited fetch, as a failed request would. Page one's film
    // must survive it, so the two pages have to be handled separately.
    catalogue.answer = [](const QString& url) -> QJsonValue {
        if (url.contains("page=2"))
            throw std::runtime_error("BadStatus: HTTP 500");
        return page({entry("movie", 1, "One")});
    };
    EXPECT_EQ(idsOf(search("one")), (QList<int>{1}));

    // Here both requests succeed but "results" is text, which must read as an empty page and not
    // as an error.
    catalogue.answer = [](const QString&) -> QJsonValue {
        return QJsonObject{{"results", "not a list"}};
    };
    EXPECT_TRUE(search("one").isEmpty());
}

// Characters such as &, #, %, + and = have a meaning of their own in an address. Left unencoded
// they would cut the query short or change it.
TEST_F(SearchRepositoryTest, QueriesReachTheCatalogueIntact) {
    const QStringList queries{
        QStringLiteral("tom & jerry #1 100%"),
        QStringLiteral("a=b+c?d/e"),
        QStringLiteral("\u0926\u0947\u0935\u0926\u093E\u0938 \u00E9t\u00E9 \u6771\u4EAC"),
        QString(500, u'x'),
    };
    for (const QString& query : queries) {
        // Emptied for each query, so that index 0 is this query's first page and the count of two
        // holds.
        catalogue.urls.clear();
        search(query);
        ASSERT_EQ(catalogue.urls.size(), 2);
        // Strict parsing rejects a badly encoded address; Qt's tolerant mode would quietly repair
        // a stray percent sign and hide the mistake.
        const QUrl url(catalogue.urls[0], QUrl::StrictMode);
        ASSERT_TRUE(url.isValid()) << catalogue.urls[0].toStdString();
        const QUrlQuery parameters(url);
        // Qt's default decoding leaves a percent sign as %25, so the comparison with the typed
        // text needs the full decoding.
        EXPECT_EQ(parameters.queryItemValue("query", QUrl::FullyDecoded), query);
        EXPECT_EQ(parameters.queryItemValue("page"), "1");
        EXPECT_EQ(parameters.queryItemValue("include_adult"), "false");
    }
}
