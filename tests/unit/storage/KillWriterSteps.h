#pragma once

#include "storage/BoxKey.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <utility>

namespace tavelo::test {

// The writes of step `i` of the kill test, shared by the writer process and the test that
// replays them. Each step is one transaction: a put (every other one relaxed: a killed process
// must not lose those either), a group of puts, or a delete. Values vary in size up to ~12 KB so
// the log grows past its checkpoint size while the writer runs.
struct KillWriterStep {
    enum class Kind { Put, PutAll, Remove } kind;
    QList<std::pair<BoxKey, QVariant>> entries; // Put: one; PutAll: several
    BoxKey removed = 0;
    bool relaxed = false; // Put only
};

inline KillWriterStep killWriterStep(qint64 i) {
    const auto value = [](qint64 n) {
        return QVariant(
            QVariantMap{{QStringLiteral("i"), n},
                        {QStringLiteral("real"), double(n) + 0.5},
                        {QStringLiteral("payload"),
                         QString(int((n * 7919) % 12000), QChar(char16_t(u'a' + n % 26)))}});
    };
    if (i % 7 == 6)
        return {KillWriterStep::Kind::Remove, {}, BoxKey(i - 4)};
    if (i % 3 == 2)
        return {KillWriterStep::Kind::PutAll,
                {{BoxKey(i), value(i)},
                 {BoxKey(QStringLiteral("s%1").arg(i)), QVariant(i)},
                 {BoxKey(i - 1), QVariant(-i)}},
                BoxKey(0)};
    return {KillWriterStep::Kind::Put, {{BoxKey(i), value(i)}}, BoxKey(0), i % 2 == 1};
}

} // namespace tavelo::test
