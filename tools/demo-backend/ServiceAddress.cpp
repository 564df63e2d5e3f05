/*
 * Keeps the fixed table of demo services, each with its own loopback address and the environment
 * keys that describe it, and answers lookups over it. The table is built on the first call of
 * all() and lives until the process ends, so the reference it hands out stays valid, while find()
 * and keys() return copies. Both lookups walk the table in row order, so a new service needs no
 * more here than a new row.
 */
#include "ServiceAddress.h"

namespace demo {

const std::vector<ServiceAddress>& ServiceAddress::all() {
    static const std::vector<ServiceAddress> table{
        {QStringLiteral("catalogue"),
         QStringLiteral("127.0.0.2"),
         QStringLiteral("TMDB_HOST"),
         QStringLiteral("TMDB_FINGERPRINT"),
         {{QStringLiteral("TMDB_BASE_URL"), QStringLiteral("/3")},
          {QStringLiteral("TMDB_IMAGE_BASE_URL"), QStringLiteral("/t/p/")}}},
        {QStringLiteral("product"),
         QStringLiteral("127.0.0.3"),
         QStringLiteral("BACKEND_HOST"),
         QStringLiteral("SERVER_FINGERPRINT"),
         {{QStringLiteral("BACKEND_URL"), QString()}}},
        {QStringLiteral("scraper"),
         QStringLiteral("127.0.0.4"),
         QStringLiteral("VEXLO_HOST"),
         QStringLiteral("VEXLO_FINGERPRINT"),
         {{QStringLiteral("VEXLO_URL"), QString()}}},
        {QStringLiteral("media"),
         QStringLiteral("127.0.0.5"),
         QStringLiteral("MOVIE_HOST"),
         QStringLiteral("MOVIEBOX_FINGERPRINT"),
         {{QStringLiteral("MOVIE_URL"), QString()}}},
        {QStringLiteral("subtitles"),
         QStringLiteral("127.0.0.6"),
         QStringLiteral("SUBTITLE_HOST"),
         QStringLiteral("SUBTITLE_FINGERPRINT"),
         {{QStringLiteral("SUBTITLE_URL"), QString()}}},
        {QStringLiteral("sports"),
         QStringLiteral("127.0.0.7"),
         QStringLiteral("SPORTS_HOST"),
         QStringLiteral("SPORTS_FINGERPRINT"),
         {{QStringLiteral("SPORTS_BASE_URL"), QString()}}},
    };
    return table;
}

// The match is exact and case-sensitive, so "Catalogue" or the fault wildcard "*" gives nullopt.
std::optional<ServiceAddress> ServiceAddress::find(const QString& key) {
    for (const auto& address : all())
        if (address.key == key)
            return address;
    return std::nullopt;
}

QStringList ServiceAddress::keys() {
    QStringList list;
    for (const auto& address : all())
        list << address.key;
    return list;
}

} // namespace demo
