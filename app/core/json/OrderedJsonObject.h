#pragma once

#include "json/JsonKey.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QStringList>
#include <optional>
#include <vector>

namespace tavelo {

// A JSON object that keeps its keys in the order they were inserted, for writers whose key order
// is part of the stored format (QJsonObject sorts its keys). Nested records are ordered objects
// too; scalars and arrays of scalars are plain QJsonValues.
class OrderedJsonObject {
public:
    OrderedJsonObject& insert(JsonKey key, QJsonValue value);
    OrderedJsonObject& insert(JsonKey key, OrderedJsonObject object);
    OrderedJsonObject& insert(JsonKey key, QList<OrderedJsonObject> objects);

    // The value itself, or JSON null when absent.
    template <typename T> static QJsonValue orNull(const std::optional<T>& value) {
        return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
    }

    qsizetype size() const { return qsizetype(entries_.size()); }
    QStringList keys() const;
    bool contains(QLatin1StringView key) const;
    // Undefined when the key is absent; nested ordered objects come back as QJsonObject/QJsonArray.
    QJsonValue value(QLatin1StringView key) const;

    // The same content as a QJsonObject (keys sorted), for reading back and for Qt APIs.
    QJsonObject toJsonObject() const;
    // Compact JSON text with the keys in insertion order.
    QByteArray toJson() const;

private:
    enum class Kind : quint8 { Value, Object, ObjectList };
    struct Entry {
        QString key;
        Kind kind = Kind::Value;
        QJsonValue value;
        std::vector<OrderedJsonObject> objects; // one for Object, any number for ObjectList
    };

    QJsonValue entryValue(const Entry& entry) const;
    void write(QByteArray& out) const;

    std::vector<Entry> entries_;
};

} // namespace tavelo
