/*
 * Turns a series record into a map from season number to episode count, and such a map into text.
 * Entries that do not fit are passed over one by one, so a single bad season does not lose the
 * others.
 */
#include "models/SeasonEpisodeCounts.h"

#include "json/JsonReader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <climits>

namespace tavelo {

std::optional<QMap<int, int>> SeasonEpisodeCounts::fromSeriesBody(const QJsonValue& body) {
    // Done before the type check without harm, as toObject gives an empty object for other types.
    const QJsonValue seasons = body.toObject().value(QLatin1String("seasons"));
    if (!body.isObject() || !seasons.isArray() || seasons.toArray().isEmpty())
        return std::nullopt;
    QMap<int, int> counts;
    for (const QJsonValue& item : seasons.toArray()) {
        if (!item.isObject())
            continue;
        const QJsonObject season = item.toObject();
        const QJsonValue number = season.value(QLatin1String("season_number"));
        const QJsonValue count = season.value(QLatin1String("episode_count"));
        if (!number.isDouble() || !count.isDouble())
            continue;
        const qint64 seasonNumber = JsonReader::truncate64(number);
        const qint64 episodeCount = JsonReader::truncate64(count);
        // Checked as 64-bit values before the casts below, so a number such as 3,000,000,000 is
        // skipped instead of wrapping.
        if (seasonNumber < 1 || episodeCount <= 0 || seasonNumber > INT_MAX ||
            episodeCount > INT_MAX)
            continue;
        // A season number listed twice keeps its last count, because insert replaces the value.
        counts.insert(int(seasonNumber), int(episodeCount));
    }
    // The map can be empty: a list holding just season 0 gives an empty map, not nullopt.
    return counts;
}

QString SeasonEpisodeCounts::text(const QMap<int, int>& counts) {
    QStringList pairs;
    // QMap iterates by ascending key, so the text does not depend on the order of the record.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        pairs << QStringLiteral("%1: %2").arg(it.key()).arg(it.value());
    return QLatin1Char('{') + pairs.join(QStringLiteral(", ")) + QLatin1Char('}');
}

} // namespace tavelo
