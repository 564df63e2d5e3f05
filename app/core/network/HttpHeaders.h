#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <initializer_list>

namespace tavelo {

// An ordered list of HTTP header fields. Names compare case-insensitively; set() replaces every
// earlier field of the same name, so a header is never sent twice.
class HttpHeaders {
public:
    using Field = QPair<QByteArray, QByteArray>;

    HttpHeaders() = default;
    HttpHeaders(QList<Field> fields);
    HttpHeaders(std::initializer_list<Field> fields)
        : fields_(fields) {}

    // The first value of `name`, or an empty array.
    QByteArray value(QByteArrayView name) const;
    bool contains(QByteArrayView name) const;
    void set(const QByteArray& name, const QByteArray& value);
    void remove(QByteArrayView name);

    const QList<Field>& fields() const { return fields_; }
    bool isEmpty() const { return fields_.isEmpty(); }

    // "Name: value" lines, the form the response cache stores.
    QByteArray serialize() const;
    static HttpHeaders deserialize(const QByteArray& bytes);

    friend bool operator==(const HttpHeaders&, const HttpHeaders&) = default;

private:
    QList<Field> fields_;
};

} // namespace tavelo
