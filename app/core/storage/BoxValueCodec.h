#pragma once

#include <QByteArray>
#include <QVariant>
#include <stdexcept>

namespace tavelo {

// A value a box cannot hold (a date, a byte array, a map nested too deep, ...).
class BoxValueTypeError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Bytes that are not a stored box value (a damaged record).
class BoxValueFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How box values are held in memory and on disk.
//
// A box holds the JSON-like values the application stores: null, booleans, integers, reals,
// texts, lists and text-keyed maps, nested freely. Integer and real stay apart: 3 and 3.0 are
// different values and read back as what was written.
//
// Canonical form (what Box::get returns, before and after a restart alike):
//   null     -> QVariant::fromValue(nullptr)   (isNull() is true, as for an absent key)
//   boolean  -> bool
//   integer  -> qlonglong (qint64)
//   real     -> double
//   text     -> QString
//   list     -> QVariantList
//   map      -> QVariantMap (text keys; QVariantMap lists them in key order)
// Accepted on put besides the canonical types: an invalid QVariant (null), the other integer
// types (unsigned ones up to 2^63-1), float, QStringList, QVariantHash, and QJsonValue /
// QJsonObject / QJsonArray / QJsonDocument (JSON integers stay integers). Anything else throws
// BoxValueTypeError, so nothing is stored in a form that would read back differently.
//
// On disk each value is one CBOR data item (RFC 8949), written with definite lengths: integers
// as major types 0/1, reals always as 64-bit IEEE 754 floats (major type 7, additional info 27,
// even when whole), texts as UTF-8 text strings, lists as arrays, maps as maps with text-string
// keys, and the simple values false, true and null. Nesting is limited to kMaxDepth levels.
// Reading accepts exactly this form; anything else is a damaged value.
class BoxValueCodec {
public:
    static constexpr int kMaxDepth = 256;

    struct Encoded {
        QByteArray bytes;
        QVariant canonical;
    };

    // Throws BoxValueTypeError.
    static Encoded encode(const QVariant& value);
    // Throws BoxValueFormatError.
    static QVariant decode(const QByteArray& bytes);
    // Checks that decode() would succeed, without building the value. Throws BoxValueFormatError.
    static void validate(const QByteArray& bytes);
};

} // namespace tavelo
