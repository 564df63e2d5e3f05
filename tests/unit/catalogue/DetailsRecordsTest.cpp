// Details, season, person and list records over real catalogue answers and small cases.
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "models/EpisodeModel.h"
#include "models/GenreItem.h"
#include "models/MediaListResponse.h"
#include "models/MovieDetailsModel.h"
#include "models/PersonDetailsModel.h"
#include "models/SeriesDetailsModel.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace tavelo;
using tavelo::test::readFixture;

namespace {

// Reads a stored answer from the tmdb folder of the fixtures and parses it with the app's reader,
// so the tests need no network.
JsonReader fixture(const char* name) {
    return JsonReader::parse(readFixture(QStringLiteral("tmdb/") + QString::fromLatin1(name)));
}

// For short literals inside a test. Malformed text gives an empty object instead of an error, so a
// typing slip shows up as missing values.
QJsonObject object(const char* json) {
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Fixes the image base for each test, so that complete image addresses can be compared.
class DetailsRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig::loadFromText(QStringLiteral("TMDB_IMAGE_BASE_URL=https://img.example/t/p/"));
    }
};

} // namespace

TEST_F(DetailsRecordsTest, ListPagesOfRealAnswersParse) {
    const auto movies = MediaListResponse::fromJson(fixture("discover_movie.json")).results();
    ASSERT_EQ(movies.size(), 20);
    // The expected values belong to the first entry of the stored answer, so replacing a fixture
    // means updating them. Genre ids keep the order of the answer.
    EXPECT_EQ(movies[0].id(), 640146);
    EXPECT_EQ(movies[0].title(), QStringLiteral("Ant-Man and the Wasp: Quantumania"));
    EXPECT_EQ(movies[0].genreIds(), (QList<int>{28, 12, 878}));
    EXPECT_EQ(movies[0].year(), QStringLiteral("2023"));

    // The caller names the media type when reading a series page, and the records report it back
    // as "tv".
    const auto series =
        MediaListResponse::fromJson(fixture("discover_tv.json"), MediaListModel::kTv).results();
    ASSERT_EQ(series.size(), 20);
    EXPECT_EQ(series[0].title(), QStringLiteral("Dirty Linen"));
    EXPECT_EQ(series[0].mediaType(), QStringLiteral("tv"));
    // The rating is text with one decimal, so a vote average of 5 reads "5.0".
    EXPECT_EQ(series[0].rating(), QStringLiteral("5.0")) << "an integer vote average is a number";
    EXPECT_EQ(series[1].originalTitle(), QStringLiteral("आशिकाना"));

    const auto trending = MediaListResponse::fromJson(fixture("trending_movie.json")).results();
    EXPECT_EQ(trending.size(), 20);
    EXPECT_EQ(trending[0].rating(), QStringLiteral("7.4"));

    // An error body has no results: an empty page, not a failure.
    EXPECT_TRUE(MediaListResponse::fromJson(fixture("error_not_found.json")).results().isEmpty());
}

TEST_F(DetailsRecordsTest, FilmDetailsOfARealAnswer) {
    const MovieDetailsModel m = MovieDetailsModel::fromJson(fixture("movie_details_credits.json"));
    EXPECT_EQ(m.id(), 550);
    EXPECT_EQ(m.title(), QStringLiteral("Fight Club"));
    // The runtime is split into hours and minutes: 139 = 2 × 60 + 19.
    EXPECT_EQ(m.formattedRuntime(), QStringLiteral("2h 19m"));
    EXPECT_EQ(m.genreNames(), QStringList{"Drama"});
    EXPECT_EQ(m.revenue(), 100853753);
    EXPECT_EQ(m.cast().size(), 15) << "the answer lists 75 cast members";
    EXPECT_EQ(m.cast()[0].name, QStringLiteral("Edward Norton"));
    // A full address is the configured base, a size and the stored path. Profile pictures use
    // w185, posters w500.
    EXPECT_EQ(m.cast()[0].profileUrl(),
              QStringLiteral("https://img.example/t/p/w185/8nytsqL59SFJTVYVrN72k6qkGgJ.jpg"));
    EXPECT_EQ(m.productionCompanies()[0].name, QStringLiteral("Fox 2000 Pictures"));
    EXPECT_EQ(m.posterUrl(),
              QStringLiteral("https://img.example/t/p/w500/pB8BM7pdSp6B6Ih7QZ4DrQ3PmJK.jpg"));

    // The written form has a fixed key order, which a plain QJsonObject would lose because it
    // sorts its keys. A new field changes the count of 26 and must stay between the first and the
    // last key checked here.
    const OrderedJsonObject written = m.toJson();
    EXPECT_EQ(written.keys().first(), QStringLiteral("adult"));
    EXPECT_EQ(written.keys().last(), QStringLiteral("cast"));
    EXPECT_EQ(written.keys().size(), 26);
    // Written maps read back, but the cast lives under "credits" in answers.
    const MovieDetailsModel back = MovieDetailsModel::fromJson(written.toJsonObject());
    // Title and genres survive the round trip, so the written form of the genres is one that
    // fromJson() accepts.
    EXPECT_EQ(back.title(), m.title());
    EXPECT_EQ(back.genreNames(), m.genreNames());
    EXPECT_TRUE(back.cast().isEmpty());
}

TEST_F(DetailsRecordsTest, FormattedRuntimeAndSeasonsLabel) {
    // A part that is zero is left out: 125 gives "2h 5m", but 120 only "2h" and 45 only "45m".
    // Zero and negative runtimes give an empty text, so an unknown length is not shown as "0m".
    const std::pair<int, const char*> runtimes[] = {{125, "2h 5m"}, {120, "2h"}, {45, "45m"},
                                                    {0, ""},        {-5, ""},    {60, "1h"}};
    for (const auto& [minutes, text] : runtimes) {
        // Only the field under test is set; the others keep their defaults.
        MovieDetailsModel::Fields f;
        f.runtime = minutes;
        EXPECT_EQ(MovieDetailsModel(f).formattedRuntime(), QString::fromLatin1(text)) << minutes;
    }
    // The singular is used for exactly 1, so 0 takes the plural.
    const std::pair<int, const char*> seasons[] = {
        {1, "1 Season"}, {3, "3 Seasons"}, {0, "0 Seasons"}};
    for (const auto& [count, text] : seasons) {
        SeriesDetailsModel::Fields f;
        f.numberOfSeasons = count;
        EXPECT_EQ(SeriesDetailsModel(f).seasonsLabel(), QString::fromLatin1(text)) << count;
    }
}

TEST_F(DetailsRecordsTest, SeriesDetailsOfARealAnswer) {
    const SeriesDetailsModel s = SeriesDetailsModel::fromJson(fixture("tv_details_credits.json"));
    EXPECT_EQ(s.name(), QStringLiteral("Game of Thrones"));
    EXPECT_EQ(s.seasonsLabel(), QStringLiteral("8 Seasons"));
    // Nine entries against a label of 8 seasons: the list also holds season 0, which the label
    // does not count. A position in the list is therefore not a reliable season number.
    ASSERT_EQ(s.seasons().size(), 9);
    EXPECT_EQ(s.seasons()[0].seasonNumber, 0);
    EXPECT_EQ(s.seasons()[0].episodeCount, 286);
    EXPECT_EQ(s.genreNames(), (QStringList{"Sci-Fi & Fantasy", "Drama", "Action & Adventure"}));
    // The last episode is optional, so its presence is asserted before the lines below dereference
    // it.
    ASSERT_TRUE(s.lastEpisodeToAir().has_value());
    EXPECT_EQ(s.lastEpisodeToAir()->name, QStringLiteral("The Iron Throne"));
    EXPECT_EQ(s.lastEpisodeToAir()->runtime, 80);
    EXPECT_EQ(s.networks()[0].originCountry, QStringLiteral("US"));
    EXPECT_EQ(s.productionCompanies()[1].originCountry, std::nullopt) << "blank country is absent";
    // Below the limit of 15, so the cast is not cut here.
    EXPECT_EQ(s.cast().size(), 14);
    EXPECT_EQ(s.languages(), QStringList{"en"});

    const OrderedJsonObject written = s.toJson();
    const QStringList keys = written.keys();
    // Pins the place of a nested object in the written order, directly after the date it belongs
    // to.
    EXPECT_EQ(keys.indexOf("last_episode_to_air"), keys.indexOf("last_air_date") + 1);
    EXPECT_EQ(keys.last(), QStringLiteral("cast"));
    // A season is written as an object of its own with 8 keys.
    EXPECT_EQ(written.value(QLatin1StringView("seasons")).toArray()[1].toObject().keys().size(), 8);
    const SeriesDetailsModel back = SeriesDetailsModel::fromJson(written.toJsonObject());
    // Nested seasons and the last episode are read back from the written form.
    EXPECT_EQ(back.seasons().size(), 9);
    EXPECT_EQ(back.lastEpisodeToAir()->episodeType, QStringLiteral("finale"));
}

TEST_F(DetailsRecordsTest, CastIsCappedAtFifteen) {
    // Twenty entries with only an id and a name, five more than the limit. Both models get nothing
    // but credits, which also shows that the other values may be missing.
    QJsonArray cast;
    for (int i = 0; i < 20; ++i)
        cast.append(QJsonObject{{"id", i}, {"name", QStringLiteral("P%1").arg(i)}});
    const QJsonObject credits{{"cast", cast}};
    EXPECT_EQ(MovieDetailsModel::fromJson(QJsonObject{{"credits", credits}}).cast().size(), 15);
    EXPECT_EQ(SeriesDetailsModel::fromJson(QJsonObject{{"credits", credits}}).cast().size(), 15);
}

TEST_F(DetailsRecordsTest, SeasonEpisodesOfARealAnswer) {
    const JsonReader season = fixture("tv_season.json");
    // The season answer is read directly: objects() passes each element of "episodes" to the given
    // function and collects the results.
    const QList<EpisodeModel> episodes =
        season.objects("episodes", [](const JsonReader& e) { return EpisodeModel::fromJson(e); });
    ASSERT_EQ(episodes.size(), 10);
    EXPECT_EQ(episodes[0].name(), QStringLiteral("Winter Is Coming"));
    // An episode's length stays in minutes, so 62 gives "62m" and is not split into hours as
    // formattedRuntime() does.
    EXPECT_EQ(episodes[0].durationText(), QStringLiteral("62m"));
    EXPECT_EQ(episodes[0].stillUrl(),
              QStringLiteral("https://img.example/t/p/w500/wrGWeW4WKxnaeA8sxJb2T9O6ryo.jpg"));
    // A runtime of 0 and an empty path count as missing. Both give an empty text, so no address is
    // built from the image base alone.
    const EpisodeModel bare = EpisodeModel::fromJson(object(R"({"runtime":0,"still_path":""})"));
    EXPECT_EQ(bare.durationText(), QString());
    EXPECT_EQ(bare.stillUrl(), QString());
    // A value of the wrong type is an error and not a silent default: text where a number belongs
    // throws.
    EXPECT_THROW(EpisodeModel::fromJson(object(R"({"vote_average":"high"})")), JsonReadError);
}

TEST_F(DetailsRecordsTest, PersonOfARealAnswer) {
    const PersonDetailsModel p =
        PersonDetailsModel::fromJson(fixture("person_combined_credits.json"));
    EXPECT_EQ(p.name(), QStringLiteral("Brad Pitt"));
    EXPECT_EQ(p.birthday(), QStringLiteral("1963-12-18"));
    EXPECT_EQ(p.profileUrl(),
              QStringLiteral("https://img.example/t/p/w500/cckcYc2v0yh1tc9QjRelptcOBko.jpg"));
    // 114 credits: some without a poster, two series listed twice.
    EXPECT_EQ(p.movieCredits().size(), 76);
    // Together the two lists hold 76 + 18 = 94 of the 114 credits; the rest are dropped by the
    // rules traced in PersonCreditRules.
    EXPECT_EQ(p.tvCredits().size(), 18);
    // The known-for list is cut to 15 entries and ordered by vote average, highest first, with
    // ties allowed.
    ASSERT_EQ(p.knownFor().size(), 15);
    EXPECT_EQ(p.knownFor()[0].id(), 492561);
    for (qsizetype i = 1; i < p.knownFor().size(); ++i)
        EXPECT_GE(p.knownFor()[i - 1].voteAverage(), p.knownFor()[i].voteAverage());
    // Film credits run from newest to oldest.
    EXPECT_EQ(p.movieCredits().first().title(), QStringLiteral("Babylon"));
    EXPECT_EQ(p.movieCredits().last().releaseDate(), QStringLiteral("1987-03-06"));
}

TEST_F(DetailsRecordsTest, PersonCreditRules) {
    // Each entry tests one rule. The series with id 1 is dropped because the film before it has
    // that id, so ids are unique across both types. Id 3 has no poster, the next entry has no id,
    // and the plain string is no object, so all three are skipped. The first entry with id 4
    // cannot be read and leaves the id free for its twin. That leaves films 1, 4 and 5 and series
    // 2.
    const PersonDetailsModel p = PersonDetailsModel::fromJson(object(R"({"id":9,
        "combined_credits":{"cast":[
            {"id":1,"media_type":"movie","title":"Film","poster_path":"/a.jpg","release_date":"2020-01-01"},
            {"id":1,"media_type":"tv","name":"Same id","poster_path":"/b.jpg"},
            {"id":2,"media_type":"tv","poster_path":"/c.jpg","first_air_date":"2021-01-01"},
            {"id":3,"media_type":"movie","title":"No poster"},
            {"media_type":"movie","title":"No id","poster_path":"/d.jpg"},
            {"id":4,"media_type":"movie","title":"Bad","poster_path":"/e.jpg","vote_average":"x"},
            {"id":4,"media_type":"movie","title":"Good twin","poster_path":"/f.jpg"},
            {"id":5,"media_type":"movie","title":"Undated","poster_path":"/g.jpg","vote_average":9},
            "not an object"]}})"));
    // A missing name and department get a default text, while a missing picture stays empty.
    EXPECT_EQ(p.name(), QStringLiteral("Unknown"));
    EXPECT_EQ(p.knownForDepartment(), QStringLiteral("Acting"));
    EXPECT_EQ(p.profileUrl(), QString());
    ASSERT_EQ(p.movieCredits().size(), 3);
    EXPECT_EQ(p.movieCredits()[0].title(), QStringLiteral("Film")) << "the first of an id wins";
    EXPECT_EQ(p.movieCredits()[1].title(), QStringLiteral("Good twin"))
        << "an unreadable credit does not claim its id";
    // The twin has no date either, so the two undated films follow the dated one in the order they
    // were given.
    EXPECT_EQ(p.movieCredits()[2].title(), QStringLiteral("Undated")) << "undated credits last";
    ASSERT_EQ(p.tvCredits().size(), 1);
    // The series kept is id 2, which has no name and so gets the default title.
    EXPECT_EQ(p.tvCredits()[0].title(), QStringLiteral("Untitled"));
    EXPECT_EQ(p.tvCredits()[0].mediaType(), QStringLiteral("tv"));
    // Id 5 is the only credit kept that has a vote average, 9, so it leads the list.
    EXPECT_EQ(p.knownFor()[0].id(), 5);

    // The person's own values still follow the strict rules.
    EXPECT_THROW(PersonDetailsModel::fromJson(object(R"({"name":7})")), JsonReadError);
    // Without combined_credits the person is still read, with empty credits.
    EXPECT_TRUE(PersonDetailsModel::fromJson(object("{}")).knownFor().isEmpty());
}

TEST_F(DetailsRecordsTest, HomeGenres) {
    const auto& genres = GenreItem::homeGenres();
    ASSERT_EQ(genres.size(), 9);
    EXPECT_EQ(genres[0].name, QStringLiteral("All"));
    // "All" has no id, which tells it apart from the entries that stand for a genre.
    EXPECT_FALSE(genres[0].id.has_value());
    // The id is optional, and comparing it with a number also fails when it is empty. Checking by
    // index pins the order of the list as well as its content.
    EXPECT_EQ(genres[1].id, 28);
    EXPECT_EQ(genres[7].id, 10749);
    EXPECT_EQ(genres[8].name, QStringLiteral("Animation"));
}
