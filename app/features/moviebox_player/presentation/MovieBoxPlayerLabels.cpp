/*
 * Works out the texts and seek steps of the player's controls without keeping any state. Stream,
 * quality and track names are trimmed and given a fallback here, while durations, speeds and the
 * next episode are handed to the shared PlayerLabels.
 */
#include "moviebox_player/presentation/MovieBoxPlayerLabels.h"

#include "moviebox_player/data/MovieBoxStreamingRepository.h"
#include "video/PlayerLabels.h"

namespace tavelo {

// "hindi" is tested first, so a provider naming both, such as "Original Hindi", lands in the Hindi
// group.
QString MovieBoxPlayerLabels::sourceGroupLabel(const QString& provider) {
    const QString trimmed = provider.trimmed();
    if (trimmed.contains(QLatin1String("hindi"), Qt::CaseInsensitive))
        return QStringLiteral("Tavelo (Hindi)");
    if (trimmed.contains(QLatin1String("original"), Qt::CaseInsensitive))
        return QStringLiteral("Tavelo (Original Language)");
    return trimmed.isEmpty() ? QStringLiteral("Tavelo") : trimmed;
}

QString MovieBoxPlayerLabels::cleanQualityLabel(const QString& quality) {
    const QString trimmed = quality.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Auto") : trimmed;
}

int MovieBoxPlayerLabels::qualityValue(const QString& quality) {
    // The same value that orders the streams.
    return MovieBoxStreamingRepository::qualityValue(quality);
}

QString MovieBoxPlayerLabels::trackLabel(const QString& id, const QString& title,
                                         const QString& language, const QString& fallback) {
    if (!title.trimmed().isEmpty())
        return title.trimmed();
    if (!language.trimmed().isEmpty())
        return language.trimmed();
    // "auto" and "no" are selection words and not names of a track, so they give way to the
    // fallback.
    const QString trimmedId = id.trimmed();
    if (trimmedId.isEmpty() || trimmedId == QLatin1String("auto") ||
        trimmedId == QLatin1String("no"))
        return fallback;
    return trimmedId;
}

QString MovieBoxPlayerLabels::formatDuration(qint64 ms) {
    return PlayerLabels::formatDuration(ms);
}

int MovieBoxPlayerLabels::dynamicSeekSeconds(qint64 durationMs) {
    // Whole seconds are compared: 3600999 ms counts as 3600 s and still gives 15, 3601000 ms gives
    // 30, and 7200999 ms stays at 30.
    const qint64 seconds = durationMs / 1000;
    if (seconds > 7200)
        return 60;
    if (seconds > 3600)
        return 30;
    return 15;
}

QString MovieBoxPlayerLabels::speedText(double speed) {
    return PlayerLabels::speedText(speed);
}

QString MovieBoxPlayerLabels::speedLabel(double speed) {
    return PlayerLabels::speedLabel(speed);
}

std::optional<MovieBoxPlayerLabels::Episode>
MovieBoxPlayerLabels::nextEpisode(const QMap<int, int>& seasonEpisodeCounts, int season,
                                  int episode) {
    return PlayerLabels::nextEpisode(seasonEpisodeCounts, season, episode);
}

} // namespace tavelo
