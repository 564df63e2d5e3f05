/*
 * Carries one series creator between JSON and QML as a plain value with public fields.
 */
#pragma once

#include "json/JsonReader.h"
#include "json/OrderedJsonObject.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavelo {

// A creator of a series.
struct SeriesCreatedBy {
    Q_GADGET
    QML_VALUE_TYPE(seriesCreatedBy)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)

public:
    int id = 0;
    // Like gender and profilePath, this has no property and is reachable from C++ alone.
    std::optional<QString> creditId;
    QString name;
    int gender = 0;
    std::optional<QString> profilePath;

    static SeriesCreatedBy fromJson(const JsonReader& json);
    OrderedJsonObject toJson() const;
};

} // namespace tavelo
