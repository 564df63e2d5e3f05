/*
 * Carries one production company between JSON and QML as a plain value with public fields.
 */
#pragma once

#include "json/JsonReader.h"
#include "json/OrderedJsonObject.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavelo {

// A production company of a film.
struct MovieProductionCompany {
    Q_GADGET
    QML_VALUE_TYPE(movieProductionCompany)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString originCountry MEMBER originCountry CONSTANT)

public:
    int id = 0;
    // Not declared as a property, so QML sees the id, name and country but not the logo path.
    std::optional<QString> logoPath;
    QString name;
    QString originCountry;

    static MovieProductionCompany fromJson(const JsonReader& json);
    OrderedJsonObject toJson() const;
};

} // namespace tavelo
