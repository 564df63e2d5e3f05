/*
 * Carries one spoken language between JSON and QML as a plain value with public fields.
 */
#pragma once

#include "json/JsonReader.h"
#include "json/OrderedJsonObject.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavelo {

// A spoken language of a film.
struct MovieSpokenLanguage {
    // MEMBER exposes a field without a getter, and CONSTANT keeps QML from writing to it.
    Q_GADGET
    QML_VALUE_TYPE(movieSpokenLanguage)
    Q_PROPERTY(QString englishName MEMBER englishName CONSTANT)
    Q_PROPERTY(QString iso6391 MEMBER iso6391 CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)

public:
    QString englishName;
    QString iso6391;
    QString name;

    static MovieSpokenLanguage fromJson(const JsonReader& json);
    OrderedJsonObject toJson() const;
};

} // namespace tavelo
