#pragma once

#include "json/JsonReader.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace tavelo {

// One remote on/off switch of the product backend ("features" list of /api/app/feature-flags).
struct FeatureFlagModel {
    QString id;
    QString key;
    bool enabled = false;

    // Absent or null keys take their defaults; a present value of the wrong type throws
    // JsonReadError ("name" and "description" are checked although nothing uses them).
    static FeatureFlagModel fromJson(const JsonReader& json);
    QJsonObject toJson() const;

    // Reads a whole "features" list; any element that is not an object or breaks the rules fails
    // the whole list (JsonReadError).
    static QList<FeatureFlagModel> listFromJson(const QJsonArray& features);
    // key -> enabled; for a key listed twice the later element wins.
    static QHash<QString, bool> toMap(const QList<FeatureFlagModel>& flags);

    friend bool operator==(const FeatureFlagModel&, const FeatureFlagModel&) = default;
};

} // namespace tavelo
