#pragma once

// Shared pieces of the playback readers' fuzz targets.
#include "JsonReader.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLatin1String>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace tavelo::fuzz {

inline QByteArray bytes(const uint8_t* data, size_t size) {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A property that must hold for every input: abort so libFuzzer keeps the input.
inline void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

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
