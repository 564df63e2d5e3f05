/*
 * Compares and prints QVariant trees together with their types, and reads and writes whole files
 * for the storage tests. The comparison and the printer both recurse through lists and maps down
 * to plain values, so a difference deep in a tree is found by one and can be shown by the other.
 * The file helpers throw when a file cannot be opened or takes fewer bytes than given.
 */
#include "StorageTestSupport.h"

#include <QFile>
#include <cmath>
#include <stdexcept>

namespace tavelo::test {

bool sameTyped(const QVariant& a, const QVariant& b) {
    if (a.typeId() != b.typeId())
        return false;
    switch (a.typeId()) {
    case QMetaType::QVariantList: {
        const QVariantList x = a.toList(), y = b.toList();
        if (x.size() != y.size())
            return false;
        for (qsizetype i = 0; i < x.size(); ++i)
            if (!sameTyped(x[i], y[i]))
                return false;
        return true;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap x = a.toMap(), y = b.toMap();
        // QMap keeps its keys sorted, so insertion order does not matter. With equal key sets, the
        // lookups in y below always find an entry.
        if (x.keys() != y.keys())
            return false;
        for (auto it = x.cbegin(); it != x.cend(); ++it)
            if (!sameTyped(it.value(), y.value(it.key())))
                return false;
        return true;
    }
    case QMetaType::Double: { // exact: NaN equals NaN, 0.0 differs from -0.0
        const double x = a.toDouble(), y = b.toDouble();
        // == holds for 0.0 and -0.0, so the signs decide there; it fails for two NaNs, so those
        // are tested by themselves.
        return x == y ? std::signbit(x) == std::signbit(y) : std::isnan(x) && std::isnan(y);
    }
    default:
        return a == b;
    }
}

QString describeTyped(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QVariantList: {
        QStringList parts;
        for (const QVariant& item : value.toList())
            parts << describeTyped(item);
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case QMetaType::QVariantMap: {
        QStringList parts;
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            parts << QLatin1Char('"') + it.key() + QStringLiteral("\": ") +
                         describeTyped(it.value());
        return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    case QMetaType::LongLong:
        return QString::number(value.toLongLong()) + QLatin1Char('i');
    case QMetaType::Double:
        // 17 significant digits tell any two different doubles apart: 0.1 prints as
        // 0.10000000000000001r.
        return QString::number(value.toDouble(), 'g', 17) + QLatin1Char('r');
    case QMetaType::QString:
        return QLatin1Char('"') + value.toString() + QLatin1Char('"');
    case QMetaType::Nullptr:
        return QStringLiteral("null");
    case QMetaType::UnknownType:
        return QStringLiteral("<invalid>");
    // Names the type, so an int 5 prints as "5 <int>" and cannot be mistaken for the 64-bit "5i".
    default:
        return value.toString() + QStringLiteral(" <") + QString::fromLatin1(value.typeName()) +
               QLatin1Char('>');
    }
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Truncating first keeps the tail of a longer old file from surviving; a short write counts as
    // a failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace tavelo::test
