/*
 * Maps one episode between JSON and the struct, key by key. fromJson() fills a default record and
 * toJson() writes the same thirteen keys, so a new field needs a line in both.
 */
#include "models/SeriesLastEpisodeToAir.h"

namespace tavelo {

SeriesLastEpisodeToAir SeriesLastEpisodeToAir::fromJson(const JsonReader& json) {
    // A local record: if a read throws, the caller never receives a half-filled episode.
    SeriesLastEpisodeToAir e;
    e.id = json.truncated("id");
    e.name = json.optText("name");
    // Read with text() into a plain string, unlike the optional texts around it, so the record
    // cannot mark an overview as absent.
    e.overview = json.text("overview");
    e.voteAverage = json.real("vote_average");
    e.voteCount = json.truncated("vote_count");
    e.airDate = json.optText("air_date");
    e.episodeNumber = json.truncated("episode_number");
    e.episodeType = json.optText("episode_type");
    e.productionCode = json.optText("production_code");
    e.runtime = json.truncated("runtime");
    e.seasonNumber = json.truncated("season_number");
    e.showId = json.truncated("show_id");
    e.stillPath = json.optText("still_path");
    return e;
}

OrderedJsonObject SeriesLastEpisodeToAir::toJson() const {
    OrderedJsonObject out;
    // The order of these calls is the order of the keys. Optional texts go through orNull(), so
    // their keys are inserted even without a value.
    out.insert("id", id)
        .insert("name", OrderedJsonObject::orNull(name))
        .insert("overview", overview)
        .insert("vote_average", voteAverage)
        .insert("vote_count", voteCount)
        .insert("air_date", OrderedJsonObject::orNull(airDate))
        .insert("episode_number", episodeNumber)
        .insert("episode_type", OrderedJsonObject::orNull(episodeType))
        .insert("production_code", OrderedJsonObject::orNull(productionCode))
        .insert("runtime", runtime)
        .insert("season_number", seasonNumber)
        .insert("show_id", showId)
        .insert("still_path", OrderedJsonObject::orNull(stillPath));
    return out;
}

} // namespace tavelo
