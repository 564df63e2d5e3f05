#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

// One audio, video or subtitle track of the open media, as the player lists it.
class MediaTrack {
    Q_GADGET
    QML_VALUE_TYPE(mediaTrack)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(tavelo::MediaTrack::Kind kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString lang MEMBER lang CONSTANT)
    Q_PROPERTY(QString codec MEMBER codec CONSTANT)
    Q_PROPERTY(bool external MEMBER external CONSTANT)
    Q_PROPERTY(bool isDefault MEMBER isDefault CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)
    Q_PROPERTY(int width MEMBER width CONSTANT)
    Q_PROPERTY(int height MEMBER height CONSTANT)
public:
    enum class Kind { Audio, Video, Subtitle };
    Q_ENUM(Kind)

    int id = 0; // the player's track id, from 1
    Kind kind = Kind::Audio;
    QString title;
    QString lang;
    QString codec;
    bool external = false; // added from a separate file
    bool isDefault = false;
    bool selected = false;
    int width = 0; // video tracks only; 0 when unknown
    int height = 0;

    // One entry of mpv's `track-list`; an entry of unknown kind gives id 0.
    static MediaTrack fromMpvEntry(const QVariantMap& entry);

    bool operator==(const MediaTrack&) const = default;
};

} // namespace tavelo

Q_DECLARE_METATYPE(tavelo::MediaTrack)
