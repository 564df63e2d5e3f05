#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

// One subtitle file of the subtitle service.
struct SubtitleSource {
    Q_GADGET
    QML_VALUE_TYPE(subtitleSource)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString language MEMBER language CONSTANT)
    Q_PROPERTY(QString languageName MEMBER languageName CONSTANT)
    Q_PROPERTY(QString url MEMBER url CONSTANT)

public:
    QString id;           // any JSON value as text
    QString language;     // language code
    QString languageName; // "language_name"
    QString url;

    // Values become text ("" when absent or null). `score`, `fps` and `framerate` are not kept,
    // but each must be a number or numeric text when present: anything else throws
    // JsonReadError, which drops the whole subtitle list of the answer.
    static SubtitleSource fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    friend bool operator==(const SubtitleSource&, const SubtitleSource&) = default;
};

} // namespace tavelo
