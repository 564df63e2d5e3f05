/*
 * Formats keys for messages and orders them, comparing kinds before values.
 */
#include "storage/BoxKey.h"

namespace tavelo {

QString BoxKey::describe() const {
    return isInt() ? QString::number(toInt()) : QLatin1Char('"') + toText() + QLatin1Char('"');
}

bool operator<(const BoxKey& a, const BoxKey& b) {
    // With mixed kinds the integer is smaller: 9 sorts before "1".
    if (a.isInt() != b.isInt())
        return a.isInt();
    if (a.isInt())
        return a.toInt() < b.toInt();
    return std::get<QString>(a.value_) < std::get<QString>(b.value_);
}

} // namespace tavelo
