#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace tavelo {

class WakeLock;

// What a player screen changes about the window and the device while it is open: the screen kept
// awake, landscape on a handheld, and full screen when the viewer asks for it. Leaving undoes
// exactly what it turned on: a window that was full screen before the player opened stays so.
class PlayerWindowMode : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a player screen")
    Q_PROPERTY(bool fullScreen READ isFullScreen NOTIFY fullScreenChanged)
public:
    explicit PlayerWindowMode(QObject* parent = nullptr);
    ~PlayerWindowMode() override;

    // Keeps the screen awake and, except on a television, asks for landscape.
    void enter(bool tv);
    // Undoes what enter() and toggleFullScreen() turned on; again does nothing.
    void leave();
    // The orientation part of leave(), for the back sequence that restores it before the page
    // goes.
    void restoreOrientation();
    // The screen saver again while the app is in the background, and kept off once back.
    void keepAwake(bool awake);

    bool isFullScreen() const;
    Q_INVOKABLE void toggleFullScreen();

Q_SIGNALS:
    void fullScreenChanged();

private:
    std::unique_ptr<WakeLock> wakeLock_;
    bool entered_ = false;
    bool orientationSet_ = false;
    // Full screen and always-on-top that this mode turned on.
    bool fullScreenSet_ = false;
};

} // namespace tavelo
