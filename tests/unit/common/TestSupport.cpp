/*
 * Lets tests wait on the Qt event loop, find the shared fixtures and work in a temporary home
 * folder. Both waiting functions pump events on the calling thread, in slices of up to 20 ms,
 * until a flag or predicate turns true or the time runs out. The home folder works through
 * environment variables, so it affects the whole process while the object lives.
 */
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

namespace tavelo::test {

void runUntilDone(QCoro::Task<> task, std::chrono::milliseconds timeout) {
    bool done = false;
    std::exception_ptr error;
    auto wrapper = [](QCoro::Task<> t, bool& finished, std::exception_ptr& err) -> QCoro::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
            // Kept here and rethrown after the loop, so a failing coroutine reaches the caller of
            // runUntilDone as an ordinary exception.
            err = std::current_exception();
        }
        finished = true;
    };
    // Runs at once up to its first suspension; a task that never suspends has already set done,
    // and the loop below is skipped.
    [[maybe_unused]] auto running = wrapper(std::move(task), done, error);
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < timeout.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    if (!done)
        throw std::runtime_error("coroutine did not finish in time");
    if (error)
        std::rethrow_exception(error);
}

bool waitFor(const std::function<bool()>& predicate, std::chrono::milliseconds timeout) {
    QElapsedTimer clock;
    clock.start();
    while (!predicate()) {
        // Asked once more at the time-out, since the last slice of events may have made it true.
        if (clock.elapsed() >= timeout.count())
            return predicate();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

QString fixturePath(const QString& relative) {
    QString shared = qEnvironmentVariable("TAVELO_SHARED_DIR");
    if (shared.isEmpty())
        shared = QStringLiteral(TAVELO_SOURCE_DIR_FALLBACK "/../shared");
    return QDir(shared).filePath(QStringLiteral("fixtures/") + relative);
}

QByteArray readFixture(const QString& relative) {
    QFile file(fixturePath(relative));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture " + file.fileName().toStdString());
    return file.readAll();
}

QString binaryDir() {
    const QString fromEnv = qEnvironmentVariable("TAVELO_BINARY_DIR");
    return fromEnv.isEmpty() ? QCoreApplication::applicationDirPath() : fromEnv + QStringLiteral("/bin");
}

IsolatedHome::IsolatedHome()
    : oldData_(qgetenv("XDG_DATA_HOME"))
    , oldCache_(qgetenv("XDG_CACHE_HOME"))
    , oldConfig_(qgetenv("XDG_CONFIG_HOME")) {
    for (const char* sub : {"data", "cache", "config"})
        QDir(dir_.path()).mkpath(QString::fromLatin1(sub));
    qputenv("XDG_DATA_HOME", (dir_.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (dir_.path() + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir_.path() + QStringLiteral("/config")).toUtf8());
}

// A variable that was unset comes back empty, which the XDG rules treat as unset.
IsolatedHome::~IsolatedHome() {
    qputenv("XDG_DATA_HOME", oldData_);
    qputenv("XDG_CACHE_HOME", oldCache_);
    qputenv("XDG_CONFIG_HOME", oldConfig_);
}

} // namespace tavelo::test
