// The catalogue entry: reading rules, derived display values and the stored form.
#include "models/MediaListModel.h"
#include "config/AppConfig.h"
#include "models/MediaListResponse.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace tavelo;

namespace {

// Unreadable text gives an empty object here, not an error, so a typo in a test's JSON shows up as
// default values.
QJsonObject object(const char* json) {
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// A test that passes no type gets "movie" unless its JSON has a media_type.
MediaListModel entry(const char* json, const QString& type = MediaListModel::kMovie) {
    return MediaListModel::fromJson(object(json), type);
}

// Loads the configuration before each test, because poster and backdrop addresses are built from
// the image root in AppConfig. AppConfig is shared by the whole process, so reloading also undoes
// what a test such as ImageRootDefaultsToThePublicHost has loaded.
class MediaListModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig::loadFromText(QStringLiteral("TMDB_IMAGE_BASE_URL=https://img.example/t/p/"));
    }
};

} // namespace

TEST_F(MediaListModelTest, MediaTypeComesFromTheEntryElseTheCallersDefault) {
    EXPECT_EQ(entry(R"({"id":1,"name":"S"})", MediaListModel::kTv).mediaType(), "tv");
    EXPECT_EQ(entry(R"({"id":1,"name":"S"})").mediaType(), "movie");
    // The entry's own value is taken as it stands, even when it is neither film nor series.
    EXPECT_EQ(entry(R"({"id":1,"media_type":"person"})", MediaListModel::kTv).mediaType(),
              "person");
    // A null media_type counts as absent, so the caller's default applies.
    EXPECT_EQ(entry(R"({"id":1,"media_type":null})", MediaListModel::kTv).mediaType(), "tv");
}

TEST_F(MediaListModelTest, SeriesKeysAreReadAndWrittenUnderTheFilmKeys) {
    const MediaListModel m =
        entry(R"({"id":5,"name":"Series","original_name":"Orig","first_air_date":"2024-05-01",
                  "genres":[{"id":18,"name":"Drama"}]})",
              MediaListModel::kTv);
    EXPECT_EQ(m.title(), QStringLiteral("Series"));
    EXPECT_EQ(m.genreIds(), QList<int>{18}) << "\"genres\" objects stand in for \"genre_ids\"";
    // Whatever keys an entry came with, it is written under one set, so code reading the stored
    // form needs only the film names.
    const QJsonObject written = m.toJson().toJsonObject();
    EXPECT_EQ(written.value("title"), QStringLiteral("Series"));
    EXPECT_EQ(written.value("original_title"), QStringLiteral("Orig"));
    EXPECT_EQ(written.value("release_date"), QStringLiteral("2024-05-01"));
    EXPECT_FALSE(written.contains("name"));
    // "title" wins over "name" when both are present; a null "title" falls through.
    EXPECT_EQ(entry(R"({"title":"T","name":"N"})").title(), QStringLiteral("T"));
    EXPECT_EQ(entry(R"({"title":null,"name":"N"})").title(), QStringLiteral("N"));
    // When both are present "genre_ids" wins and the objects are ignored; the two lists are not
    // merged.
    EXPECT_EQ(entry(R"({"genre_ids":[3],"genres":[{"id":18}]})").genreIds(), QList<int>{3});
}

TEST_F(MediaListModelTest, DerivedDisplayValues) {
    struct Case {
        const char* json;
        const char* rating;
        const char* year;
        std::optional<QString> poster;
        std::optional<QString> backdrop;
        const char* typeLabel;
    };
    // The rating has one decimal: 8.46 gives "8.5", and 8.25, exactly a tie in binary, goes up to
    // "8.3". The year needs at least four characters, so "202" gives "" and "1999" is enough. A
    // path is joined to the image root with size w500 for posters and original for backdrops, a
    // full address is kept unchanged, and an empty or null path gives no address at all.
    const Case cases[] = {
        {R"({"vote_average":8.46,"release_date":"2024-05-01","poster_path":"/p.jpg",
             "backdrop_path":"/b.jpg","media_type":"tv"})",
         "8.5", "2024", QStringLiteral("https://img.example/t/p/w500/p.jpg"),
         QStringLiteral("https://img.example/t/p/original/b.jpg"), "TV Series"},
        {R"({"vote_average":0,"release_date":"202","poster_path":"","backdrop_path":null})", "0.0",
         "", std::nullopt, std::nullopt, "Movie"},
        {R"({"vote_average":7,"poster_path":"https://cdn.example/x.jpg"})", "7.0", "",
         QStringLiteral("https://cdn.example/x.jpg"), std::nullopt, "Movie"},
        {R"({"vote_average":8.25,"release_date":"1999"})", "8.3", "1999", std::nullopt,
         std::nullopt, "Movie"},
    };
    for (const Case& c : cases) {
        // None of the rows has an id or a title; a missing key falls back to a default and does
        // not fail the read.
        const MediaListModel m = entry(c.json);
        EXPECT_EQ(m.rating(), QString::fromLatin1(c.rating)) << c.json;
        EXPECT_EQ(m.year(), QString::fromLatin1(c.year)) << c.json;
        EXPECT_EQ(m.posterUrl(), c.poster) << c.json;
        EXPECT_EQ(m.backdropUrl(), c.backdrop) << c.json;
        EXPECT_EQ(m.typeLabel(), QString::fromLatin1(c.typeLabel)) << c.json;
    }
}

TEST_F(MediaListModelTest, ImageRootDefaultsToThePublicHost) {
    // This load replaces the image root set in SetUp; the old value does not linger, which is why
    // the default appears.
    AppConfig::loadFromText(QStringLiteral("TMDB_BASE_URL=https://api.example/3"));
    EXPECT_EQ(entry(R"({"poster_path":"/p.jpg"})").posterUrl(),
              QStringLiteral("https://image.tmdb.org/t/p/w500/p.jpg"));
}

TEST_F(MediaListModelTest, WritesEveryKeyInOrderAndReadsBackEqual) {
    const QDateTime watched(QDate(2025, 3, 1), QTime(21, 14, 5, 123), Qt::LocalTime);
    // copyWith fills in values that the JSON lacks, such as season 2, episode 5 and the watched
    // time. 0.1 has no exact binary form, so the equality below also requires the stored text to
    // carry enough digits to give back the same double.
    const MediaListModel original =
        entry(R"({"adult":false,"id":42,"name":"S","overview":"o","poster_path":"/p.jpg",
                  "genre_ids":[18,35],"popularity":12.25,"first_air_date":"2024-05-01",
                  "vote_average":7.3,"vote_count":12})",
              MediaListModel::kTv)
            .copyWith(2, 5, watched, 0.1);
    const OrderedJsonObject written = original.toJson();
    // The full list is compared, so adding, removing or moving a key fails here. Keys without a
    // value are listed too, since they are written as null.
    EXPECT_EQ(
        written.keys(),
        (QStringList{"adult", "backdrop_path", "id", "title", "original_language", "original_title",
                     "overview", "poster_path", "media_type", "genre_ids", "popularity",
                     "release_date", "vote_average", "vote_count", "progress", "last_position_ms",
                     "season_number", "episode_number", "last_watched_at"}));
    EXPECT_TRUE(written.value(QLatin1StringView("backdrop_path")).isNull());
    EXPECT_EQ(written.value(QLatin1StringView("last_watched_at")),
              QStringLiteral("2025-03-01T21:14:05.123"));

    // Through the stored text, as the boxes keep it.
    const QJsonObject stored = QJsonDocument::fromJson(written.toJson()).object();
    // No type is passed, so "tv" has to come back from the stored media_type.
    const MediaListModel back = MediaListModel::fromJson(stored);
    const auto& a = original.fields();
    const auto& b = back.fields();
    // std::tie compares the records field by field. A new field is covered only once it is added
    // to both lists, in the same place.
    EXPECT_EQ(std::tie(a.adult, a.backdropPath, a.id, a.title, a.originalLanguage, a.originalTitle,
                       a.overview, a.posterPath, a.mediaType, a.genreIds, a.popularity,
                       a.releaseDate, a.voteAverage, a.voteCount, a.progress, a.lastPositionMs,
                       a.seasonNumber, a.episodeNumber, a.lastWatchedAt),
              std::tie(b.adult, b.backdropPath, b.id, b.title, b.originalLanguage, b.originalTitle,
                       b.overview, b.posterPath, b.mediaType, b.genreIds, b.popularity,
                       b.releaseDate, b.voteAverage, b.voteCount, b.progress, b.lastPositionMs,
                       b.seasonNumber, b.episodeNumber, b.lastWatchedAt));
}

TEST_F(MediaListModelTest, StoredEntriesToleratePartialForms) {
    // The position is cut from 1234.9 to 1234, whereas a fractional id is refused, as the last
    // test shows.
    const MediaListModel m = entry(R"({"id":3,"title":"Old","last_position_ms":1234.9})");
    EXPECT_EQ(m.lastWatchedAt(), std::nullopt);
    EXPECT_EQ(m.lastPositionMs(), 1234);
    // An absent progress becomes zero, but an absent season stays unset, so "no season" can be
    // told from a season numbered 0.
    EXPECT_EQ(m.progress(), 0.0);
    EXPECT_EQ(m.seasonNumber(), std::nullopt);
    EXPECT_TRUE(m.toJson().value(QLatin1StringView("last_watched_at")).isNull());
}

TEST_F(MediaListModelTest, CopyWithReplacesOnlyWhatIsGiven) {
    const MediaListModel m =
        entry(R"({"id":3,"season_number":1,"episode_number":2,"progress":0.5})");
    // nullopt means "not given", so the season stays 1. It follows that passing nullopt cannot
    // clear a season that is already set.
    const MediaListModel c = m.copyWith(std::nullopt, 7);
    EXPECT_EQ(c.seasonNumber(), 1);
    EXPECT_EQ(c.episodeNumber(), 7);
    EXPECT_EQ(c.progress(), 0.5);
    EXPECT_EQ(c.id(), 3);
    EXPECT_EQ(m.episodeNumber(), 2) << "the original stays as it was";
}

TEST_F(MediaListModelTest, AWrongTypedValueFailsThePageAndNamesItsKey) {
    try {
        // One bad value fails the whole page; the valid first result is not returned on its own.
        MediaListResponse::fromJson(
            object(R"({"page":1,"results":[{"id":1},{"id":2,"vote_count":"many"}]})"));
        // FAIL ends the test here; without it, a read that wrongly succeeded would skip the catch
        // block and pass.
        FAIL() << "expected a read error";
    } catch (const JsonReadError& e) {
        EXPECT_EQ(e.key(), QStringLiteral("results[1].vote_count"));
        // The message must hold the path as well, for code that only sees a std::exception.
        EXPECT_NE(std::string(e.what()).find("results[1].vote_count"), std::string::npos);
    }
    EXPECT_THROW(MediaListResponse::fromJson(object(R"({"page":1.5})")), JsonReadError);
    EXPECT_THROW(entry(R"({"id":7.5})"), JsonReadError);
    // An absent date is allowed, but one that is present and unreadable is an error, not nullopt.
    EXPECT_THROW(entry(R"({"last_watched_at":"not a date"})"), JsonReadError);
}
