/*
 * Small helpers that turn record fields into display text, variant lists and JSON lists; the list
 * helpers keep the order and length of their input.
 */
#pragma once

#include "network/ApiConstants.h"
#include "json/OrderedJsonObject.h"

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace tavelo::details {

// Shared pieces of the details records' display values.

inline QString imageUrlOrEmpty(const std::optional<QString>& path, QLatin1StringView size) {
    // An absent and an empty path are treated alike, so imageUrl() only gets a non-empty one.
    if (!path || path->isEmpty())
        return {};
    return ApiConstants::imageUrl(size, *path);
}

// Takes the first four characters without parsing: "2025-03-01" gives "2025", and absent or
// shorter text gives "".
inline QString yearOf(const std::optional<QString>& date) {
    return date && date->size() >= 4 ? date->left(4) : QString();
}

template <typename Genre> QStringList namesOf(const QList<Genre>& genres) {
    QStringList names;
    names.reserve(genres.size());
    for (const Genre& genre : genres)
        names.append(genre.name);
    return names;
}

template <typename T> QVariantList toVariantList(const QList<T>& items) {
    QVariantList out;
    out.reserve(items.size());
    for (const T& item : items)
        out.append(QVariant::fromValue(item));
    return out;
}

// Each item's toJson() result stays an ordered object, so the list can go straight into
// OrderedJsonObject::insert() with key order kept.
template <typename T> QList<OrderedJsonObject> toJsonList(const QList<T>& items) {
    QList<OrderedJsonObject> out;
    out.reserve(items.size());
    for (const T& item : items)
        out.append(item.toJson());
    return out;
}

} // namespace tavelo::details
