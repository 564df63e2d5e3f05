/*
 * Converts feature flags between the backend's JSON, value objects and a lookup map. A list passes
 * through listFromJson(), which applies fromJson() to its elements, and toMap() then keeps just
 * key and state.
 */
#include "feature_flag/data/FeatureFlagModel.h"

#include <QJsonArray>

namespace tavelo {

FeatureFlagModel FeatureFlagModel::fromJson(const JsonReader& json) {
    FeatureFlagModel flag;
    flag.id = json.text("_id");
    flag.key = json.text("key");
    json.text("name");
    json.text("description");
    flag.enabled = json.boolean("enabled", false);
    return flag;
}

QJsonObject FeatureFlagModel::toJson() const {
    return QJsonObject{{QStringLiteral("_id"), id},
                       {QStringLiteral("key"), key},
                       {QStringLiteral("enabled"), enabled}};
}

QList<FeatureFlagModel> FeatureFlagModel::listFromJson(const QJsonArray& features) {
    // The bare array is wrapped in an object again because the reader looks lists up by key.
    return JsonReader(QJsonObject{{QStringLiteral("features"), features}})
        .objects("features", &FeatureFlagModel::fromJson);
}

QHash<QString, bool> FeatureFlagModel::toMap(const QList<FeatureFlagModel>& flags) {
    QHash<QString, bool> map;
    for (const FeatureFlagModel& flag : flags)
        map.insert(flag.key, flag.enabled);
    return map;
}

} // namespace tavelo
