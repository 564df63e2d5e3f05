/*
 * Fills in labels for blank fields and tells whole files by a case-insensitive text search.
 */
#include "downloads/data/DownloadSource.h"

namespace tavelo {

QString DownloadSource::supplierName() const {
    return provider.isEmpty() ? QStringLiteral("Default") : provider;
}

QString DownloadSource::qualityLabel() const {
    return quality.isEmpty() ? QStringLiteral("Default") : quality;
}

bool DownloadSource::isWholeFile() const {
    const QString lowerUrl = url.toLower();
    const QString lowerFormat = format.toLower();
    // Matching anywhere in the URL lets a name followed by a query pass, as in "a.MP4?x=1".
    return lowerUrl.contains(QLatin1String(".mp4")) || lowerUrl.contains(QLatin1String(".mkv")) ||
           lowerFormat.contains(QLatin1String("mp4")) || lowerFormat.contains(QLatin1String("mkv"));
}

} // namespace tavelo
