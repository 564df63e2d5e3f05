#pragma once

#include "json/JsonReader.h"
#include "json/OrderedJsonObject.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace tavelo {

// A network that airs a series.
struct SeriesNetwork {
    Q_GADGET
    QML_VALUE_TYPE(seriesNetwork)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)

public:
    int id = 0;
    std::optional<QString> logoPath;
    QString name;
    std::optional<QString> originCountry; // any value, converted to text

    static SeriesNetwork fromJson(const JsonReader& json);
    OrderedJsonObject toJson() const;
};

} // namespace tavelo
