/*
 * Converts a season to and from JSON and builds its poster address.
 */
#include "models/SeriesSeason.h"

#include "network/ApiConstants.h"

namespace tavelo {

SeriesSeason SeriesSeason::fromJson(const JsonReader& json) {
    // Filled by position, so this order must match the member declarations. Swapping two integers,
    // such as episode_count and id, would still compile and silently mix up the values.
    return {json.optText("air_date"),
            json.truncated("episode_count"),
            json.truncated("id"),
            json.text("name"),
            json.text("overview"),
            json.optText("poster_path"),
            json.truncated("season_number"),
            json.real("vote_average")};
}

OrderedJsonObject SeriesSeason::toJson() const {
    OrderedJsonObject out;
    out.insert("air_date", OrderedJsonObject::orNull(airDate))
        .insert("episode_count", episodeCount)
        .insert("id", id)
        .insert("name", name)
        .insert("overview", overview)
        .insert("poster_path", OrderedJsonObject::orNull(posterPath))
        .insert("season_number", seasonNumber)
        .insert("vote_average", voteAverage);
    return out;
}

QString SeriesSeason::posterUrl() const {
    // Without this test an absent path would be dereferenced, and an empty one would give an
    // address that names no picture.
    if (!posterPath || posterPath->isEmpty())
        return {};
    return ApiConstants::imageUrl(QLatin1StringView("w500"), *posterPath);
}

} // namespace tavelo
