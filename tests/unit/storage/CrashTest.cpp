// A process killed while it writes leaves its box openable, holding every write that returned.
#include "KillWriterSteps.h"
#include "StorageTestSupport.h"
#include "storage/Box.h"
#include "storage/Boxes.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <map>

using namespace tavelo;
using namespace tavelo::test;

namespace {

using Model = std::map<BoxKey, QVariant>;

void apply(Model& model, qint64 step) {
    const KillWriterStep writes = killWriterStep(step);
    if (writes.kind == KillWriterStep::Kind::Remove) {
        model.erase(writes.removed);
        return;
    }
    for (const auto& [key, value] : writes.entries)
        model[key] = value;
}

bool matches(const Box& box, const Model& model) {
    if (box.length() != qsizetype(model.size()))
        return false;
    for (const auto& [key, value] : model)
        if (!box.containsKey(key) || !sameTyped(box.get(key), value))
            return false;
    return true;
}

// The numbers the writer printed, one a line; a cut last line is not a whole acknowledgement.
qint64 lastAcknowledged(const QByteArray& output, qint64 none) {
    const qsizetype end = output.lastIndexOf('\n');
    if (end < 0)
        return none;
    const qsizetype start = output.lastIndexOf('\n', end - 1) + 1;
    return output.mid(start, end - start).toLongLong();
}

class CrashTest : public ::testing::TestWithParam<bool> {};

TEST_P(CrashTest, AKilledWriterLosesNoAcknowledgedWrite) {
    IsolatedHome home;
    const QString dir = home.path() + QStringLiteral("/documents");
    const QString name = QStringLiteral("crash_box");
    const QByteArray key =
        GetParam()
            ? QByteArray::fromHex("8f1e2d3c4b5a69788796a5b4c3d2e1f00112233445566778899aabbccddeeff")
            : QByteArray();
    Model model; // the box after every step before `next`
    qint64 next = 0;
    // TAVELO_KILL_ROUNDS kills (100 for the endurance check; a few by default).
    const int rounds = qEnvironmentVariableIntValue("TAVELO_KILL_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("TAVELO_KILL_ROUNDS")
                           : 3;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        QProcess writer;
        writer.start(QStringLiteral(TAVELO_KILL_WRITER),
                     {dir, name,
                      key.isEmpty() ? QStringLiteral("-") : QString::fromLatin1(key.toHex()),
                      QString::number(next)});
        ASSERT_TRUE(writer.waitForStarted());
        QByteArray output;
        // Kill once it has written enough for the log to pass its checkpoint size at least once.
        const qint64 target = next + 250;
        while (lastAcknowledged(output, next - 1) < target) {
            ASSERT_TRUE(writer.waitForReadyRead(120000))
                << writer.readAllStandardError().toStdString();
            output += writer.readAllStandardOutput();
        }
        writer.kill(); // SIGKILL: no chance to finish a write or close the file
        writer.waitForFinished();
        ASSERT_EQ(writer.exitStatus(), QProcess::CrashExit)
            << writer.readAllStandardError().toStdString();
        output += writer.readAllStandardOutput();
        const qint64 acknowledged = lastAcknowledged(output, next - 1);

        for (qint64 step = next; step <= acknowledged; ++step)
            apply(model, step);
        // The step under way when the kill came may have landed whole, or not at all.
        Model withNext = model;
        apply(withNext, acknowledged + 1);

        Boxes::init(dir);
        Box& box = Boxes::open(name, key);
        const bool exact = matches(box, model);
        const bool plusOne = matches(box, withNext);
        ASSERT_TRUE(exact || plusOne)
            << "box holds " << box.length() << " entries after step " << acknowledged;
        if (!exact) {
            model = withNext;
            next = acknowledged + 2;
        } else {
            next = acknowledged + 1;
        }
        Boxes::closeAll();
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, CrashTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Encrypted" : "Plain"; });

} // namespace
