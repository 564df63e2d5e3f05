// What a title page shows: the opening entry's values, replaced by the loaded record's where it
// has them, and the entry its actions use.
#include "media_details/presentation/MediaDetailsDisplay.h"
#include "FakeCatalogue.h"
#include "config/AppConfig.h"

#include <gtest/gtest.h>

using namespace tavelo;

namespace {

// Feeds MediaDetailsDisplay::from a hand-built state and an opening entry, then compares the plain
// values it returns, so no page, bloc or network takes part. The tests vary two things: the state
// (initial, loading, loaded or failed) and the entry, which has a real title, the placeholder
// title or none. The fixture loads an image base address before each test because poster addresses
// are built from the global AppConfig, and resets it afterwards so that it does not reach other
// tests.
class MediaDetailsDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig::loadFromText(QStringLiteral("TMDB_IMAGE_BASE_URL=https://img.example/t/p/\n"));
    }
    void TearDown() override { AppConfig::reset(); }
};

// Title, overview, poster, year and rating differ from those of movie(), so an expected value
// tells which side it came from: 6.5 and 2019 are the entry's, 8.1 and 2023 the record's.
MediaListModel tapped() {
    MediaListModel::Fields f;
    f.id = 10;
    f.title = QStringLiteral("Tapped");
    f.overview = QStringLiteral("From the row.");
    f.posterPath = QStringLiteral("/row.jpg");
    f.releaseDate = QStringLiteral("2019-02-02");
    f.voteAverage = 6.5;
    f.genreIds = {28};
    return MediaListModel(std::move(f));
}

// Stands for a page opened by address alone: it knows an id and a type, and its title is the
// constant that from() has to tell apart from a real one.
MediaListModel placeholder(const QString& type) {
    MediaListModel::Fields f;
    f.id = 20;
    f.mediaType = type;
    f.title = MediaDetailsDisplay::kPlaceholderTitle;
    return MediaListModel(std::move(f));
}

MovieDetailsModel movie(QJsonObject overrides = {}) {
    QJsonObject json = test::movieJson(10, "Record", {28}, {5});
    json["vote_average"] = 8.1;
    // Overrides go in last and replace keys already set, so {"vote_average", 0} wins over the 8.1
    // above.
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        json[it.key()] = it.value();
    return MovieDetailsModel::fromJson(json);
}

} // namespace

TEST_F(MediaDetailsDisplayTest, PageValuesUntilTheRecordReplacesThem) {
    const MediaDetailsDisplay loading = MediaDetailsDisplay::from(MediaDetailsLoading{}, tapped());
    EXPECT_EQ(loading.title, "Tapped");
    EXPECT_EQ(loading.ratingText, "6.5");
    EXPECT_EQ(loading.year, "2019");
    // The entry has no running time to offer, so the text stays empty until a record brings one.
    EXPECT_EQ(loading.runtimeText, "");
    EXPECT_EQ(loading.posterUrl, "https://img.example/t/p/w500/row.jpg");
    EXPECT_FALSE(loading.showSkeleton);

    const MediaDetailsDisplay loaded =
        MediaDetailsDisplay::from(MovieDetailsLoaded{movie(), {}}, tapped());
    EXPECT_EQ(loaded.title, "Record");
    EXPECT_EQ(loaded.ratingText, "8.1");
    EXPECT_EQ(loaded.year, "2023");
    EXPECT_EQ(loaded.runtimeText, "2h 15m");
    EXPECT_EQ(loaded.synopsis, "A film.");
    EXPECT_EQ(loaded.genreNames, QStringList{"Genre 28"});
    EXPECT_EQ(loaded.cast.size(), 1);
    EXPECT_EQ(loaded.typeLabel(), "Movie");
    EXPECT_EQ(loaded.playModel.title(), "Tapped") << "a handed-over entry is played as it is";

    // Empty or short values of the record leave the page's in place.
    const MediaDetailsDisplay thin =
        MediaDetailsDisplay::from(MovieDetailsLoaded{movie({{"title", ""},
                                                            {"overview", ""},
                                                            {"release_date", "20"},
                                                            {"vote_average", 0},
                                                            {"poster_path", QJsonValue::Null}}),
                                                     {}},
                                  tapped());
    EXPECT_EQ(thin.title, "Tapped");
    EXPECT_EQ(thin.synopsis, "From the row.");
    // "20" is too short to hold a four-digit year, so the entry's 2019 stays instead of a cut-off
    // year.
    EXPECT_EQ(thin.year, "2019");
    // A rating of 0 counts as missing; otherwise the page would swap 6.5 for a zero.
    EXPECT_EQ(thin.ratingText, "6.5");
    EXPECT_EQ(thin.posterUrl, "https://img.example/t/p/w500/row.jpg");

    const MediaDetailsDisplay failed =
        MediaDetailsDisplay::from(MediaDetailsError{"Failed"}, tapped());
    EXPECT_EQ(failed.title, "Tapped");
    EXPECT_TRUE(failed.cast.isEmpty());
}

TEST_F(MediaDetailsDisplayTest, SkeletonOnlyWhileLoadingWithoutATitle) {
    // Only the id is set, so the title is empty. The skeleton needs both conditions: the same
    // entry in the initial state shows none, and neither does a loading page with placeholder
    // text.
    MediaListModel::Fields f;
    f.id = 3;
    const MediaListModel untitled(f);
    EXPECT_TRUE(MediaDetailsDisplay::from(MediaDetailsLoading{}, untitled).showSkeleton);
    EXPECT_FALSE(MediaDetailsDisplay::from(MediaDetailsInitial{}, untitled).showSkeleton);
    EXPECT_FALSE(
        MediaDetailsDisplay::from(MediaDetailsLoading{}, placeholder("movie")).showSkeleton)
        << "a deep link shows \"Loading...\" instead";
}

TEST_F(MediaDetailsDisplayTest, DeepLinkShowsLoadingUntilTheRecordAndPlaysTheRecordsValues) {
    const MediaListModel page = placeholder("tv");
    EXPECT_EQ(MediaDetailsDisplay::from(MediaDetailsLoading{}, page).title, "Loading...");
    // An error brings no record, so there is nothing to replace the placeholder with.
    EXPECT_EQ(MediaDetailsDisplay::from(MediaDetailsError{"x"}, page).title, "Loading...");

    const SeriesDetailsModel series =
        SeriesDetailsModel::fromJson(test::seriesJson(20, "Show", {0, 1, 2}, {5}));
    const MediaDetailsDisplay d =
        MediaDetailsDisplay::from(SeriesDetailsLoaded{series, 1, {}, true, {}}, page);
    EXPECT_EQ(d.title, "Show");
    EXPECT_TRUE(d.isSeries);
    EXPECT_EQ(d.typeLabel(), "TV Series");
    // The text counts all three seasons of the record, 0, 1 and 2, while the list below leaves out
    // season 0 and holds two.
    EXPECT_EQ(d.runtimeText, "3 Seasons");
    // Stops the test here on a wrong size, since first() on an empty list is not allowed.
    ASSERT_EQ(d.seasons.size(), 2) << "specials are not listed";
    EXPECT_EQ(d.seasons.first().value<SeriesSeason>().seasonNumber, 1);
    // The stand-in entry would store "Loading..." in the history: the shown values are used.
    EXPECT_EQ(d.playModel.title(), "Show");
    EXPECT_EQ(d.playModel.id(), 20);
    EXPECT_EQ(d.playModel.mediaType(), "tv");
    EXPECT_TRUE(d.playModel.genreIds().isEmpty());

    // With season 0 as the only one, the filter leaves an empty list.
    const SeriesDetailsModel specialsOnly =
        SeriesDetailsModel::fromJson(test::seriesJson(21, "Specials", {0}, {}));
    EXPECT_TRUE(MediaDetailsDisplay::from(SeriesDetailsLoaded{specialsOnly, 0, {}, false, {}}, page)
                    .seasons.isEmpty());
}

TEST_F(MediaDetailsDisplayTest, UntitledEntryPlaysWithFullImageAddressesAndParsedRating) {
    // An empty title is handled like the placeholder: the entry to play is built from the shown
    // values, not handed over as it came.
    MediaListModel::Fields f;
    f.id = 10;
    const MediaDetailsDisplay d =
        MediaDetailsDisplay::from(MovieDetailsLoaded{movie(), {}}, MediaListModel(f));
    const MediaListModel play = d.playModel;
    EXPECT_EQ(play.title(), "Record");
    EXPECT_EQ(play.posterPath(), "https://img.example/t/p/w500/p.jpg");
    EXPECT_EQ(play.posterUrl(), play.posterPath()) << "a full address is used as it is";
    // The display keeps the rating as text, "8.1"; the entry to play needs it as a number again.
    EXPECT_DOUBLE_EQ(play.voteAverage(), 8.1);
    EXPECT_EQ(play.overview(), "A film.");
    EXPECT_DOUBLE_EQ(play.progress(), 0.0);
}
