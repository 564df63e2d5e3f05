#pragma once

#include "json/JsonReader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace tavelo {

// One advertising link ("ads" list of /api/app/ad-links). Links are chosen by `enabled` and
// `priority` only; provider, name and weight are kept as received.
struct AdLinkModel {
    QString id;
    QString provider;
    QString name;
    QString url;
    bool enabled = true;
    int priority = 0;
    int weight = 1;

    // Absent or null keys take their defaults; a present value of the wrong type throws
    // JsonReadError.
    static AdLinkModel fromJson(const JsonReader& json);
    // The seven keys with the field values.
    QJsonObject toJson() const;
    // A whole "ads" list; one bad element fails it (JsonReadError).
    static QList<AdLinkModel> listFromJson(const QJsonArray& ads);

    friend bool operator==(const AdLinkModel&, const AdLinkModel&) = default;
};

} // namespace tavelo
