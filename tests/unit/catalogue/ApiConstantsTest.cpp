// Base addresses and every catalogue address, for a fixed day.
#include "network/ApiConstants.h"
#include "config/AppConfig.h"

#include <gtest/gtest.h>

using namespace tavelo;

namespace {

// Gives each test the same small configuration and a fixed last day, so whole addresses can be
// compared as text.
class ApiConstantsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The configuration is reached through static calls and outlives a test, so it is loaded
        // again before each one; BaseGetters clears it half way through. Only the two API bases
        // are set here: image addresses use their built-in default.
        AppConfig::loadFromText(QStringLiteral("TMDB_BASE_URL=https://api.example/3\n"
                                               "SPORTS_BASE_URL=https://sports.example\n"));
    }
    // The day the catalogue lists end on.
    const QDate day{2025, 3, 7};
};

} // namespace

TEST_F(ApiConstantsTest, BaseGetters) {
    EXPECT_EQ(ApiConstants::baseUrl(), QStringLiteral("https://api.example/3"));
    // No image base is configured, so both values come from the default; the poster base is that
    // address plus the size w500.
    EXPECT_EQ(ApiConstants::imageBaseUrl(), QStringLiteral("https://image.tmdb.org/t/p/"));
    EXPECT_EQ(ApiConstants::posterBaseUrl(), QStringLiteral("https://image.tmdb.org/t/p/w500"));
    EXPECT_EQ(ApiConstants::liveSportsEvents(),
              QStringLiteral("https://sports.example/api/live/events"));
    // An address that is not configured reads as an empty string here instead of throwing.
    EXPECT_EQ(ApiConstants::backendUrl(), QString());

    // Without a configuration the catalogue base has no default, so trending() throws ConfigError,
    // while imageUrl() can still join the default base, the size and the path.
    AppConfig::reset();
    EXPECT_THROW(ApiConstants::trending(), ConfigError);
    EXPECT_EQ(ApiConstants::imageUrl(QLatin1StringView("w185"), QStringLiteral("/x.jpg")),
              QStringLiteral("https://image.tmdb.org/t/p/w185/x.jpg"))
        << "display addresses never throw";
}

TEST_F(ApiConstantsTest, EveryAddressForAFixedDay) {
    const QString B = QStringLiteral("https://api.example/3");
    // Each pair is the address built and the text expected. For series, genre 28 is translated to
    // 10759 and 878 to 10765, while 18 stays as it is; for films 28 is sent unchanged. The
    // section() calls keep only what follows "with_genres=", and the "&" in "18&" proves that the
    // id ends there. An empty network id still leaves its parameter in place. In search text "&"
    // and "=" are escaped so they cannot start another parameter, "é" becomes its UTF-8 bytes
    // %C3%A9, and the characters '()!*~ stay readable.
    const std::pair<QString, QString> cases[] = {
        {ApiConstants::trending(), B + "/trending/movie/day"},
        {ApiConstants::popularMovies(day),
         B + "/discover/movie?with_origin_country=IN&with_original_language=hi|ta|te|ml|kn|bn|mr|"
             "pa|gu|or|as|ur|en&sort_by=popularity.desc&primary_release_date.gte=2018-01-01&"
             "primary_release_date.lte=2025-03-07&with_release_type=2|3|4|5|6&vote_count.gte=20"},
        {ApiConstants::popularSeries(day),
         B + "/discover/tv?with_origin_country=IN&with_original_language=hi|ta|te|ml|kn|bn|mr|pa|"
             "gu|or|as|ur|en&with_networks=213|1024|3919|2739|3559|3543|3662|6185|3186|2486&"
             "without_genres=10764,10767,10766,10763&first_air_date.gte=2016-01-01&"
             "first_air_date.lte=2025-03-07&sort_by=popularity.desc&vote_count.gte=5"},
        {ApiConstants::indiaTopMovies(day),
         B + "/discover/movie?with_origin_country=IN&with_original_language=hi|ta|te|ml|kn|bn|mr|"
             "pa|gu|or|as|ur|en&sort_by=popularity.desc&primary_release_date.lte=2025-03-07&"
             "page=1"},
        {ApiConstants::discoverByGenre(28, 2, "tv", day),
         B + "/discover/tv?&with_networks=213|1024|3919|2739|3559|3543|3662|6185|3186|2486&"
             "without_genres=10764,10767,10766,10763&with_genres=10759&first_air_date.gte="
             "2015-01-01&first_air_date.lte=2025-03-07&sort_by=popularity.desc&vote_count.gte=3&"
             "page=2"},
        {ApiConstants::discoverByGenre(878, 1, "tv", day).section("with_genres=", 1).left(5),
         "10765"},
        {ApiConstants::discoverByGenre(18, 1, "tv", day).section("with_genres=", 1).left(3), "18&"},
        {ApiConstants::discoverByGenre(28, 2, "movie", day),
         B + "/discover/movie?&with_genres=28&primary_release_date.lte=2025-03-07&"
             "with_release_type=2|3|4|5|6&sort_by=popularity.desc&vote_count.gte=3&page=2"},
        {ApiConstants::discoverByNetwork("8", 3, "movie", day),
         B + "/discover/movie?with_watch_providers=8&watch_region=IN&primary_release_date.lte="
             "2025-03-07&sort_by=popularity.desc&page=3"},
        {ApiConstants::discoverByNetwork("213", 1, "tv", day),
         B + "/discover/tv?with_networks=213&first_air_date.lte=2025-03-07&sort_by=popularity."
             "desc&page=1"},
        {ApiConstants::discoverByNetwork("", 1, "tv", day),
         B + "/discover/tv?with_networks=&first_air_date.lte=2025-03-07&sort_by=popularity."
             "desc&page=1"},
        {ApiConstants::searchMulti("Tom & Jerry=1 é", 2),
         B + "/search/multi?query=Tom%20%26%20Jerry%3D1%20%C3%A9&page=2&include_adult=false"},
        {ApiConstants::searchMulti("it's (new)!*~", 1),
         B + "/search/multi?query=it's%20(new)!*~&page=1&include_adult=false"},
        {ApiConstants::movieDetails(550), B + "/movie/550?append_to_response=credits"},
        {ApiConstants::seriesDetails(1399), B + "/tv/1399?append_to_response=credits"},
        {ApiConstants::seriesSeasons(1399), B + "/tv/1399?append_to_response=seasons"},
        {ApiConstants::tvSeasonDetails(1399, 0), B + "/tv/1399/season/0"},
        {ApiConstants::personDetails(287), B + "/person/287?append_to_response=combined_credits"},
    };
    // EXPECT_EQ carries on after a mismatch, so one run reports each address that differs.
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST_F(ApiConstantsTest, TheListsEndOnTheDayGivenElseToday) {
    // The "&" after the date is part of the match, so nothing may follow the day within the same
    // parameter.
    EXPECT_TRUE(ApiConstants::indiaTopMovies(QDate(2025, 12, 31)).contains("lte=2025-12-31&"));
    // Month and day are padded to two digits but the year is not: 2 January 999 gives 999-01-02.
    EXPECT_TRUE(ApiConstants::indiaTopMovies(QDate(999, 1, 2)).contains("lte=999-01-02&"))
        << "year unpadded";
    // With no argument the list ends today. The expected text goes through dateText() as well, so
    // both sides format the date alike.
    EXPECT_TRUE(ApiConstants::indiaTopMovies().contains(
        "lte=" + ApiConstants::dateText(QDate::currentDate()) + "&"));
}

TEST_F(ApiConstantsTest, PlatformsAndTheirIds) {
    // The comparison covers the order of the names as well as their spelling.
    EXPECT_EQ(ApiConstants::streamingPlatforms(),
              (QStringList{"Netflix", "Amazon Prime", "JioCinema", "Crunchyroll", "SonyLIV", "ZEE5",
                           "Alt Balaji", "ULLU"}));
    // The name matches in any letter case and the type chooses the kind of id: "tv" gives a
    // network id (213 for Netflix), "movie" a watch provider id (8), matching the two parameters
    // discoverByNetwork() fills. A type that is neither, such as "person", gets the same id as a
    // film. An unknown or empty name gives an empty id.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"netflix", "tv", "213"},   {"Netflix", "movie", "8"},
        {"NETFLIX", "person", "8"}, {"amazon prime", "tv", "1024"},
        {"ULLU", "movie", "1765"},  {"zee5", "tv", "2590"},
        {"Hulu", "tv", ""},         {"", "movie", ""},
    };
    for (const auto& [name, type, id] : cases)
        EXPECT_EQ(ApiConstants::networkIdFromTitle(name, type), QString::fromLatin1(id))
            << name << " " << type;
}

TEST_F(ApiConstantsTest, HistoryRecommendations) {
    const QString B = QStringLiteral("https://api.example/3");
    // The part shared by the series cases. Genre 10759 is excluded here in addition to the four
    // that discoverByGenre() leaves out, so the two lists must not be merged.
    const QString tvFilters =
        "?&with_networks=213|1024|3919|2739|3559|3543|3662|6185|3186|2486&without_genres=10764,"
        "10767,10766,10763,10759&vote_count.gte=5&first_air_date.lte=2025-03-07";
    // Films start at 2010-01-01 and carry a release type filter, where the series filters have
    // networks and excluded genres instead.
    const QString filmFilters = "?&primary_release_date.gte=2010-01-01&primary_release_date.lte="
                                "2025-03-07&with_release_type=2|3|4|5|6&vote_count.gte=5";
    // Four genres are enough for different seeds to choose different neighbouring pairs: starting
    // at index 1 gives 35|80, starting at index 2 gives 80|53.
    const QList<int> four{18, 35, 80, 53};
    // The seed drives three choices: the genre pair, the sort order and the page. A cast id of 500
    // adds with_cast and holds the page at 1, although seed 101 alone gives page 3. A cast id of 0
    // adds nothing, and the page stays 8 mod 3 + 1 = 3. The film cases sort by rating for even
    // seeds too (8 and 0). One or two genres are used whole, and an empty list drops with_genres
    // altogether. Seed -1 takes the pair at index 2, as 101 does, but asks for page 1.
    const std::pair<QString, QString> cases[] = {
        // 101 mod 3 = 2: genres 80 and 53; odd seed sorts by rating; page 101 mod 3 + 1.
        {ApiConstants::customHistoryRecommendations(four, 101, std::nullopt, "tv", day),
         B + "/discover/tv" + tvFilters + "&with_genres=80|53&sort_by=vote_average.desc&page=3"},
        {ApiConstants::customHistoryRecommendations(four, 101, 500, "tv", day),
         B + "/discover/tv" + tvFilters +
             "&with_genres=80|53&with_cast=500&sort_by=vote_average.desc&page=1"},
        // An even seed orders series by popularity; 100 mod 3 = 1.
        {ApiConstants::customHistoryRecommendations(four, 100, std::nullopt, "tv", day),
         B + "/discover/tv" + tvFilters + "&with_genres=35|80&sort_by=popularity.desc&page=2"},
        {ApiConstants::customHistoryRecommendations({18}, 7, std::nullopt, "movie", day),
         B + "/discover/movie" + filmFilters + "&with_genres=18&sort_by=vote_average.desc&page=2"},
        {ApiConstants::customHistoryRecommendations({18, 35}, 8, 0, "movie", day),
         B + "/discover/movie" + filmFilters +
             "&with_genres=18|35&sort_by=vote_average.desc&page=3"},
        {ApiConstants::customHistoryRecommendations({}, 0, std::nullopt, "movie", day),
         B + "/discover/movie" + filmFilters + "&sort_by=vote_average.desc&page=1"},
        // A negative seed still picks a valid pair and page 1.
        {ApiConstants::customHistoryRecommendations(four, -1, std::nullopt, "tv", day),
         B + "/discover/tv" + tvFilters + "&with_genres=80|53&sort_by=vote_average.desc&page=1"},
    };
    // The addresses are compared whole, so the order of the parameters is part of what is checked.
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}
