/*
 * Reads catalogue and stored entries into one record, writes the stored form and derives the texts
 * and image addresses for display. fromJson() accepts alternative key names for titles and dates,
 * while toJson() writes only the first name of each pair, so a stored entry reads back through the
 * first key. A record does not change after construction; copyWith() builds a new one.
 */
#include "models/MediaListModel.h"

#include "network/ApiConstants.h"
#include "json/IsoDateTime.h"

#include <QJsonArray>

namespace tavelo {

namespace {

// The first of two keys that holds a value; a wrong-typed first key fails even when the second
// would do.
std::optional<QString> firstText(const JsonReader& json, JsonKey first, JsonKey second) {
    // Tests whether a value is present, not whether it has content: an empty string held by the
    // first key is returned and the second key is not read.
    if (std::optional<QString> value = json.optText(first))
        return value;
    return json.optText(second);
}

std::optional<QString> fullImageUrl(const std::optional<QString>& path, QLatin1StringView size) {
    if (!path || path->isEmpty())
        return std::nullopt;
    // A full address is passed through and `size` is ignored. The match is case-sensitive and
    // looks only at the first four characters.
    if (path->startsWith(QLatin1StringView("http")))
        return *path;
    return ApiConstants::imageUrl(size, *path);
}

} // namespace

MediaListModel MediaListModel::fromJson(const JsonReader& json, const QString& defaultType) {
    Fields f;
    f.adult = json.boolean("adult");
    f.backdropPath = json.optText("backdrop_path");
    f.id = json.integer("id");
    f.title = firstText(json, "title", "name");
    f.originalLanguage = json.optText("original_language");
    f.originalTitle = firstText(json, "original_title", "original_name");
    f.overview = json.text("overview");
    f.posterPath = json.optText("poster_path");
    // The type must be settled here because MediaListItemModel uses it as part of the row key and
    // typeLabel() chooses by it.
    f.mediaType = json.optText("media_type").value_or(defaultType);
    // Details records carry "genres" objects where list entries carry "genre_ids".
    f.genreIds = json.has("genre_ids")
                     ? json.integers("genre_ids")
                     : json.objects("genres", [](const JsonReader& g) { return g.integer("id"); });
    f.popularity = json.real("popularity");
    f.releaseDate = firstText(json, "release_date", "first_air_date");
    f.voteAverage = json.real("vote_average");
    f.voteCount = json.integer("vote_count");
    f.progress = json.real("progress");
    f.lastPositionMs = json.truncated64("last_position_ms");
    f.seasonNumber = json.optInteger("season_number");
    f.episodeNumber = json.optInteger("episode_number");
    f.lastWatchedAt = json.optDateTime("last_watched_at");
    return MediaListModel(std::move(f));
}

OrderedJsonObject MediaListModel::toJson() const {
    // Only ids are stored. An entry first read from "genres" objects is therefore read back
    // through the "genre_ids" branch of fromJson().
    QJsonArray genres;
    for (const int id : f_.genreIds)
        genres.append(id);
    OrderedJsonObject out;
    // The order of these calls is the key order of the stored form. For "last_watched_at", a date
    // that is present but invalid is written as null, like a missing one, so format() receives
    // only valid dates.
    out.insert("adult", f_.adult)
        .insert("backdrop_path", OrderedJsonObject::orNull(f_.backdropPath))
        .insert("id", f_.id)
        .insert("title", OrderedJsonObject::orNull(f_.title))
        .insert("original_language", OrderedJsonObject::orNull(f_.originalLanguage))
        .insert("original_title", OrderedJsonObject::orNull(f_.originalTitle))
        .insert("overview", f_.overview)
        .insert("poster_path", OrderedJsonObject::orNull(f_.posterPath))
        .insert("media_type", f_.mediaType)
        .insert("genre_ids", genres)
        .insert("popularity", f_.popularity)
        .insert("release_date", OrderedJsonObject::orNull(f_.releaseDate))
        .insert("vote_average", f_.voteAverage)
        .insert("vote_count", f_.voteCount)
        .insert("progress", f_.progress)
        .insert("last_position_ms", f_.lastPositionMs)
        .insert("season_number", OrderedJsonObject::orNull(f_.seasonNumber))
        .insert("episode_number", OrderedJsonObject::orNull(f_.episodeNumber))
        .insert("last_watched_at", f_.lastWatchedAt && f_.lastWatchedAt->isValid()
                                       ? QJsonValue(IsoDateTime::format(*f_.lastWatchedAt))
                                       : QJsonValue(QJsonValue::Null));
    return out;
}

MediaListModel MediaListModel::copyWith(std::optional<int> seasonNumber,
                                        std::optional<int> episodeNumber,
                                        std::optional<QDateTime> lastWatchedAt,
                                        std::optional<double> progress) const {
    // An absent argument means "keep", so a season, episode or date can be replaced here but not
    // cleared. The optional is tested rather than the number, so a progress of 0.0 does overwrite
    // the old value.
    Fields f = f_;
    if (seasonNumber)
        f.seasonNumber = seasonNumber;
    if (episodeNumber)
        f.episodeNumber = episodeNumber;
    if (lastWatchedAt)
        f.lastWatchedAt = std::move(lastWatchedAt);
    if (progress)
        f.progress = *progress;
    return MediaListModel(std::move(f));
}

QString MediaListModel::rating() const {
    // Rounds to one decimal and keeps a trailing zero: 7.26 gives "7.3" and 8 gives "8.0".
    return QString::number(f_.voteAverage, 'f', 1);
}

QString MediaListModel::year() const {
    // "2021-05-04" gives "2021", while a text shorter than four characters gives "". The
    // characters are not checked to be digits.
    if (!f_.releaseDate || f_.releaseDate->size() < 4)
        return {};
    return f_.releaseDate->left(4);
}

QString MediaListModel::typeLabel() const {
    // Only "tv" gets the series label; any other type falls to the second one.
    return f_.mediaType == kTv ? QStringLiteral("TV Series") : QStringLiteral("Movie");
}

std::optional<QString> MediaListModel::posterUrl() const {
    return fullImageUrl(f_.posterPath, QLatin1StringView("w500"));
}

std::optional<QString> MediaListModel::backdropUrl() const {
    return fullImageUrl(f_.backdropPath, QLatin1StringView("original"));
}

QVariant MediaListModel::seasonNumberValue() const {
    // An invalid QVariant reaches QML as undefined, which keeps "no season" distinct from season
    // 0.
    return f_.seasonNumber ? QVariant(*f_.seasonNumber) : QVariant();
}

QVariant MediaListModel::episodeNumberValue() const {
    return f_.episodeNumber ? QVariant(*f_.episodeNumber) : QVariant();
}

} // namespace tavelo
