/*
 * Converts a QVariant to one CBOR item and back. encode() runs an Encoder, which walks the value
 * recursively and, in the same pass, writes the bytes and assembles the normalized copy. decode()
 * and validate() share one Decoder template that moves a cursor over the record; its Build flag
 * decides whether values are assembled or the bytes are only checked. Both directions carry a
 * depth counter through the recursion, and failures leave as exceptions: a type error when
 * writing, a format error when reading.
 */
#include "storage/BoxValueCodec.h"

#include <QCborStreamWriter>
#include <QCborValue>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cstring>
#include <limits>

namespace tavelo {
namespace {

// Bounds integers on both sides, the encoder's unsigned input and the decoder's arguments. Being
// unsigned, it is compared with quint64 values without a sign conversion.
constexpr quint64 kMaxInt64 = quint64(std::numeric_limits<qint64>::max());

// A valid QVariant holding nullptr, unlike QVariant(), which has no type. Both kinds of input are
// normalized to this one.
QVariant nullValue() {
    return QVariant::fromValue(nullptr);
}

[[noreturn]] void unsupported(const QString& what) {
    throw BoxValueTypeError(
        QStringLiteral("values of type %1 cannot be stored in a box").arg(what).toStdString());
}

// The outermost value has depth 0, so depth 256 still passes and 257 throws. This also bounds the
// recursion of write() and writeJson().
void checkDepth(int depth) {
    if (depth > BoxValueCodec::kMaxDepth)
        throw BoxValueTypeError("value nested deeper than " +
                                std::to_string(BoxValueCodec::kMaxDepth) + " levels");
}

// Each write function appends one complete item to the stream and returns its canonical
// counterpart, so a container collects its children's return values while their bytes go out.
class Encoder {
public:
    // The writer appends through this pointer, so the byte array has to outlive the encoder.
    explicit Encoder(QByteArray* bytes)
        : writer_(bytes) {}

    QVariant write(const QVariant& value, int depth) {
        checkDepth(depth);
        switch (value.typeId()) {
        case QMetaType::UnknownType:
        case QMetaType::Nullptr:
            writer_.appendNull();
            return nullValue();
        case QMetaType::Bool: {
            const bool b = value.toBool();
            writer_.append(b);
            return b;
        }
        // The signed types all fit in qint64, so widening loses nothing and they read back as one
        // integer type.
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::SChar:
        case QMetaType::Char:
            return writeInteger(value.toLongLong());
        case QMetaType::UInt:
        case QMetaType::UShort:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
        case QMetaType::UChar: {
            const quint64 u = value.toULongLong();
            // Must come before the cast: 2^63 would otherwise turn into a negative number.
            if (u > kMaxInt64)
                unsupported(QStringLiteral("unsigned integer above 2^63-1"));
            return writeInteger(qint64(u));
        }
        // Widening float to double is exact, so only one real width is ever written.
        case QMetaType::Double:
        case QMetaType::Float:
            return writeReal(value.toDouble());
        case QMetaType::QString:
            return writeText(value.toString());
        // The canonical form is a QVariantList of texts, because the bytes do not record that the
        // source was a QStringList.
        case QMetaType::QStringList: {
            const QStringList list = value.toStringList();
            // The count goes ahead of the items, so exactly that many have to follow before
            // endArray().
            writer_.startArray(quint64(list.size()));
            QVariantList out;
            out.reserve(list.size());
            for (const QString& s : list)
                out.append(writeText(s));
            writer_.endArray();
            return out;
        }
        case QMetaType::QVariantList: {
            const QVariantList list = value.toList();
            writer_.startArray(quint64(list.size()));
            QVariantList out;
            out.reserve(list.size());
            for (const QVariant& item : list)
                out.append(write(item, depth + 1));
            writer_.endArray();
            return out;
        }
        case QMetaType::QVariantMap:
            return writeMap(value.toMap(), depth);
        case QMetaType::QVariantHash: {
            const QVariantHash hash = value.toHash();
            // A hash iterates in no defined order. Going through a map makes equal hashes give the
            // same bytes, with keys ascending.
            QVariantMap sorted;
            for (auto it = hash.cbegin(); it != hash.cend(); ++it)
                sorted.insert(it.key(), it.value());
            return writeMap(sorted, depth);
        }
        case QMetaType::QJsonValue:
            return writeJson(value.toJsonValue(), depth);
        case QMetaType::QJsonObject:
            return writeJson(value.toJsonObject(), depth);
        case QMetaType::QJsonArray:
            return writeJson(value.toJsonArray(), depth);
        case QMetaType::QJsonDocument: {
            const QJsonDocument doc = value.toJsonDocument();
            if (doc.isObject())
                return writeJson(doc.object(), depth);
            if (doc.isArray())
                return writeJson(doc.array(), depth);
            // A document that is neither object nor array, such as a default-constructed one, is
            // stored as null.
            writer_.appendNull();
            return nullValue();
        }
        // Types without a case end here, before a byte is written for them. Since unsupported()
        // does not return, the function needs no value after the switch.
        default:
            unsupported(QString::fromLatin1(value.metaType().name()));
        }
    }

private:
    QVariant writeInteger(qint64 i) {
        writer_.append(i);
        return QVariant(qlonglong(i));
    }
    QVariant writeReal(double d) {
        writer_.append(d); // always the 64-bit form: no narrowing, whole reals stay reals
        return QVariant(d);
    }
    QVariant writeText(const QString& s) {
        writer_.append(QStringView(s));
        return QVariant(s);
    }
    QVariant writeMap(const QVariantMap& map, int depth) {
        writer_.startMap(quint64(map.size()));
        QVariantMap out;
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            // CBOR maps alternate key and value, so the key has to be written before write()
            // appends its value.
            writer_.append(QStringView(it.key()));
            out.insert(it.key(), write(it.value(), depth + 1));
        }
        writer_.endMap();
        return out;
    }
    // Mirrors write() for JSON, recursing directly so that nested items need not be wrapped in a
    // QVariant first. It checks the depth itself because its recursion bypasses write().
    QVariant writeJson(const QJsonValue& value, int depth) {
        checkDepth(depth);
        switch (value.type()) {
        case QJsonValue::Null:
        case QJsonValue::Undefined:
            writer_.appendNull();
            return nullValue();
        case QJsonValue::Bool:
            writer_.append(value.toBool());
            return value.toBool();
        case QJsonValue::Double: {
            // QJsonValue keeps integers apart from reals internally; QCborValue exposes which.
            const QCborValue number = QCborValue::fromJsonValue(value);
            return number.isInteger() ? writeInteger(number.toInteger())
                                      : writeReal(number.toDouble());
        }
        case QJsonValue::String:
            return writeText(value.toString());
        case QJsonValue::Array: {
            const QJsonArray array = value.toArray();
            writer_.startArray(quint64(array.size()));
            QVariantList out;
            out.reserve(array.size());
            for (const QJsonValue& item : array)
                out.append(writeJson(item, depth + 1));
            writer_.endArray();
            return out;
        }
        case QJsonValue::Object: {
            const QJsonObject object = value.toObject();
            writer_.startMap(quint64(object.size()));
            QVariantMap out;
            for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
                const QString key = it.key();
                writer_.append(QStringView(key));
                out.insert(key, writeJson(it.value(), depth + 1));
            }
            writer_.endMap();
            return out;
        }
        }
        // Each case above returns; this covers a type value outside them, so control cannot run
        // off the end.
        unsupported(QStringLiteral("JSON value"));
    }

    QCborStreamWriter writer_;
};

// Reads exactly the CBOR the encoder writes (definite lengths, 64-bit reals, text map keys) and
// refuses anything else. Hand-written rather than QCborStreamReader: opening a box runs it over
// every entry, and this is several times faster.
template <bool Build> class Decoder {
public:
    // Keeps pointers into the caller's bytes without copying, so they must stay alive and
    // unchanged while reading. The cursor p_ never passes end_.
    Decoder(const char* data, qsizetype size)
        : p_(reinterpret_cast<const uchar*>(data))
        , end_(p_ + size) {}

    // A record is exactly one item: the bytes 01 02 hold a complete integer 1, yet are refused
    // because 02 is left over.
    QVariant readTop() {
        QVariant value = read(0);
        if (p_ != end_)
            fail("trailing bytes after the value");
        return value;
    }

private:
    [[noreturn]] static void fail(const char* what) {
        throw BoxValueFormatError(std::string("damaged box value: ") + what);
    }

    // Compares with the bytes left instead of computing p_ + bytes, which a huge length from a
    // damaged record could push out of range. Callers check here before they advance the cursor.
    void need(quint64 bytes) const {
        if (bytes > quint64(end_ - p_))
            fail("value cut short");
    }

    // The argument of an item whose initial byte had additional information `info`.
    quint64 argument(uchar info) {
        // Small arguments sit in the initial byte itself; 24 to 27 announce 1, 2, 4 or 8 following
        // bytes.
        if (info < 24)
            return info;
        int length = 0;
        switch (info) {
        case 24:
            length = 1;
            break;
        case 25:
            length = 2;
            break;
        case 26:
            length = 4;
            break;
        case 27:
            length = 8;
            break;
        default:
            fail("indefinite or reserved length");
        }
        need(quint64(length));
        // Collects the bytes most significant first. For 19 01 F4, info is 25, so two bytes are
        // read: 0x01, then 0x01 << 8 | 0xF4 = 500.
        quint64 value = 0;
        for (int i = 0; i < length; ++i)
            value = (value << 8) | *p_++;
        return value;
    }

    // When only checking, the text is skipped by length without converting it. Both modes accept
    // the same bytes, since fromUtf8() replaces invalid sequences instead of failing.
    QString text(quint64 length) {
        need(length);
        const char* start = reinterpret_cast<const char*>(p_);
        p_ += length;
        return Build ? QString::fromUtf8(start, qsizetype(length)) : QString();
    }

    // Reads one item and leaves the cursor just behind it. The top three bits of the initial byte
    // give the major type and the low five the info: 0x83 is type 4 with info 3, a list of three
    // items. Without Build the returned QVariant is empty and ignored.
    QVariant read(int depth) {
        if (depth > BoxValueCodec::kMaxDepth)
            fail("nested too deep");
        need(1);
        const uchar initial = *p_++;
        const uchar info = initial & 0x1f;
        switch (initial >> 5) {
        case 0: { // unsigned integer
            const quint64 u = argument(info);
            if (u > kMaxInt64)
                fail("integer out of range");
            return Build ? QVariant(qlonglong(u)) : QVariant();
        }
        case 1: { // negative integer -1 - n
            const quint64 n = argument(info);
            if (n > kMaxInt64)
                fail("integer out of range");
            // An argument of 4 gives -5. The largest one allowed, 2^63-1, gives -2^63, which still
            // fits, so the subtraction cannot overflow.
            return Build ? QVariant(qlonglong(-1 - qint64(n))) : QVariant();
        }
        case 3: {
            QString value = text(argument(info));
            return Build ? QVariant(std::move(value)) : QVariant();
        }
        case 4: {
            const quint64 count = argument(info);
            // Also keeps a damaged count from making reserve() below ask for more items than there
            // are bytes left.
            need(count); // every item takes at least one byte
            QVariantList list;
            if constexpr (Build)
                list.reserve(qsizetype(count));
            for (quint64 i = 0; i < count; ++i) {
                if constexpr (Build)
                    list.append(read(depth + 1));
                else
                    read(depth + 1);
            }
            return Build ? QVariant(std::move(list)) : QVariant();
        }
        case 5: {
            const quint64 count = argument(info);
            // Halves the remaining bytes rather than doubling count, which could wrap around for a
            // huge count.
            if (count > quint64(end_ - p_) / 2) // every entry takes at least two bytes
                fail("value cut short");
            QVariantMap map;
            for (quint64 i = 0; i < count; ++i) {
                need(1);
                // The key's type is checked before its byte is consumed; the length is then
                // decoded like that of any other text.
                if ((*p_ >> 5) != 3)
                    fail("map key that is not a text");
                const uchar keyInfo = *p_++ & 0x1f;
                QString key = text(argument(keyInfo));
                if constexpr (Build)
                    map.insert(std::move(key), read(depth + 1));
                else
                    read(depth + 1);
            }
            return Build ? QVariant(std::move(map)) : QVariant();
        }
        // Type 7 is told apart by info: 20, 21 and 22 are false, true and null, and 27 is a 64-bit
        // real. Shorter reals are refused because the encoder does not write them.
        case 7:
            switch (info) {
            case 20:
                return Build ? QVariant(false) : QVariant();
            case 21:
                return Build ? QVariant(true) : QVariant();
            case 22:
                return Build ? nullValue() : QVariant();
            case 27: {
                const quint64 bits = argument(info);
                double d;
                // argument() has already put the bytes in native order; copying the bits
                // reinterprets them as a double without a numeric conversion.
                std::memcpy(&d, &bits, sizeof d);
                return Build ? QVariant(d) : QVariant();
            }
            default:
                fail("unexpected simple value or real width");
            }
        default: // byte strings, tags
            fail("unexpected item");
        }
    }

    const uchar* p_;
    const uchar* end_;
};

} // namespace

// If write() throws partway, the partly filled bytes go away with the local result, so a caller
// gets either both forms or an exception.
BoxValueCodec::Encoded BoxValueCodec::encode(const QVariant& value) {
    Encoded encoded;
    Encoder encoder(&encoded.bytes);
    encoded.canonical = encoder.write(value, 0);
    return encoded;
}

QVariant BoxValueCodec::decode(const QByteArray& bytes) {
    // Gives an empty record its own message; the reader would report it as cut short.
    if (bytes.isEmpty())
        throw BoxValueFormatError("damaged box value: empty record");
    return Decoder<true>(bytes.constData(), bytes.size()).readTop();
}

// Makes the same walk as decode(), with the same bounds, depth and type checks, and drops the
// result. A rule added to the reader therefore applies to both.
void BoxValueCodec::validate(const QByteArray& bytes) {
    if (bytes.isEmpty())
        throw BoxValueFormatError("damaged box value: empty record");
    Decoder<false>(bytes.constData(), bytes.size()).readTop();
}

} // namespace tavelo
