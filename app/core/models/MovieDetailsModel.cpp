/*
 * Reads a film's details record from JSON, writes it back and derives its display texts.
 * fromJson() fills a Fields value key by key and moves it into the model; the getters compute from
 * those fields on each call and cache nothing. Apart from the cast, which a helper reads, both
 * directions name their keys separately, so a key added to one must be added to the other to
 * survive a round trip. Image addresses, years and list conversions are left to the shared details
 * helpers, while the run time is formatted here.
 */
#include "models/MovieDetailsModel.h"

#include "models/DetailsFormat.h"
#include "models/DetailsSubRecords.h"

#include <QJsonArray>

namespace tavelo {

MovieDetailsModel MovieDetailsModel::fromJson(const JsonReader& json) {
    Fields f;
    f.adult = json.boolean("adult");
    f.backdropPath = json.optText("backdrop_path");
    f.budget = json.truncated64("budget");
    // Each array element is read by the element type's own fromJson(), so the rules for a
    // sub-record live with that type.
    f.genres = json.objects("genres", &MovieGenre::fromJson);
    f.homepage = json.optText("homepage");
    f.id = json.truncated("id");
    f.imdbId = json.optText("imdb_id");
    f.originCountry = json.texts("origin_country", false);
    f.originalLanguage = json.optText("original_language");
    f.originalTitle = json.optText("original_title");
    f.overview = json.text("overview");
    f.popularity = json.real("popularity");
    f.posterPath = json.optText("poster_path");
    f.productionCompanies = json.objects("production_companies", &MovieProductionCompany::fromJson);
    f.productionCountries = json.objects("production_countries", &MovieProductionCountry::fromJson);
    f.releaseDate = json.optText("release_date");
    // Read as 64 bits, like the budget, because a film's takings can exceed 2147483647, the
    // largest 32-bit int.
    f.revenue = json.truncated64("revenue");
    f.runtime = json.truncated("runtime");
    f.spokenLanguages = json.objects("spoken_languages", &MovieSpokenLanguage::fromJson);
    f.status = json.optText("status");
    f.tagline = json.optText("tagline");
    f.title = json.optText("title");
    f.video = json.boolean("video");
    f.voteAverage = json.real("vote_average");
    f.voteCount = json.truncated("vote_count");
    // The helper receives the whole record rather than the value of one key, with kMaxCast passed
    // along as its bound.
    f.cast = details::readCast(json, kMaxCast);
    return MovieDetailsModel(std::move(f));
}

OrderedJsonObject MovieDetailsModel::toJson() const {
    OrderedJsonObject out;
    // The sub-record lists go through toJsonList(), and optional texts through orNull(), which
    // keeps their keys in the output when they hold nothing.
    out.insert("adult", f_.adult)
        .insert("backdrop_path", OrderedJsonObject::orNull(f_.backdropPath))
        .insert("budget", f_.budget)
        .insert("genres", details::toJsonList(f_.genres))
        .insert("homepage", OrderedJsonObject::orNull(f_.homepage))
        .insert("id", f_.id)
        .insert("imdb_id", OrderedJsonObject::orNull(f_.imdbId))
        .insert("origin_country", QJsonArray::fromStringList(f_.originCountry))
        .insert("original_language", OrderedJsonObject::orNull(f_.originalLanguage))
        .insert("original_title", OrderedJsonObject::orNull(f_.originalTitle))
        .insert("overview", f_.overview)
        .insert("popularity", f_.popularity)
        .insert("poster_path", OrderedJsonObject::orNull(f_.posterPath))
        .insert("production_companies", details::toJsonList(f_.productionCompanies))
        .insert("production_countries", details::toJsonList(f_.productionCountries))
        .insert("release_date", OrderedJsonObject::orNull(f_.releaseDate))
        .insert("revenue", f_.revenue)
        .insert("runtime", f_.runtime)
        .insert("spoken_languages", details::toJsonList(f_.spokenLanguages))
        .insert("status", OrderedJsonObject::orNull(f_.status))
        .insert("tagline", OrderedJsonObject::orNull(f_.tagline))
        .insert("title", OrderedJsonObject::orNull(f_.title))
        .insert("video", f_.video)
        .insert("vote_average", f_.voteAverage)
        .insert("vote_count", f_.voteCount)
        .insert("cast", details::toJsonList(f_.cast));
    return out;
}

QStringList MovieDetailsModel::genreNames() const {
    return details::namesOf(f_.genres);
}

QString MovieDetailsModel::formattedRuntime() const {
    // Zero and negative run times give no text. This also means that zero hours below implies at
    // least one minute, so "0m" cannot appear.
    if (f_.runtime < 1)
        return {};
    // For example, 125 gives 2 hours and 5 minutes and ends as "2h 5m"; the minutes are not padded
    // with a zero.
    const int hours = f_.runtime / 60;
    const int minutes = f_.runtime % 60;
    // A part that is zero is left out: 45 gives "45m", and 120 gives "2h" from the next check.
    if (hours == 0)
        return QString::number(minutes) + u'm';
    if (minutes == 0)
        return QString::number(hours) + u'h';
    return QString::number(hours) + QStringLiteral("h ") + QString::number(minutes) + u'm';
}

QString MovieDetailsModel::posterUrl() const {
    return details::imageUrlOrEmpty(f_.posterPath, QLatin1StringView("w500"));
}

QString MovieDetailsModel::backdropUrl() const {
    return details::imageUrlOrEmpty(f_.backdropPath, QLatin1StringView("original"));
}

QString MovieDetailsModel::year() const {
    return details::yearOf(f_.releaseDate);
}

QVariantList MovieDetailsModel::castList() const {
    // The list is converted anew on each call, so a caller that loops over it should fetch it once
    // and keep the result.
    return details::toVariantList(f_.cast);
}

} // namespace tavelo
