/*
 * Ends a test binary right after its results, together with the processes beneath it. A gtest
 * listener waits for the end of the program, flushes the output, finds the descendants in a
 * snapshot of /proc, kills them and exits with the overall result.
 */
#include "WebEngineExit.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <iostream>
#include <unistd.h>

namespace tavelo::test {

QList<pid_t> descendantProcesses() {
    QHash<pid_t, pid_t> parentOf;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool ok = false;
        const pid_t pid = pid_t(entry.toLongLong(&ok));
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!ok || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The name in parentheses may itself hold spaces or ')', so splitting starts after the
        // last one: "12 (a b) S 7" gives "S" and "7", the parent at index 1.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1)
            parentOf.insert(pid, pid_t(fields[1].toLongLong()));
    }
    QList<pid_t> found{getpid()};
    // The list grows while it is walked, so grandchildren are found too.
    for (qsizetype i = 0; i < found.size(); ++i) {
        for (auto it = parentOf.cbegin(); it != parentOf.cend(); ++it) {
            if (it.value() == found[i])
                found << it.key();
        }
    }
    found.removeFirst();
    return found;
}

namespace {
class LeaveAfterResults : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest& unit) override {
        std::cout.flush();
        std::fflush(nullptr);
        for (const pid_t helper : descendantProcesses())
            ::kill(helper, SIGKILL);
        // Skips static destructors and exit handlers.
        _exit(unit.Passed() ? 0 : 1);
    }
};
} // namespace

void leaveAfterResultsEndingHelpers() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new LeaveAfterResults);
}

} // namespace tavelo::test
