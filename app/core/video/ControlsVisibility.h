#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

// Whether a player's controls show: the one timer that hides them after a spell without activity
// while the video plays. Something that must stay in view (a paused video, an open menu, a
// screen that is switching or closing) holds them; releasing the hold starts the spell again.
//
//     screen.controls.poke()   // the pointer moved or a key was pressed
class ControlsVisibility : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a player screen")
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)
    Q_PROPERTY(int hideAfterMs READ hideAfterMs WRITE setHideAfterMs NOTIFY hideAfterMsChanged)
public:
    explicit ControlsVisibility(QObject* parent = nullptr);

    bool isVisible() const { return visible_; }
    int hideAfterMs() const { return timer_.interval(); }
    void setHideAfterMs(int ms);
    bool isHeld() const { return held_; }
    // Whether the spell is running (tests).
    bool isCounting() const { return timer_.isActive(); }

    // Activity: shows the controls and starts the spell again.
    Q_INVOKABLE void poke();
    // An action on shown controls: the spell starts again; hidden controls stay hidden.
    Q_INVOKABLE void keepAlive();
    // A tap on the video: hides shown controls, shows hidden ones.
    Q_INVOKABLE void toggle();
    void hide();
    // While held the controls never hide by themselves.
    void setHeld(bool held);

Q_SIGNALS:
    void visibleChanged();
    void hideAfterMsChanged();

private:
    void setVisible(bool visible);

    QTimer timer_;
    bool visible_ = true;
    bool held_ = false;
};

} // namespace tavelo
