/*
 * Defines one production country and gives it a film name and a series name. Both aliases mean the
 * same type, so a change here affects both kinds of record, and overloads cannot tell them apart.
 */
#pragma once

#include "json/JsonReader.h"
#include "json/OrderedJsonObject.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavelo {

// A production country of a details record.
struct ProductionCountry {
    Q_GADGET
    QML_VALUE_TYPE(productionCountry)
    Q_PROPERTY(QString iso31661 MEMBER iso31661 CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)

public:
    QString iso31661;
    QString name;

    static ProductionCountry fromJson(const JsonReader& json);
    OrderedJsonObject toJson() const;
};

using MovieProductionCountry = ProductionCountry;
using SeriesProductionCountry = ProductionCountry;

} // namespace tavelo
