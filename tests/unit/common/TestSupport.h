#pragma once

#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>

namespace tavelo::test {

// Runs a coroutine to completion on the event loop; fails (throws) after `timeout`.
void runUntilDone(QCoro::Task<> task, std::chrono::milliseconds timeout = std::chrono::seconds(10));

template <typename T>
T runTask(QCoro::Task<T> task, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    std::optional<T> result;
    runUntilDone(
        [](QCoro::Task<T> t, std::optional<T>& out) -> QCoro::Task<> {
            out = co_await std::move(t);
        }(std::move(task), result),
        timeout);
    return std::move(*result);
}

// Processes events until `predicate` holds or `timeout` passes; returns the predicate's value.
bool waitFor(const std::function<bool()>& predicate,
             std::chrono::milliseconds timeout = std::chrono::seconds(5));

// The shared fixtures folder (../shared/fixtures beside the checkout, or $TAVELO_SHARED_DIR).
QString fixturePath(const QString& relative);
QByteArray readFixture(const QString& relative);

// The build's bin folder (tavelo_app, libkestrin.so, the demo backend).
QString binaryDir();

// Points XDG_DATA_HOME, XDG_CACHE_HOME and XDG_CONFIG_HOME at a private temporary folder for
// the lifetime of the object.
class IsolatedHome {
public:
    IsolatedHome();
    ~IsolatedHome();
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QByteArray oldData_, oldCache_, oldConfig_;
};

} // namespace tavelo::test
