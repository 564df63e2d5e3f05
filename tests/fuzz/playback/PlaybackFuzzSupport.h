#pragma once

// Shared pieces of the playback readers' fuzz targets, beside those of every target (bytes,
// check).
#include "../catalogue/FuzzSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLatin1String>

namespace tavelo::fuzz {

// The objects an answer holds the way the repositories read it: the array under `listKey` of a
// top-level object (non-objects in it skipped), or a lone object as one entry.
inline QList<QJsonObject> entries(const QByteArray& body, QLatin1String listKey) {
    const QJsonDocument document = QJsonDocument::fromJson(body);
    QList<QJsonObject> objects;
    if (!document.isObject())
        return objects;
    const QJsonValue list = document.object().value(listKey);
    if (!list.isArray()) {
        objects.append(document.object());
        return objects;
    }
    for (const QJsonValue& item : list.toArray())
        if (item.isObject())
            objects.append(item.toObject());
    return objects;
}

} // namespace tavelo::fuzz
