#pragma once

#include "json/JsonReader.h"
#include "json/OrderedJsonObject.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavelo {

// A production company of a series.
struct SeriesProductionCompany {
    Q_GADGET
    QML_VALUE_TYPE(seriesProductionCompany)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)

public:
    int id = 0;
    std::optional<QString> logoPath;
    QString name;
    std::optional<QString> originCountry; // absent when missing or blank

    static SeriesProductionCompany fromJson(const JsonReader& json);
    OrderedJsonObject toJson() const;
};

} // namespace tavelo
