/*
 * Maps a series record between JSON and the model, and derives the texts and lists that a page
 * shows. fromJson fills a Fields record key by key, leaving nested records to their own types, and
 * moves it into the model. toJson goes the other way with the same key names. The remaining
 * methods work from the stored fields on each call and keep no result.
 */
#include "models/SeriesDetailsModel.h"

#include "models/DetailsFormat.h"
#include "models/DetailsSubRecords.h"

#include <QJsonArray>

namespace tavelo {

SeriesDetailsModel SeriesDetailsModel::fromJson(const JsonReader& json) {
    Fields f;
    // Nothing in this method catches a read error, so one thrown for a single key reaches the
    // caller and no partly filled model is returned.
    f.adult = json.boolean("adult");
    f.backdropPath = json.optText("backdrop_path");
    f.createdBy = json.objects("created_by", &SeriesCreatedBy::fromJson);
    f.episodeRunTime = json.truncatedList("episode_run_time");
    f.firstAirDate = json.optText("first_air_date");
    f.genres = json.objects("genres", &SeriesGenre::fromJson);
    f.homepage = json.optText("homepage");
    f.id = json.truncated("id");
    f.inProduction = json.boolean("in_production");
    f.languages = json.texts("languages", true);
    f.lastAirDate = json.optText("last_air_date");
    // May hold no episode; toJson tests for that before using it.
    f.lastEpisodeToAir = json.object("last_episode_to_air", &SeriesLastEpisodeToAir::fromJson);
    f.name = json.optText("name");
    f.networks = json.objects("networks", &SeriesNetwork::fromJson);
    f.numberOfEpisodes = json.truncated("number_of_episodes");
    f.numberOfSeasons = json.truncated("number_of_seasons");
    f.originCountry = json.texts("origin_country", true);
    f.originalLanguage = json.optText("original_language");
    f.originalName = json.optText("original_name");
    f.overview = json.text("overview");
    f.popularity = json.real("popularity");
    f.posterPath = json.optText("poster_path");
    f.productionCompanies =
        json.objects("production_companies", &SeriesProductionCompany::fromJson);
    f.productionCountries =
        json.objects("production_countries", &SeriesProductionCountry::fromJson);
    f.seasons = json.objects("seasons", &SeriesSeason::fromJson);
    f.spokenLanguages = json.objects("spoken_languages", &SeriesSpokenLanguage::fromJson);
    f.status = json.optText("status");
    f.tagline = json.optText("tagline");
    f.type = json.optText("type");
    f.voteAverage = json.real("vote_average");
    f.voteCount = json.truncated("vote_count");
    // The limit is applied while reading, so the model and toJson both work with the shortened
    // cast.
    f.cast = details::readCast(json, kMaxCast);
    // Moving hands over the lists without copying them; f is not used afterwards.
    return SeriesDetailsModel(std::move(f));
}

OrderedJsonObject SeriesDetailsModel::toJson() const {
    // Copied number by number because QJsonArray has a ready conversion for string lists but not
    // for a list of int.
    QJsonArray runTimes;
    for (const int minutes : f_.episodeRunTime)
        runTimes.append(minutes);
    OrderedJsonObject out;
    // The calls follow one fixed sequence of keys, so a new key belongs at its intended place in
    // the chain. Absent optional texts go through orNull and their keys are still inserted, which
    // gives each written record the same set of keys.
    out.insert("adult", f_.adult)
        .insert("backdrop_path", OrderedJsonObject::orNull(f_.backdropPath))
        .insert("created_by", details::toJsonList(f_.createdBy))
        .insert("episode_run_time", runTimes)
        .insert("first_air_date", OrderedJsonObject::orNull(f_.firstAirDate))
        .insert("genres", details::toJsonList(f_.genres))
        .insert("homepage", OrderedJsonObject::orNull(f_.homepage))
        .insert("id", f_.id)
        .insert("in_production", f_.inProduction)
        .insert("languages", QJsonArray::fromStringList(f_.languages))
        .insert("last_air_date", OrderedJsonObject::orNull(f_.lastAirDate));
    // Breaks the chain because the value is either a nested object or null. Both branches insert
    // the key at this point, so it stays between last_air_date and name whether or not there is an
    // episode.
    if (f_.lastEpisodeToAir)
        out.insert("last_episode_to_air", f_.lastEpisodeToAir->toJson());
    else
        out.insert("last_episode_to_air", QJsonValue(QJsonValue::Null));
    out.insert("name", OrderedJsonObject::orNull(f_.name))
        .insert("networks", details::toJsonList(f_.networks))
        .insert("number_of_episodes", f_.numberOfEpisodes)
        .insert("number_of_seasons", f_.numberOfSeasons)
        .insert("origin_country", QJsonArray::fromStringList(f_.originCountry))
        .insert("original_language", OrderedJsonObject::orNull(f_.originalLanguage))
        .insert("original_name", OrderedJsonObject::orNull(f_.originalName))
        .insert("overview", f_.overview)
        .insert("popularity", f_.popularity)
        .insert("poster_path", OrderedJsonObject::orNull(f_.posterPath))
        .insert("production_companies", details::toJsonList(f_.productionCompanies))
        .insert("production_countries", details::toJsonList(f_.productionCountries))
        .insert("seasons", details::toJsonList(f_.seasons))
        .insert("spoken_languages", details::toJsonList(f_.spokenLanguages))
        .insert("status", OrderedJsonObject::orNull(f_.status))
        .insert("tagline", OrderedJsonObject::orNull(f_.tagline))
        .insert("type", OrderedJsonObject::orNull(f_.type))
        .insert("vote_average", f_.voteAverage)
        .insert("vote_count", f_.voteCount)
        .insert("cast", details::toJsonList(f_.cast));
    return out;
}

QStringList SeriesDetailsModel::genreNames() const {
    // Takes the names from the stored genres, in a list that belongs to the caller.
    return details::namesOf(f_.genres);
}

QString SeriesDetailsModel::seasonsLabel() const {
    // The singular is for exactly one season: 1 gives "1 Season", while 0 gives "0 Seasons" and 3
    // gives "3 Seasons".
    if (f_.numberOfSeasons == 1)
        return QStringLiteral("1 Season");
    return QString::number(f_.numberOfSeasons) + QStringLiteral(" Seasons");
}

QString SeriesDetailsModel::posterUrl() const {
    // Asks for the w500 size, whereas the backdrop below is requested at its original size. Both
    // pass the optional path on as it is and leave an absent one to the helper.
    return details::imageUrlOrEmpty(f_.posterPath, QLatin1StringView("w500"));
}

QString SeriesDetailsModel::backdropUrl() const {
    return details::imageUrlOrEmpty(f_.backdropPath, QLatin1StringView("original"));
}

QString SeriesDetailsModel::year() const {
    // Based on the first air date, so a series that ran for many years is labelled with the year
    // it began.
    return details::yearOf(f_.firstAirDate);
}

QVariantList SeriesDetailsModel::seasonList() const {
    // Wraps the typed seasons for QML; changing the returned list does not alter the model.
    return details::toVariantList(f_.seasons);
}

QVariantList SeriesDetailsModel::castList() const {
    // Holds no more than kMaxCast members when the model came from fromJson, but a list passed in
    // through Fields is not limited by this method.
    return details::toVariantList(f_.cast);
}

} // namespace tavelo
