#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

namespace tavelo {

// An action taken on a notification: which button and the notification's payload (the
// download key).
struct NotificationResponse {
    QString actionId;
    QString payload;
};

// Download notifications over the freedesktop Notifications service on the session bus: a
// progress notification with a "Cancel" action, replaced in place, and a completion notice.
// Best effort: without a session bus or a notification server nothing is shown and nothing
// fails. One instance for the process. Virtual for test doubles.
class DownloadNotificationService : public QObject {
    Q_OBJECT
public:
    static inline const QString kCancelAction = QStringLiteral("cancel_download");

    // The instance the app shows its notifications through (made on first use).
    static DownloadNotificationService& instance();

    virtual void showProgress(const QString& downloadKey, int percent, const QString& text);
    virtual void showCompleted(const QString& downloadKey, const QString& text);
    virtual void cancel(const QString& downloadKey);

    // A non-negative 31-bit number from the key, the same for the same key.
    static int getSafeNotificationId(const QString& downloadKey);

    // Where a "Cancel" action's download key goes: cancels the transfers of that group. Set once
    // by whoever owns the download manager.
    static void setCancelGroupHandler(std::function<void(const QString&)> handler);
    // The action handler: a "cancel_download" action with a non-empty payload cancels that
    // group's transfers and the notification; anything else does nothing.
    static void notificationTapBackground(const NotificationResponse& response);

    // Notification permission: the desktop asks for none, so it is always granted.
    static bool notificationPermissionGranted() { return true; }
    static void requestNotificationPermission() {}

protected:
    explicit DownloadNotificationService(QObject* parent = nullptr);

private:
    void notify(const QString& downloadKey, const QString& summary, const QString& body,
                bool ongoing, int percent);
    void closeServerNotification(const QString& downloadKey);

private Q_SLOTS:
    // The server's ActionInvoked signal.
    void onActionInvoked(uint id, const QString& actionKey);

private:

    bool connected_ = false;
    QHash<QString, uint> serverIds_; // download key -> the server's notification id
};

} // namespace tavelo
