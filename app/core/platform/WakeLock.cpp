/*
 * Inhibits the session's screen saver through asynchronous D-Bus calls. enable() and disable()
 * record the wish in wanted_, pending_ marks a request under way, and a cookie other than 0 means
 * the lock is held. The answer is checked against the latest wish, so calls made while it travels
 * still count.
 */
#include "platform/WakeLock.h"

#include "foundation/Logging.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QPointer>

namespace {
Q_LOGGING_CATEGORY(lcWakeLock, "tavelo.services.WakeLock")
} // namespace

namespace tavelo {

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");

QDBusMessage screenSaverCall(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

// The bus, when one is reachable and a screen saver is registered on it.
bool screenSaverPresent() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    return bus.interface()->isServiceRegistered(kService).value();
}

} // namespace

WakeLock::WakeLock(QObject* parent)
    : QObject(parent) {}

WakeLock::~WakeLock() {
    release();
}

void WakeLock::enable() {
    // Set before the early return: with enable(), disable(), enable() during one request, the last
    // call sends nothing, yet the answer finds the wish true and keeps the lock.
    wanted_ = true;
    if (cookie_ != 0 || pending_ || !screenSaverPresent())
        return;
    QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
    call << QStringLiteral("Tavelo") << QStringLiteral("Playing video");
    pending_ = true;
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        // Cleared before the error check, so that after a refusal a later enable() can ask again.
        pending_ = false;
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError()) {
            qCDebug(lcWakeLock) << "Screen saver refused:" << reply.error().message();
            return;
        }
        cookie_ = reply.value();
        // Released while the answer was on its way: give it back at once.
        if (!wanted_)
            release();
        else
            Q_EMIT heldChanged();
    });
}

void WakeLock::disable() {
    wanted_ = false;
    release();
}

void WakeLock::release() {
    if (cookie_ == 0)
        return;
    QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
    call << cookie_;
    // Cleared before the signal, so listeners read isHeld() as false and a second release() sends
    // nothing.
    cookie_ = 0;
    QDBusConnection::sessionBus().asyncCall(call);
    Q_EMIT heldChanged();
}

} // namespace tavelo
