/*
 * Maps the service's status and stream-type words to enum values by lower-casing the text and
 * comparing it whole, so "LIVE" gives Live while " live" with a leading space gives Upcoming.
 */
#include "live_sports/data/LiveSportsEnums.h"

namespace tavelo::LiveSportsEnums {

LiveEventStatus statusFromText(const QString& text) {
    const QString lower = text.toLower();
    if (lower == QLatin1String("live"))
        return LiveEventStatus::Live;
    if (lower == QLatin1String("finished"))
        return LiveEventStatus::Finished;
    return LiveEventStatus::Upcoming;
}

LiveStreamType streamTypeFromText(const QString& text) {
    const QString lower = text.toLower();
    if (lower == QLatin1String("hls"))
        return LiveStreamType::Hls;
    if (lower == QLatin1String("mp4"))
        return LiveStreamType::Mp4;
    return LiveStreamType::Embed;
}

} // namespace tavelo::LiveSportsEnums
