#pragma once

#include <QObject>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

// The television's mouse pointer over an embed page: arrow keys held down move it 8 logical
// pixels per 16 ms tick (opposite keys cancel, two keys move diagonally), it stays inside the
// view, shows itself on every move or key and hides after 3 s without one. A click shows a
// 150 ms press.
class VirtualPointer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the web player")
    Q_PROPERTY(QPointF position READ position NOTIFY positionChanged)
    Q_PROPERTY(bool visible READ isVisible NOTIFY visibleChanged)
    Q_PROPERTY(bool pressed READ isPressed NOTIFY pressedChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)
public:
    static constexpr int kTickMs = 16;
    static constexpr qreal kStep = 8;
    static constexpr int kHideMs = 3000;
    static constexpr int kPressMs = 150;

    explicit VirtualPointer(QObject* parent = nullptr);

    QPointF position() const { return position_; }
    bool isVisible() const { return visible_; }
    bool isPressed() const { return pressed_; }
    bool isReady() const { return ready_; }
    QSizeF viewSize() const { return viewSize_; }
    void setViewSize(QSizeF size);

    // Puts the pointer in the middle of the view, shows it and starts the movement ticks.
    void place();
    // Shows the pointer and restarts the hide countdown.
    void show();
    void hold(int key);
    void release(int key);
    bool isHeld(int key) const { return held_.contains(key); }
    // One movement step from the held keys; true when the pointer moved.
    bool tick();
    // Shows the pointer pressed for a moment.
    void press();
    void stop();

Q_SIGNALS:
    void positionChanged();
    void visibleChanged();
    void pressedChanged();
    void readyChanged();
    // The pointer moved to `position` (view pixels).
    void moved(QPointF position);

private:
    void setVisible(bool visible);
    void setPressed(bool pressed);

    QPointF position_;
    QSizeF viewSize_;
    QSet<int> held_;
    bool visible_ = false;
    bool pressed_ = false;
    bool ready_ = false;
    QTimer moveTimer_;
    QTimer hideTimer_;
    QTimer pressTimer_;
};

} // namespace tavelo
