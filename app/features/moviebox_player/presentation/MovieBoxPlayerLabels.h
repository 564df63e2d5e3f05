#pragma once

#include "video/PlayerLabels.h"

#include <QMap>
#include <QString>
#include <optional>

namespace tavelo {

// The texts and numbers the MovieBox player's controls show, as pure functions of their inputs.
class MovieBoxPlayerLabels {
public:
    // Stream group of a provider: "Tavelo (Hindi)", "Tavelo (Original Language)", the trimmed
    // provider, or "Tavelo" for a blank one.
    static QString sourceGroupLabel(const QString& provider);
    // The trimmed quality, or "Auto" when blank.
    static QString cleanQualityLabel(const QString& quality);
    // The first run of decimal digits in a quality ("1080P" → 1080); 0 when there is none.
    static int qualityValue(const QString& quality);
    // Title, else language, else the identifier unless it is blank, "auto" or "no", else
    // `fallback`; every part trimmed.
    static QString trackLabel(const QString& id, const QString& title, const QString& language,
                              const QString& fallback = QStringLiteral("Auto"));
    // "mm:ss" below an hour, "h:mm:ss" from an hour on; negative times count as 0.
    static QString formatDuration(qint64 ms);
    // Seek step of the television overlay for a duration: 15 s up to an hour (also while the
    // duration is unknown), 30 s up to two hours, 60 s beyond.
    static int dynamicSeekSeconds(qint64 durationMs);
    // "<v>x" ("1.0x", "1.25x").
    static QString speedText(double speed);
    // The same, with "1.0x (Normal)" for normal speed.
    static QString speedLabel(double speed);

    using Episode = PlayerLabels::Episode;
    // The episode after `season`/`episode` given the episode count of each season: the next one in
    // the same season, else the first of the next season that has episodes; none when the current
    // season's count is unknown or 0, or after the last episode of the last season.
    static std::optional<Episode> nextEpisode(const QMap<int, int>& seasonEpisodeCounts, int season,
                                              int episode);
};

} // namespace tavelo
