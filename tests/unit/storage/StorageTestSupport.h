#pragma once

#include "TestSupport.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace tavelo::test {

// True when `a` and `b` hold the same value with the same types all the way down (QVariant's own
// == would call 2 and 2.0 equal).
bool sameTyped(const QVariant& a, const QVariant& b);

// A printable form with types, for failure messages: {"id": 5i, "p": 2.0r}.
QString describeTyped(const QVariant& value);

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

} // namespace tavelo::test
