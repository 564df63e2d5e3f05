/*
 * Collects key-value entries in insertion order and writes them as compact UTF-8 JSON. Each entry
 * holds either a plain value or nested ordered objects, and its kind tells which field to read.
 * write() walks the entries and calls itself for nested ordered objects, while plain values go
 * through writeValue(), which recurses through arrays and QJsonObjects. Order survives only in the
 * text from toJson() and in keys(); value() and toJsonObject() turn nested records into
 * QJsonObjects, which sort their keys.
 */
#include "json/OrderedJsonObject.h"

#include "json/JsonReader.h"

#include <QJsonArray>
#include <QLocale>
#include <cmath>

namespace tavelo {

namespace {

void appendEscape(QByteArray& out, char16_t unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    out += kHex[(unit >> 12) & 0xF];
    out += kHex[(unit >> 8) & 0xF];
    out += kHex[(unit >> 4) & 0xF];
    out += kHex[unit & 0xF];
}

// UTF-8 with JSON escapes; a lone surrogate is written as \uXXXX so it reads back unchanged.
void writeString(QByteArray& out, const QString& text) {
    out += '"';
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x80) {
            switch (unit) {
            case u'"':
                out += "\\\"";
                break;
            case u'\\':
                out += "\\\\";
                break;
            case u'\b':
                out += "\\b";
                break;
            case u'\f':
                out += "\\f";
                break;
            case u'\n':
                out += "\\n";
                break;
            case u'\r':
                out += "\\r";
                break;
            case u'\t':
                out += "\\t";
                break;
            default:
                // The remaining control characters have no short escape, and JSON forbids them raw
                // inside a string.
                if (unit < 0x20)
                    appendEscape(out, unit);
                else
                    out += char(unit);
            }
        } else if (QChar::isHighSurrogate(unit) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            // A surrogate pair is one code point and must become a single four-byte sequence: D83D
            // DE00 is U+1F600 and gives F0 9F 98 80. The extra ++i skips the low half, which would
            // otherwise be written again as a lone surrogate.
            const char32_t cp = QChar::surrogateToUcs4(unit, text[i + 1].unicode());
            ++i;
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else if (QChar::isSurrogate(unit)) {
            // Must come after the pair test, so only unpaired halves get here; encoding one as
            // three bytes would make invalid UTF-8.
            appendEscape(out, unit);
        } else if (unit < 0x800) {
            // Two bytes carry 11 bits: U+00E9 gives C3 A9.
            out += char(0xC0 | (unit >> 6));
            out += char(0x80 | (unit & 0x3F));
        } else {
            // Three bytes carry 16 bits: U+20AC gives E2 82 AC.
            out += char(0xE0 | (unit >> 12));
            out += char(0x80 | ((unit >> 6) & 0x3F));
            out += char(0x80 | (unit & 0x3F));
        }
    }
    out += '"';
}

void writeValue(QByteArray& out, const QJsonValue& value);

// Follows the reader's whole-number rule: 7.0 is written as 7, and 7.5 in the shortest form that
// reads back as the same double.
void writeNumber(QByteArray& out, const QJsonValue& value) {
    const double d = value.toDouble();
    if (!std::isfinite(d)) {
        out += "null"; // JSON has no infinities; Qt's own writer does the same
        return;
    }
    // Whole numbers as exact integers, so 64-bit values read back unchanged.
    if (const std::optional<qint64> whole = JsonReader::wholeNumber(value))
        out += QByteArray::number(*whole);
    else
        out += QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
}

void writeValue(QByteArray& out, const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        out += "null";
        break;
    case QJsonValue::Bool:
        out += value.toBool() ? "true" : "false";
        break;
    case QJsonValue::Double:
        writeNumber(out, value);
        break;
    case QJsonValue::String:
        writeString(out, value.toString());
        break;
    case QJsonValue::Array: {
        out += '[';
        bool first = true;
        for (const QJsonValue item : value.toArray()) {
            if (!first)
                out += ',';
            first = false;
            writeValue(out, item);
        }
        out += ']';
        break;
    }
    case QJsonValue::Object: {
        // Kept in a named copy because begin() and end() must come from the same object; two
        // toObject() calls would give two temporaries.
        const QJsonObject object = value.toObject();
        out += '{';
        bool first = true;
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!first)
                out += ',';
            first = false;
            writeString(out, it.key());
            out += ':';
            writeValue(out, it.value());
        }
        out += '}';
        break;
    }
    }
}

} // namespace

// Does not look for an existing key, so callers must insert each key once. A second insert adds a
// second entry: toJson() writes both, value() finds the first and toJsonObject() keeps the last.
OrderedJsonObject& OrderedJsonObject::insert(JsonKey key, QJsonValue value) {
    entries_.push_back({key.toString(), Kind::Value, std::move(value), {}});
    return *this;
}

OrderedJsonObject& OrderedJsonObject::insert(JsonKey key, OrderedJsonObject object) {
    Entry entry{key.toString(), Kind::Object, {}, {}};
    // An Object entry holds exactly one element; entryValue() and write() call front() on it
    // without checking.
    entry.objects.push_back(std::move(object));
    entries_.push_back(std::move(entry));
    return *this;
}

OrderedJsonObject& OrderedJsonObject::insert(JsonKey key, QList<OrderedJsonObject> objects) {
    Entry entry{key.toString(), Kind::ObjectList, {}, {}};
    // The list was taken by value, and begin() detaches it if it is shared, so moving the elements
    // out leaves the caller's own list intact.
    entry.objects.assign(std::make_move_iterator(objects.begin()),
                         std::make_move_iterator(objects.end()));
    entries_.push_back(std::move(entry));
    return *this;
}

QStringList OrderedJsonObject::keys() const {
    QStringList out;
    out.reserve(size());
    for (const Entry& entry : entries_)
        out.append(entry.key);
    return out;
}

bool OrderedJsonObject::contains(QLatin1StringView key) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& entry) { return entry.key == key; });
}

QJsonValue OrderedJsonObject::value(QLatin1StringView key) const {
    for (const Entry& entry : entries_) {
        if (entry.key == key)
            return entryValue(entry);
    }
    // Undefined, not null, lets a caller tell a missing key from a stored null.
    return QJsonValue(QJsonValue::Undefined);
}

QJsonValue OrderedJsonObject::entryValue(const Entry& entry) const {
    switch (entry.kind) {
    case Kind::Value:
        return entry.value;
    case Kind::Object:
        return entry.objects.front().toJsonObject();
    case Kind::ObjectList: {
        QJsonArray array;
        for (const OrderedJsonObject& object : entry.objects)
            array.append(object.toJsonObject());
        return array;
    }
    }
    return {};
}

QJsonObject OrderedJsonObject::toJsonObject() const {
    QJsonObject out;
    for (const Entry& entry : entries_)
        out.insert(entry.key, entryValue(entry));
    return out;
}

QByteArray OrderedJsonObject::toJson() const {
    QByteArray out;
    out.reserve(256);
    write(out);
    return out;
}

// Appends to the caller's buffer, so nested records at every depth land in the one array that
// toJson() made.
void OrderedJsonObject::write(QByteArray& out) const {
    out += '{';
    bool first = true;
    for (const Entry& entry : entries_) {
        if (!first)
            out += ',';
        first = false;
        writeString(out, entry.key);
        out += ':';
        switch (entry.kind) {
        case Kind::Value:
            // A QJsonObject stored as a plain value comes out in its own sorted order; a nested
            // record whose order matters has to be inserted as an OrderedJsonObject.
            writeValue(out, entry.value);
            break;
        case Kind::Object:
            entry.objects.front().write(out);
            break;
        case Kind::ObjectList: {
            out += '[';
            bool firstObject = true;
            for (const OrderedJsonObject& object : entry.objects) {
                if (!firstObject)
                    out += ',';
                firstObject = false;
                object.write(out);
            }
            out += ']';
            break;
        }
        }
    }
    out += '}';
}

} // namespace tavelo
