/*
 * Turns playback times and speeds into display text and works out which episode follows a given
 * one, keeping no state between calls.
 */
#include "video/PlayerLabels.h"

#include <algorithm>
#include <cmath>

namespace tavelo {

QString PlayerLabels::formatDuration(qint64 ms) {
    // 3725000 ms is 3725 s and comes out as "1:02:05"; only the hours go unpadded.
    const qint64 totalSeconds = std::max<qint64>(0, ms) / 1000;
    const qint64 hours = totalSeconds / 3600;
    const qint64 minutes = (totalSeconds / 60) % 60;
    const qint64 seconds = totalSeconds % 60;
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    if (hours > 0)
        return QStringLiteral("%1:%2:%3").arg(hours).arg(two(minutes), two(seconds));
    return QStringLiteral("%1:%2").arg(two(minutes), two(seconds));
}

QString PlayerLabels::speedText(double speed) {
    // Whole speeds keep one decimal ("2.0x"), as everywhere else in the product.
    const QString number =
        speed == std::floor(speed) ? QString::number(speed, 'f', 1) : QString::number(speed);
    return number + QLatin1Char('x');
}

QString PlayerLabels::speedLabel(double speed) {
    // Compared fuzzily, so a speed a rounding error away from 1.0 still gets the normal label.
    if (qFuzzyCompare(speed, 1.0))
        return QStringLiteral("1.0x (Normal)");
    return speedText(speed);
}

std::optional<PlayerLabels::Episode>
PlayerLabels::nextEpisode(const QMap<int, int>& seasonEpisodeCounts, int season, int episode) {
    const int count = seasonEpisodeCounts.value(season, 0);
    if (season <= 0 || episode <= 0 || count <= 0)
        return std::nullopt;
    if (episode < count)
        return Episode{season, episode + 1};
    // QMap iterates in ascending key order: the first later season with episodes wins.
    for (auto it = seasonEpisodeCounts.upperBound(season); it != seasonEpisodeCounts.cend(); ++it) {
        // With counts {1: 3, 2: 0, 3: 5}, season 1 episode 3 passes over season 2 and gives season
        // 3 episode 1.
        if (it.value() > 0)
            return Episode{it.key(), 1};
    }
    return std::nullopt;
}

} // namespace tavelo
