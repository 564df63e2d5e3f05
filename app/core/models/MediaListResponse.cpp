/*
 * Turns one page of a JSON list into catalogue entries, handing each "results" object to
 * MediaListModel with the caller's default type.
 */
#include "models/MediaListResponse.h"

namespace tavelo {

MediaListResponse MediaListResponse::fromJson(const JsonReader& json, const QString& defaultType) {
    json.integer("page", 1);
    json.integer("total_pages", 1);
    json.integer("total_results", 0);
    return MediaListResponse(json.objects("results", [&](const JsonReader& entry) {
        return MediaListModel::fromJson(entry, defaultType);
    }));
}

} // namespace tavelo
