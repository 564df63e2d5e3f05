/*
 * Gives the app a temporary home folder, runs it there as a child process and collects its exit
 * state, output and screenshot. The setters only record values; processEnvironment() and
 * keyringPrefix() turn them into an environment and a command when run() is called, so settings
 * must be made before the run they are for. capture() is run() with screenshot arguments. The home
 * outlives a single run, so files the app wrote are still there for the next one.
 */
#include "AppRunner.h"

#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <unistd.h>

namespace tavelo::test {

AppRunner::AppRunner()
    : appBinary_(binaryDir() + QStringLiteral("/tavelo_app")) {
    // These must exist before writeConfig() below, which opens a file in assets and does not
    // create its folder.
    for (const char* sub : {"data", "cache", "config", "assets", "runtime"})
        QDir(home_.path()).mkpath(QString::fromLatin1(sub));
    // An XDG runtime directory has to be accessible to its owner alone.
    QFile::setPermissions(home_.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    writeConfig("APP_NAME=Tavelo\n");
}

void AppRunner::writeConfig(const QByteArray& contents) {
    QFile file(configPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + configPath().toStdString());
    file.write(contents);
}

void AppRunner::removeConfig() {
    QFile::remove(configPath());
}

void AppRunner::setTelevision(bool tv) {
    // False sets an explicit "0", which differs from never calling this: then the variable is
    // absent.
    setEnvironment(QStringLiteral("APP_IS_TV"), tv ? QStringLiteral("1") : QStringLiteral("0"));
}

void AppRunner::setEnvironment(const QString& key, const QString& value) {
    environment_.insert(key, value);
}

QString AppRunner::withKeyringScript() {
    // The variable wins over the source path compiled into the tests.
    QString source = qEnvironmentVariable("TAVELO_SOURCE_DIR");
    if (source.isEmpty())
        source = QStringLiteral(TAVELO_E2E_SOURCE_DIR);
    const QString script = source + QStringLiteral("/scripts/with-keyring");
    return QFileInfo(script).isExecutable() ? script : QString();
}

QStringList AppRunner::keyringPrefix() const {
    if (shareCallerKeyring_)
        return {};
    const QString keyring = withKeyringScript();
    return keyring.isEmpty() ? QStringList() : QStringList{keyring};
}

QProcessEnvironment AppRunner::processEnvironment() const {
    // Later steps override earlier ones: the caller's environment, then the private folders, then
    // the test's own values.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), cacheHome());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("TAVELO_CONFIG"), configPath());
    // The caller's value must not leak into a test; setTelevision() puts it back through the loop
    // below.
    env.remove(QStringLiteral("APP_IS_TV"));
    // A start-up failure only on stderr: its window would wait for someone to close it.
    env.insert(QStringLiteral("TAVELO_STARTUP_ERROR_WINDOW"), QStringLiteral("0"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM")); // the app draws on the X display
    // Chromium, inside Qt WebEngine, refuses to start as root with its sandbox on.
    if (::geteuid() == 0)
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    for (auto it = environment_.cbegin(); it != environment_.cend(); ++it)
        env.insert(it.key(), it.value());
    return env;
}

AppRunResult AppRunner::run(const QStringList& arguments, std::chrono::milliseconds timeout) const {
    QStringList command = keyringPrefix();
    // The -a option lets xvfb-run pick a free display number, so parallel runs do not collide.
    command << QStringLiteral("xvfb-run") << QStringLiteral("-a") << QStringLiteral("-s")
            << QStringLiteral("-screen 0 1920x1080x24") << appBinary_ << arguments;
    const QProcessEnvironment env = processEnvironment();

    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(home_.path());
    // Its own process group, so a run that hangs is stopped with everything it started.
    process.setChildProcessModifier([] { ::setsid(); });
    // The program is the keyring script if there is one, otherwise xvfb-run. start() takes the
    // list by reference, so it sees it without the program that takeFirst() removed.
    process.start(command.takeFirst(), command);

    AppRunResult result;
    // A command that never started keeps exitCode at -1 and explains itself in standardError.
    if (!process.waitForStarted(10000)) {
        result.standardError = process.errorString();
        return result;
    }
    if (!process.waitForFinished(static_cast<int>(timeout.count()))) {
        // setsid() made the child's process id its group id too, so the negative id below signals
        // the whole group. The second wait collects the killed process before its status and
        // output are read; such a run is then reported as crashed as well as timed out.
        result.timedOut = true;
        ::kill(-static_cast<pid_t>(process.processId()), SIGKILL);
        process.waitForFinished(5000);
    }
    result.exitCode = process.exitCode();
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.standardOutput = QString::fromUtf8(process.readAllStandardOutput());
    result.standardError = QString::fromUtf8(process.readAllStandardError());
    return result;
}

AppRunResult AppRunner::capture(int afterMs, std::chrono::milliseconds timeout,
                                const QString& fileName) const {
    const QString shot = home_.filePath(fileName);
    // Without this, a run that saves nothing would return the picture of an earlier run.
    QFile::remove(shot);
    AppRunResult result = run(
        {QStringLiteral("--capture"), shot, QStringLiteral("--after"), QString::number(afterMs)},
        timeout);
    if (QFileInfo::exists(shot))
        result.screenshot = QImage(shot);
    return result;
}

void keepArtifact(const QImage& image, const QString& name) {
    const QString dir = qEnvironmentVariable("TAVELO_E2E_ARTIFACTS");
    if (dir.isEmpty() || image.isNull())
        return;
    QDir().mkpath(dir);
    image.save(dir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG");
}

QStringList filesUnder(const QString& dir) {
    QStringList files;
    // Hidden is needed to list names that start with a dot, such as .env. The order is the file
    // system's, so sort before comparing lists.
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(dir).relativeFilePath(it.next());
    return files;
}

} // namespace tavelo::test
