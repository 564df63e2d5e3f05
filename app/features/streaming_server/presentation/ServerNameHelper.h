#pragma once

#include "models/ScraperServer.h"

#include <QString>

namespace tavelo {

// The display names of the scraper servers, as the native player's settings show them.
class ServerNameHelper {
public:
    // "Auto" for no server; the table's name for the server's scraper identifier (trimmed, case
    // ignored); else the server's own name.
    static QString getName(const ScraperServer* server);

    ServerNameHelper() = delete;
};

} // namespace tavelo
