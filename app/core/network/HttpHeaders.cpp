/*
 * Keeps header fields in a plain list searched from the front, so order and repeated names survive
 * until set() or remove() touches them. The text form holds one field per line, which
 * deserialize() relies on to split it again.
 */
#include "network/HttpHeaders.h"

namespace tavelo {

namespace {
bool sameName(const QByteArray& a, QByteArrayView b) {
    return a.size() == b.size() && QByteArrayView(a).compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

HttpHeaders::HttpHeaders(QList<Field> fields)
    : fields_(std::move(fields)) {}

QByteArray HttpHeaders::value(QByteArrayView name) const {
    for (const auto& [key, value] : fields_) {
        if (sameName(key, name))
            return value;
    }
    return {};
}

bool HttpHeaders::contains(QByteArrayView name) const {
    for (const auto& field : fields_) {
        if (sameName(field.first, name))
            return true;
    }
    return false;
}

// Removing first means a replaced field moves to the end of the list instead of keeping its place.
void HttpHeaders::set(const QByteArray& name, const QByteArray& value) {
    remove(name);
    fields_.append({name, value});
}

void HttpHeaders::remove(QByteArrayView name) {
    fields_.removeIf([name](const Field& field) { return sameName(field.first, name); });
}

QByteArray HttpHeaders::serialize() const {
    QByteArray out;
    for (const auto& [key, value] : fields_) {
        out += key;
        out += ": ";
        // Qt joins repeated Set-Cookie fields with a line break; keep one field per line.
        out += QByteArray(value).replace('\n', ", ");
        out += '\n';
    }
    return out;
}

HttpHeaders HttpHeaders::deserialize(const QByteArray& bytes) {
    HttpHeaders headers;
    for (const QByteArray& line : bytes.split('\n')) {
        const auto colon = line.indexOf(": ");
        // Splits at the first ": " only, so a value may contain another. The empty piece after the
        // last line break has no separator and is skipped.
        if (colon > 0)
            headers.fields_.append({line.left(colon), line.mid(colon + 2)});
    }
    return headers;
}

} // namespace tavelo
