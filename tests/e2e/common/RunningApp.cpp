/*
 * Launches the app on a given display with its output appended to a file in its home, and ends it
 * as a process group. The destructor calls stop(), so the app does not outlive this object.
 */
#include "RunningApp.h"

#include "AppRunner.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <unistd.h>

namespace tavelo::test {

RunningApp::RunningApp(const AppRunner& home, const QString& display, const QStringList& arguments)
    : outputPath_(home.homePath() + QStringLiteral("/app-output.log")) {
    QStringList command = home.keyringPrefix();
    command << home.appBinary() << arguments;
    QProcessEnvironment env = home.processEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    QDir().mkpath(home.homePath() + QStringLiteral("/runtime"));
    process_.setProcessEnvironment(env);
    process_.setWorkingDirectory(home.homePath());
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(outputPath_, QIODevice::Append);
    // Its own process group, so that stop() ends everything it started.
    process_.setChildProcessModifier([] { ::setsid(); });
    // The first word is the program: the keyring prefix's command if there is one, else the app's
    // binary.
    process_.start(command.takeFirst(), command);
    process_.waitForStarted(10000);
}

RunningApp::~RunningApp() {
    stop();
}

bool RunningApp::waitForExit(int timeoutMs) {
    // The state is checked first because waitForFinished() returns false for a process that has
    // already ended.
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(timeoutMs);
}

QString RunningApp::stop() {
    if (process_.state() != QProcess::NotRunning) {
        // setsid() made the child's process id its group id too, and a negative id makes kill()
        // signal the whole group.
        const auto group = -static_cast<pid_t>(process_.processId());
        ::kill(group, SIGTERM);
        if (!process_.waitForFinished(10000)) {
            ::kill(group, SIGKILL);
            process_.waitForFinished(5000);
        }
    }
    return output();
}

QString RunningApp::output() const {
    QFile file(outputPath_);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace tavelo::test
