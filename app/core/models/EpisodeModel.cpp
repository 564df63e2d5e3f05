/*
 * Builds an episode record from JSON and derives two display strings, the run time and the still
 * address, from its optional fields.
 */
#include "models/EpisodeModel.h"

#include "network/ApiConstants.h"

namespace tavelo {

EpisodeModel EpisodeModel::fromJson(const JsonReader& json) {
    json.optReal("vote_average"); // checked, not kept
    Fields f;
    f.id = json.truncated("id");
    f.name = json.text("name");
    f.overview = json.text("overview");
    f.episodeNumber = json.truncated("episode_number");
    f.seasonNumber = json.truncated("season_number");
    f.stillPath = json.optText("still_path");
    f.runtime = json.optTruncated("runtime");
    return EpisodeModel(std::move(f));
}

QString EpisodeModel::durationText() const {
    // Zero and negative runtimes count as unknown. Minutes are not split into hours, so 90 gives
    // "90m".
    if (!f_.runtime || *f_.runtime < 1)
        return {};
    return QString::number(*f_.runtime) + u'm';
}

QString EpisodeModel::stillUrl() const {
    if (!f_.stillPath || f_.stillPath->isEmpty())
        return {};
    return ApiConstants::imageUrl(QLatin1StringView("w500"), *f_.stillPath);
}

} // namespace tavelo
