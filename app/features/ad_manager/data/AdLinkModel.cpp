/*
 * Converts an advertising link between JSON and a plain struct, reading and writing the same seven
 * keys.
 */
#include "ad_manager/data/AdLinkModel.h"

namespace tavelo {

AdLinkModel AdLinkModel::fromJson(const JsonReader& json) {
    AdLinkModel ad;
    ad.id = json.text("_id");
    ad.provider = json.text("provider");
    ad.name = json.text("name");
    ad.url = json.text("url");
    // The fallbacks match the struct's own defaults, so a link without these keys counts as
    // enabled and its priority 0 sorts ahead of a link with priority 1.
    ad.enabled = json.boolean("enabled", true);
    ad.priority = json.integer("priority", 0);
    ad.weight = json.integer("weight", 1);
    return ad;
}

QJsonObject AdLinkModel::toJson() const {
    return QJsonObject{{QStringLiteral("_id"), id},          {QStringLiteral("provider"), provider},
                       {QStringLiteral("name"), name},       {QStringLiteral("url"), url},
                       {QStringLiteral("enabled"), enabled}, {QStringLiteral("priority"), priority},
                       {QStringLiteral("weight"), weight}};
}

QList<AdLinkModel> AdLinkModel::listFromJson(const QJsonArray& ads) {
    // JsonReader reads a list by key, so the bare array is wrapped in an object under "ads" first.
    return JsonReader(QJsonObject{{QStringLiteral("ads"), ads}})
        .objects("ads", &AdLinkModel::fromJson);
}

} // namespace tavelo
