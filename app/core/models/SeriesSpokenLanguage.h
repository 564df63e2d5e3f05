/*
 * Holds a language's names and its code, and shows QML the two names; the code stays with C++ and
 * JSON.
 */
#pragma once

#include "json/JsonReader.h"
#include "json/OrderedJsonObject.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavelo {

// A spoken language of a series.
struct SeriesSpokenLanguage {
    Q_GADGET
    QML_VALUE_TYPE(seriesSpokenLanguage)
    Q_PROPERTY(QString englishName READ englishNameText CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)

public:
    std::optional<QString> englishName;
    std::optional<QString> iso6391;
    QString name;

    static SeriesSpokenLanguage fromJson(const JsonReader& json);
    OrderedJsonObject toJson() const;

private:
    // A missing English name reaches QML as empty text, not as a fallback to name.
    QString englishNameText() const { return englishName.value_or(QString()); }
};

} // namespace tavelo
