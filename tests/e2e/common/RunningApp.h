#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace tavelo::test {

class AppRunner;

// The real app running on a display the test owns (see OwnDisplay), with the folders and
// environment of an AppRunner, in its own process group, until it exits or stop() ends it. Its
// output goes to a file, never to a pipe: a test that waits without running an event loop would
// otherwise leave the pipe full and the app stuck in its next log line.
class RunningApp {
public:
    RunningApp(const AppRunner& home, const QString& display, const QStringList& arguments);
    ~RunningApp();
    RunningApp(const RunningApp&) = delete;
    RunningApp& operator=(const RunningApp&) = delete;

    bool running() const { return process_.state() == QProcess::Running; }
    // Waits until the app ends by itself; false when it still runs after `timeoutMs`.
    bool waitForExit(int timeoutMs);
    // After the app ended: its exit code and whether it was a crash (or killed by a signal).
    int exitCode() const { return process_.exitCode(); }
    bool crashed() const { return process_.exitStatus() == QProcess::CrashExit; }

    // Ends the app and everything it started (a no-op once it ended); its output.
    QString stop();
    // Everything the app printed so far.
    QString output() const;

private:
    QProcess process_;
    QString outputPath_;
};

} // namespace tavelo::test
