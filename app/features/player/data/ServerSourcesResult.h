#pragma once

#include "models/ScraperServer.h"
#include "player/data/ScraperSource.h"

#include <QList>

namespace tavelo {

// The sources one scraper server found for a title, in the order they are tried.
struct ServerSourcesResult {
    ScraperServer server{};
    QList<ScraperSource> sources{};

    friend bool operator==(const ServerSourcesResult&, const ServerSourcesResult&) = default;
};

} // namespace tavelo
