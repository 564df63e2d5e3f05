#pragma once

#include "CatalogueData.h"

#include <QString>
#include <memory>
#include <mutex>
#include <optional>

namespace demo {

class DemoContext;

// What the media and subtitle services know of the catalogue: the same generated catalogue the
// catalogue service serves, so films, series, seasons and episodes that exist there have streams
// and subtitles, and nothing else does.
class DemoTitles {
public:
    // One for the process: the media and subtitle services share it.
    static DemoTitles& shared();

    // One playable item: a film, or one episode of a series.
    struct Item {
        QString key;   // "movie-12" or "tv-34-s1e2", used in file addresses
        QString title; // the film's or series' title
        std::optional<int> season;
        std::optional<int> episode;
    };

    // `type` "movie" or "tv". A series without an episode number means the season's first
    // episode; without a season, nothing. Nothing for unknown titles, seasons and episodes.
    std::optional<Item> find(const DemoContext& context, const QString& type, int id,
                             std::optional<int> season, std::optional<int> episode);
    // The item whose key this is (file addresses carry it); nothing when it names no item.
    std::optional<Item> fromKey(const DemoContext& context, const QString& key);

private:
    std::shared_ptr<const CatalogueData> catalogue(const DemoContext& context);

    std::once_flag once_;
    std::shared_ptr<const CatalogueData> data_;
};

} // namespace demo
