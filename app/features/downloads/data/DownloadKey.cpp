/*
 * Builds the key from id, quality, season and episode, an absent number becoming 0, so a film's
 * key ends in "_0_0".
 */
#include "downloads/data/DownloadKey.h"

namespace tavelo {

QString DownloadKey::of(int id, const QString& quality, std::optional<int> seasonNumber,
                        std::optional<int> episodeNumber) {
    return QStringLiteral("%1_%2_%3_%4")
        .arg(id)
        .arg(quality)
        .arg(seasonNumber.value_or(0))
        .arg(episodeNumber.value_or(0));
}

} // namespace tavelo
