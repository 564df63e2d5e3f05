/*
 * Turns the members of one JSON object into C++ values. The single-value getters share one
 * pattern: fetch the value, give the fallback or nothing if it is absent or null, check the type
 * where one is required, then convert. List readers start from array() and apply the same number
 * and text rules to the elements. A mismatch leaves through fail() or failAt(), which throw, so
 * the code after a check can rely on the type. Whole-number reading and truncation are separate
 * rules: the first refuses 7.5, the second makes it 7.
 */
#include "json/JsonReader.h"

#include "json/IsoDateTime.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <climits>
#include <cmath>

namespace tavelo {

namespace {

// 2^63 as a double: the first value above the qint64 range.
constexpr double kTwoPow63 = 9223372036854775808.0;

// Saturates instead of wrapping: 3000000000 becomes 2147483647.
int clampToInt(qint64 value) {
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

// Gives nothing for a non-number, a fraction or a value outside int, such as 2147483648; the
// caller turns that into an error, since only it knows the key or index.
std::optional<int> intFrom(const QJsonValue& value) {
    const std::optional<qint64> whole = JsonReader::wholeNumber(value);
    if (!whole || *whole < INT_MIN || *whole > INT_MAX)
        return std::nullopt;
    return int(*whole);
}

// A missing key comes back from QJsonObject as Undefined, so this one test covers both "not there"
// and "there but null".
bool absent(const QJsonValue& value) {
    return value.isUndefined() || value.isNull();
}

} // namespace

JsonReader JsonReader::parse(const QByteArray& body) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        throw JsonReadError({}, QStringLiteral("a JSON object (%1 at offset %2)")
                                    .arg(error.errorString())
                                    .arg(error.offset));
    if (!document.isObject())
        throw JsonReadError({}, QStringLiteral("a JSON object"));
    return JsonReader(document.object());
}

bool JsonReader::has(JsonKey key) const {
    return !absent(value(key));
}

std::optional<QString> JsonReader::optText(JsonKey key) const {
    const QJsonValue v = value(key);
    if (absent(v))
        return std::nullopt;
    if (!v.isString())
        fail(key, "a string");
    return v.toString();
}

QString JsonReader::text(JsonKey key, const QString& fallback) const {
    std::optional<QString> v = optText(key);
    return v ? std::move(*v) : fallback;
}

bool JsonReader::boolean(JsonKey key, bool fallback) const {
    const QJsonValue v = value(key);
    if (absent(v))
        return fallback;
    if (!v.isBool())
        fail(key, "a boolean");
    return v.toBool();
}

std::optional<int> JsonReader::optInteger(JsonKey key) const {
    const QJsonValue v = value(key);
    if (absent(v))
        return std::nullopt;
    const std::optional<int> n = intFrom(v);
    if (!n)
        fail(key, "an integer");
    return n;
}

int JsonReader::integer(JsonKey key, int fallback) const {
    // The fallback stands in for absent or null only; a wrong type has already thrown in
    // optInteger().
    return optInteger(key).value_or(fallback);
}

std::optional<int> JsonReader::optTruncated(JsonKey key) const {
    const QJsonValue v = value(key);
    if (absent(v))
        return std::nullopt;
    if (!v.isDouble())
        fail(key, "a number");
    // Truncates in 64 bits first and narrows afterwards, so -7.9 gives -7 and 1e12 gives
    // 2147483647.
    return clampToInt(truncate64(v));
}

int JsonReader::truncated(JsonKey key, int fallback) const {
    return optTruncated(key).value_or(fallback);
}

qint64 JsonReader::truncated64(JsonKey key, qint64 fallback) const {
    const QJsonValue v = value(key);
    if (absent(v))
        return fallback;
    if (!v.isDouble())
        fail(key, "a number");
    return truncate64(v);
}

std::optional<double> JsonReader::optReal(JsonKey key) const {
    const QJsonValue v = value(key);
    if (absent(v))
        return std::nullopt;
    if (!v.isDouble())
        fail(key, "a number");
    return v.toDouble();
}

double JsonReader::real(JsonKey key, double fallback) const {
    return optReal(key).value_or(fallback);
}

std::optional<QString> JsonReader::optAnyAsText(JsonKey key) const {
    const QJsonValue v = value(key);
    if (absent(v))
        return std::nullopt;
    return anyAsText(v);
}

std::optional<QDateTime> JsonReader::optDateTime(JsonKey key) const {
    const std::optional<QString> text = optText(key);
    if (!text)
        return std::nullopt;
    std::optional<QDateTime> parsed = IsoDateTime::parse(*text);
    if (!parsed)
        fail(key, "an ISO-8601 date-time");
    return parsed;
}

std::optional<JsonReader> JsonReader::optObject(JsonKey key) const {
    const QJsonValue v = value(key);
    if (absent(v))
        return std::nullopt;
    if (!v.isObject())
        fail(key, "a JSON object");
    return JsonReader(v.toObject());
}

QJsonArray JsonReader::array(JsonKey key) const {
    const QJsonValue v = value(key);
    if (absent(v))
        return {};
    if (!v.isArray())
        fail(key, "an array");
    return v.toArray();
}

QList<int> JsonReader::integers(JsonKey key) const {
    const QJsonArray items = array(key);
    QList<int> out;
    out.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        // A null element does not count as absent here: it fails like any other non-number, so the
        // result has one entry for each array element.
        const std::optional<int> n = intFrom(items.at(i));
        if (!n)
            failAt(key, i, "an integer");
        out.append(*n);
    }
    return out;
}

QList<int> JsonReader::truncatedList(JsonKey key) const {
    const QJsonArray items = array(key);
    QList<int> out;
    out.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QJsonValue item = items.at(i);
        if (!item.isDouble())
            failAt(key, i, "a number");
        out.append(clampToInt(truncate64(item)));
    }
    return out;
}

QStringList JsonReader::texts(JsonKey key, bool dropEmpty) const {
    const QJsonArray items = array(key);
    QStringList out;
    out.reserve(items.size());
    for (const QJsonValue item : items) {
        // Null must be caught before anyAsText(), which would turn it into the word "null". As an
        // empty text it then meets the same dropEmpty test as a real "".
        QString text = item.isNull() ? QString() : anyAsText(item);
        if (!(dropEmpty && text.isEmpty()))
            out.append(std::move(text));
    }
    return out;
}

std::optional<qint64> JsonReader::wholeNumber(const QJsonValue& value) {
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // Keeps the cast below within range, as converting an outside double to qint64 is undefined.
    // The upper bound is exclusive because 2^63 does not fit, while -2^63 does. The negated form
    // also refuses NaN, for which both comparisons are false.
    if (!(d >= -kTwoPow63 && d < kTwoPow63) || std::trunc(d) != d)
        return std::nullopt;
    // Exact even beyond 2^53 when the parser kept the number as an integer.
    return value.toInteger(qint64(d));
}

qint64 JsonReader::truncate64(const QJsonValue& number) {
    const double t = std::trunc(number.toDouble());
    // NaN and out-of-range values must be settled before the cast at the end; NaN would slip
    // through both comparisons that follow.
    if (std::isnan(t))
        return 0;
    if (t >= kTwoPow63)
        return LLONG_MAX;
    if (t < -kTwoPow63)
        return LLONG_MIN;
    // toInteger() returns its argument when the number has a fraction, so 7.9 gives 7 from t. A
    // whole number the parser kept as an integer comes back without passing through a double.
    return number.toInteger(qint64(t));
}

QString JsonReader::anyAsText(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        // Whole numbers take the integer route because the 'g' format may choose an exponent, as
        // in "1e+15".
        if (const std::optional<qint64> whole = wholeNumber(value))
            return QString::number(*whole);
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    // Reached only by direct calls: optAnyAsText() gives nothing for null, and texts() replaces it
    // beforehand.
    return QStringLiteral("null");
}

void JsonReader::fail(JsonKey key, const char* expected) {
    throw JsonReadError(key.toString(), QString::fromLatin1(expected));
}

void JsonReader::failAt(JsonKey key, qsizetype index, const char* expected) {
    throw JsonReadError(indexPath(key, index), QString::fromLatin1(expected));
}

// Key "genre_ids" and index 2 give "genre_ids[2]"; objects() uses the same path as the parent of
// errors thrown inside an element.
QString JsonReader::indexPath(JsonKey key, qsizetype index) {
    return key.toString() + u'[' + QString::number(index) + u']';
}

} // namespace tavelo
