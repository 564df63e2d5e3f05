/*
 * Turns one entry of mpv's track list, already converted to a QVariantMap, into a MediaTrack. The
 * type is read first: anything but audio, video or sub returns a default track with id 0, and no
 * other key is looked at. Missing keys become empty strings, false or 0.
 */
#include "video/MediaTrack.h"

namespace tavelo {

MediaTrack MediaTrack::fromMpvEntry(const QVariantMap& entry) {
    MediaTrack track;
    const QString type = entry.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("audio"))
        track.kind = Kind::Audio;
    else if (type == QLatin1String("video"))
        track.kind = Kind::Video;
    else if (type == QLatin1String("sub"))
        track.kind = Kind::Subtitle;
    else
        return {};
    track.id = entry.value(QStringLiteral("id")).toInt();
    track.title = entry.value(QStringLiteral("title")).toString();
    track.lang = entry.value(QStringLiteral("lang")).toString();
    track.codec = entry.value(QStringLiteral("codec")).toString();
    track.external = entry.value(QStringLiteral("external")).toBool();
    track.isDefault = entry.value(QStringLiteral("default")).toBool();
    track.selected = entry.value(QStringLiteral("selected")).toBool();
    track.width = entry.value(QStringLiteral("demux-w")).toInt();
    track.height = entry.value(QStringLiteral("demux-h")).toInt();
    return track;
}

} // namespace tavelo
