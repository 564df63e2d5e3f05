#pragma once

#include <QJsonValue>
#include <QMap>
#include <QString>
#include <optional>

namespace tavelo {

// How many episodes each season of a series has, read from the catalogue's series record.
class SeasonEpisodeCounts {
public:
    // Season number to episode count, for the seasons numbered 1 and up with at least one
    // episode; entries that are not objects or lack either number are skipped. Nothing when the
    // record is not an object or has no list of seasons (or an empty one).
    static std::optional<QMap<int, int>> fromSeriesBody(const QJsonValue& body);
    // The counts as the logs show them: "{1: 10, 2: 8}".
    static QString text(const QMap<int, int>& counts);
};

} // namespace tavelo
