#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

// The two enumerations of the sports service's answers, read from text compared in lower case;
// any other text falls back to the last value of each.
namespace LiveSportsEnums {
Q_NAMESPACE
QML_NAMED_ELEMENT(LiveSports)

enum class LiveEventStatus { Live, Finished, Upcoming };
Q_ENUM_NS(LiveEventStatus)

enum class LiveStreamType { Hls, Mp4, Embed };
Q_ENUM_NS(LiveStreamType)

// "live" → Live, "finished" → Finished, anything else (absent included) → Upcoming.
LiveEventStatus statusFromText(const QString& text);
// "hls" → Hls, "mp4" → Mp4, anything else → Embed.
LiveStreamType streamTypeFromText(const QString& text);

} // namespace LiveSportsEnums

using LiveSportsEnums::LiveEventStatus;
using LiveSportsEnums::LiveStreamType;

} // namespace tavelo
