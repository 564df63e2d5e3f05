#pragma once

#include <QMap>
#include <QString>
#include <optional>

namespace tavelo {

// The texts and numbers both native players' controls show, as pure functions of their inputs.
class PlayerLabels {
public:
    // "mm:ss" below an hour, "h:mm:ss" from an hour on; negative times count as 0.
    static QString formatDuration(qint64 ms);
    // "<v>x" ("1.0x", "1.25x").
    static QString speedText(double speed);
    // The same, with "1.0x (Normal)" for normal speed.
    static QString speedLabel(double speed);

    struct Episode {
        int season = 0;
        int episode = 0;
        bool operator==(const Episode&) const = default;
    };
    // The episode after `season`/`episode` given the episode count of each season: the next one in
    // the same season, else the first of the next season that has episodes; none when the current
    // season's count is unknown or 0, or after the last episode of the last season.
    static std::optional<Episode> nextEpisode(const QMap<int, int>& seasonEpisodeCounts, int season,
                                              int episode);

    PlayerLabels() = delete;
};

} // namespace tavelo
