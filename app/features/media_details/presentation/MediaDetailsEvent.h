#pragma once

#include <QString>
#include <variant>

namespace tavelo {

// Load a title page: `type` is "movie" or "tv".
struct MediaDetailsRequested {
    int id = 0;
    QString type;
};

// Show another season of the loaded series (the episodes sheet and panel).
struct MediaSeasonSelected {
    int seriesId = 0;
    int seasonNumber = 0;
};

using MediaDetailsEvent = std::variant<MediaDetailsRequested, MediaSeasonSelected>;

} // namespace tavelo
