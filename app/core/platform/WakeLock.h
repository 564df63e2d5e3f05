#pragma once

#include <QObject>

namespace tavelo {

// Keeps the screen awake while a player shows video: on the desktop the session's screen saver
// is inhibited over D-Bus (org.freedesktop.ScreenSaver). Where nobody answers on the bus the lock
// is silently absent. Each holder owns one lock; destroying it releases the lock.
class WakeLock : public QObject {
    Q_OBJECT
public:
    explicit WakeLock(QObject* parent = nullptr);
    ~WakeLock() override;

    // Asks for the lock (again after a release); does nothing while it is held or being asked for.
    void enable();
    void disable();
    // True once the screen saver has granted the inhibition.
    bool isHeld() const { return cookie_ != 0; }
    bool isWanted() const { return wanted_; }

Q_SIGNALS:
    void heldChanged();

private:
    void release();

    bool wanted_ = false;
    bool pending_ = false;
    uint cookie_ = 0;
};

} // namespace tavelo
