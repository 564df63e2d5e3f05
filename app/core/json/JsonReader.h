#pragma once

#include "json/JsonKey.h"
#include "json/JsonReadError.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <type_traits>

namespace tavelo {

// Strict typed access to one JSON object, with the reading rules every backend record follows:
// an absent or null key gives the default, a present value of the wrong type throws
// JsonReadError naming the key, so the whole record fails to parse.
//
// Integers: QJsonDocument keeps every number as a double, normalising whole numbers written as
// "1.0" or "1e2" to integers, so the raw text cannot be told apart. "Must be an integer" therefore
// means: a JSON number with no fractional part that fits the target type. 7.5 fails, 7.0 passes.
class JsonReader {
public:
    JsonReader() = default;
    explicit JsonReader(QJsonObject object)
        : object_(std::move(object)) {}

    // Reads a response body that must be one JSON object; throws JsonReadError with an empty key
    // for a syntax error or any other top-level value.
    static JsonReader parse(const QByteArray& body);

    const QJsonObject& object() const { return object_; }
    // Present and not null.
    bool has(JsonKey key) const;
    QJsonValue value(JsonKey key) const { return object_.value(key.view()); }

    // text?: a string, or nothing when absent or null.
    std::optional<QString> optText(JsonKey key) const;
    // text with a default for absent or null.
    QString text(JsonKey key, const QString& fallback = {}) const;
    bool boolean(JsonKey key, bool fallback = false) const;
    // A whole JSON number within the int range.
    int integer(JsonKey key, int fallback = 0) const;
    std::optional<int> optInteger(JsonKey key) const;
    // Any JSON number, truncated toward zero (saturating at the type's limits).
    int truncated(JsonKey key, int fallback = 0) const;
    std::optional<int> optTruncated(JsonKey key) const;
    qint64 truncated64(JsonKey key, qint64 fallback = 0) const;
    // Any JSON number as a double.
    double real(JsonKey key, double fallback = 0.0) const;
    std::optional<double> optReal(JsonKey key) const;
    // Any value converted to text (numbers in plain decimal, objects and arrays as compact JSON);
    // nothing when absent or null.
    std::optional<QString> optAnyAsText(JsonKey key) const;
    // ISO-8601 date-time text (see IsoDateTime); text that does not parse fails like a wrong type.
    std::optional<QDateTime> optDateTime(JsonKey key) const;

    // A nested object; nothing when absent or null.
    std::optional<JsonReader> optObject(JsonKey key) const;
    // A nested object read by `read`; errors inside name "key.inner".
    template <typename F>
    auto object(JsonKey key, F&& read) const
        -> std::optional<std::decay_t<std::invoke_result_t<F&, const JsonReader&>>>;
    // An array; empty when absent or null.
    QJsonArray array(JsonKey key) const;
    // A list of objects, each read by `read`, in array order; at most `limit` elements are read
    // when limit >= 0. Errors inside name "key[i].inner".
    template <typename F>
    auto objects(JsonKey key, F&& read, qsizetype limit = -1) const
        -> QList<std::decay_t<std::invoke_result_t<F&, const JsonReader&>>>;
    // A list whose elements must be integers.
    QList<int> integers(JsonKey key) const;
    // A list of numbers, each truncated.
    QList<int> truncatedList(JsonKey key) const;
    // A list whose elements are converted to text (null gives ""); empty texts are dropped when
    // `dropEmpty`.
    QStringList texts(JsonKey key, bool dropEmpty) const;

    // Element and value rules, for readers of arrays of scalars.
    static std::optional<qint64> wholeNumber(const QJsonValue& value);
    static qint64 truncate64(const QJsonValue& number);
    static QString anyAsText(const QJsonValue& value);

    [[noreturn]] static void fail(JsonKey key, const char* expected);
    [[noreturn]] static void failAt(JsonKey key, qsizetype index, const char* expected);
    static QString indexPath(JsonKey key, qsizetype index);

private:
    QJsonObject object_;
};

template <typename F>
auto JsonReader::object(JsonKey key, F&& read) const
    -> std::optional<std::decay_t<std::invoke_result_t<F&, const JsonReader&>>> {
    const std::optional<JsonReader> nested = optObject(key);
    if (!nested)
        return std::nullopt;
    try {
        return read(*nested);
    } catch (const JsonReadError& e) {
        throw e.nestedIn(key.toString());
    }
}

template <typename F>
auto JsonReader::objects(JsonKey key, F&& read, qsizetype limit) const
    -> QList<std::decay_t<std::invoke_result_t<F&, const JsonReader&>>> {
    QList<std::decay_t<std::invoke_result_t<F&, const JsonReader&>>> out;
    const QJsonArray items = array(key);
    const qsizetype count = limit < 0 ? items.size() : std::min(limit, items.size());
    out.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const QJsonValue item = items.at(i);
        if (!item.isObject())
            failAt(key, i, "a JSON object");
        try {
            out.append(read(JsonReader(item.toObject())));
        } catch (const JsonReadError& e) {
            throw e.nestedIn(indexPath(key, i));
        }
    }
    return out;
}

} // namespace tavelo
