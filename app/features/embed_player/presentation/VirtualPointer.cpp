/*
 * Moves a pointer from the set of held keys. hold() and release() only edit that set; the
 * repeating timer started by place() reads it in tick() and reports each move. Two single-shot
 * timers take back visibility and the pressed look. The view size must be set before place(),
 * which centres by it.
 */
#include "embed_player/presentation/VirtualPointer.h"

#include <algorithm>

namespace tavelo {

VirtualPointer::VirtualPointer(QObject* parent)
    : QObject(parent) {
    moveTimer_.setInterval(kTickMs);
    connect(&moveTimer_, &QTimer::timeout, this, &VirtualPointer::tick);
    hideTimer_.setSingleShot(true);
    hideTimer_.setInterval(kHideMs);
    connect(&hideTimer_, &QTimer::timeout, this, [this] { setVisible(false); });
    pressTimer_.setSingleShot(true);
    pressTimer_.setInterval(kPressMs);
    connect(&pressTimer_, &QTimer::timeout, this, [this] { setPressed(false); });
}

void VirtualPointer::setViewSize(QSizeF size) {
    viewSize_ = size;
}

void VirtualPointer::place() {
    // A 1280 by 720 view gives (640, 360).
    position_ = QPointF(viewSize_.width() / 2, viewSize_.height() / 2);
    Q_EMIT positionChanged();
    if (!ready_) {
        ready_ = true;
        Q_EMIT readyChanged();
    }
    show();
    moveTimer_.start();
}

void VirtualPointer::show() {
    setVisible(true);
    // Starting a running QTimer restarts it, so the 3000 ms count from the latest call.
    hideTimer_.start();
}

void VirtualPointer::hold(int key) {
    held_.insert(key);
}

void VirtualPointer::release(int key) {
    held_.remove(key);
}

bool VirtualPointer::tick() {
    if (held_.isEmpty())
        return false;
    qreal dx = 0;
    qreal dy = 0;
    if (held_.contains(Qt::Key_Up))
        dy -= kStep;
    if (held_.contains(Qt::Key_Down))
        dy += kStep;
    if (held_.contains(Qt::Key_Left))
        dx -= kStep;
    if (held_.contains(Qt::Key_Right))
        dx += kStep;
    // Opposite arrows, or only non-arrow keys held, end here before show(), so the hide countdown
    // runs on.
    if (dx == 0 && dy == 0)
        return false;
    // At x = 1276 in a 1280 wide view, Right gives 1284, clamped to 1280. A move is reported even
    // when the edge holds the pointer still.
    position_ = QPointF(std::clamp(position_.x() + dx, 0.0, viewSize_.width()),
                        std::clamp(position_.y() + dy, 0.0, viewSize_.height()));
    Q_EMIT positionChanged();
    Q_EMIT moved(position_);
    show();
    return true;
}

void VirtualPointer::press() {
    setPressed(true);
    pressTimer_.start();
}

void VirtualPointer::stop() {
    moveTimer_.stop();
    hideTimer_.stop();
    pressTimer_.stop();
    held_.clear();
}

void VirtualPointer::setVisible(bool visible) {
    if (visible_ == visible)
        return;
    visible_ = visible;
    Q_EMIT visibleChanged();
}

void VirtualPointer::setPressed(bool pressed) {
    if (pressed_ == pressed)
        return;
    pressed_ = pressed;
    Q_EMIT pressedChanged();
}

} // namespace tavelo
