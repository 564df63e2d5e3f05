#pragma once

#include "json/JsonReader.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

// One published release ("versions" list of /api/app/versions).
struct AppVersionModel {
    Q_GADGET
    QML_VALUE_TYPE(appVersionModel)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString version MEMBER version CONSTANT)
    Q_PROPERTY(bool latest MEMBER latest CONSTANT)
    Q_PROPERTY(bool forceUpdate MEMBER forceUpdate CONSTANT)
    Q_PROPERTY(QString releaseNotes MEMBER releaseNotes CONSTANT)

public:
    QString id;
    QString version = QStringLiteral("1.0.0");
    bool latest = false;
    bool forceUpdate = false;
    QString releaseNotes;

    // Absent or null keys take their defaults; a present value of the wrong type throws
    // JsonReadError ("minimumSupported" and "updateUrl" are checked although nothing uses them).
    static AppVersionModel fromJson(const JsonReader& json);

    friend bool operator==(const AppVersionModel&, const AppVersionModel&) = default;
};

} // namespace tavelo
