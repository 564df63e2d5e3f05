/*
 * Sends download notices to the desktop's notification server over D-Bus and routes a press on
 * Cancel back to the transfers. The constructor looks for the server once; without one, sending
 * and closing return early. notify stores the id the server answers with under the download key,
 * and later calls use that id to replace or close the notice. A press comes back as a server id,
 * is looked up in the same map, and goes through the process-wide handler before the notice is
 * closed.
 */
#include "downloads/data/DownloadNotificationService.h"

#include "foundation/Logging.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(lcNotificationService, "tavelo.downloads.NotificationService")

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

std::function<void(const QString&)>& cancelGroupHandler() {
    static std::function<void(const QString&)> handler;
    return handler;
}
} // namespace

namespace tavelo {

DownloadNotificationService::DownloadNotificationService(QObject* parent)
    : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface() ||
        !bus.interface()->isServiceRegistered(kService).value())
        return; // no notification server: stay silent
    connected_ = bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                             SLOT(onActionInvoked(uint, QString)));
}

DownloadNotificationService& DownloadNotificationService::instance() {
    // Allocated once and never deleted, so no destructor runs during static teardown at exit, when
    // Qt's application object may already be gone.
    static DownloadNotificationService* service = new DownloadNotificationService(nullptr);
    return *service;
}

int DownloadNotificationService::getSafeNotificationId(const QString& downloadKey) {
    // A stable hash (qHash is seeded per process), sign bit cleared.
    quint32 hash = 2166136261u;
    for (const QChar c : downloadKey) {
        // Xor and multiply work on UTF-16 units, and the product wraps modulo 2^32. An empty key
        // skips the loop and gives 2166136261 - 2147483648 = 18652613.
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return int(hash & 0x7fffffffu);
}

void DownloadNotificationService::notify(const QString& downloadKey, const QString& summary,
                                         const QString& body, bool ongoing, int percent) {
    if (!connected_)
        return;
    QVariantMap hints;
    // The notification specification wants urgency as a byte, so a plain int would go out with the
    // wrong D-Bus type; 0 is low, 1 is normal.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(ongoing ? 0 : 1));
    hints.insert(QStringLiteral("category"),
                 ongoing ? QStringLiteral("transfer") : QStringLiteral("transfer.complete"));
    hints.insert(QStringLiteral("resident"), ongoing);
    hints.insert(QStringLiteral("x-tavelo-id"), getSafeNotificationId(downloadKey));
    QStringList actions;
    // A negative percent means no progress value and no Cancel button; 0 still gets both.
    if (percent >= 0) {
        hints.insert(QStringLiteral("value"), percent);
        actions << kCancelAction << QStringLiteral("Cancel");
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    // The second argument is the id to replace, 0 asking for a new notice. The last is the
    // timeout: 0 keeps an ongoing notice until it is closed, -1 leaves the time to the server.
    call << QStringLiteral("Tavelo") << serverIds_.value(downloadKey, 0u) << QString() << summary
         << body << actions << hints << (ongoing ? 0 : -1);
    auto* watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, downloadKey](QDBusPendingCallWatcher* done) {
                const QDBusPendingReply<uint> reply = *done;
                if (reply.isError())
                    qCDebug(lcNotificationService).noquote()
                        << "Notification not shown:" << reply.error().message();
                else
                    serverIds_.insert(downloadKey, reply.value());
                done->deleteLater();
            });
}

void DownloadNotificationService::closeServerNotification(const QString& downloadKey) {
    const auto it = serverIds_.constFind(downloadKey);
    if (!connected_ || it == serverIds_.cend())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                       QStringLiteral("CloseNotification"));
    call << it.value();
    QDBusConnection::sessionBus().asyncCall(call);
    serverIds_.erase(it);
}

void DownloadNotificationService::showProgress(const QString& downloadKey, int percent,
                                               const QString& text) {
    // The clamp also keeps notify from taking a negative percent as "no progress": -5 becomes 0,
    // and 130 becomes 100.
    const int limited = std::clamp(percent, 0, 100);
    notify(downloadKey, QStringLiteral("Downloading ") + text,
           QString::number(limited) + QStringLiteral("% completed"), true, limited);
}

void DownloadNotificationService::showCompleted(const QString& downloadKey, const QString& text) {
    // Closing drops the stored id, so the completion notice opens as a new one instead of
    // replacing the progress notice.
    closeServerNotification(downloadKey);
    notify(downloadKey, QStringLiteral("Download complete"),
           text + QStringLiteral(" is ready for offline playback"), false, -1);
}

void DownloadNotificationService::cancel(const QString& downloadKey) {
    closeServerNotification(downloadKey);
}

void DownloadNotificationService::onActionInvoked(uint id, const QString& actionKey) {
    for (auto it = serverIds_.cbegin(); it != serverIds_.cend(); ++it) {
        if (it.value() == id) {
            // The braces copy the key, as cancelling may erase this map entry; for the same reason
            // the loop must end here.
            notificationTapBackground({actionKey, it.key()});
            return;
        }
    }
}

void DownloadNotificationService::setCancelGroupHandler(
    std::function<void(const QString&)> handler) {
    cancelGroupHandler() = std::move(handler);
}

void DownloadNotificationService::notificationTapBackground(const NotificationResponse& response) {
    if (response.actionId != kCancelAction || response.payload.isEmpty())
        return;
    qCInfo(lcNotificationService).noquote() << "Cancelling group:" << response.payload;
    // With no handler set, the notice is still closed below but no transfer is cancelled.
    if (cancelGroupHandler())
        cancelGroupHandler()(response.payload);
    instance().cancel(response.payload);
}

} // namespace tavelo
