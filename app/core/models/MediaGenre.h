/*
 * Declares the id and name pair that film and series details share under two alias names, so both
 * use the same JSON code and QML sees one value type.
 */
#pragma once

#include "json/JsonReader.h"
#include "json/OrderedJsonObject.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavelo {

// A genre of a details record.
struct MediaGenre {
    Q_GADGET
    QML_VALUE_TYPE(mediaGenre)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)

public:
    int id = 0;
    QString name;

    static MediaGenre fromJson(const JsonReader& json);
    OrderedJsonObject toJson() const;
};

using MovieGenre = MediaGenre;
using SeriesGenre = MediaGenre;

} // namespace tavelo
