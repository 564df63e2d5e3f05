/*
 * Shows and hides a player's controls with one single-shot timer. Activity and changes of the hold
 * end in keepAlive(), which restarts the countdown only while the controls are visible and not
 * held. Visibility changes go through setVisible(), which signals only real changes.
 */
#include "video/ControlsVisibility.h"

namespace tavelo {

ControlsVisibility::ControlsVisibility(QObject* parent)
    : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setInterval(4000);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (!held_)
            setVisible(false);
    });
}

void ControlsVisibility::setHideAfterMs(int ms) {
    if (ms == timer_.interval())
        return;
    timer_.setInterval(ms);
    Q_EMIT hideAfterMsChanged();
}

void ControlsVisibility::poke() {
    setVisible(true);
    keepAlive();
}

void ControlsVisibility::toggle() {
    if (visible_) {
        timer_.stop();
        setVisible(false);
    } else {
        poke();
    }
}

void ControlsVisibility::hide() {
    timer_.stop();
    setVisible(false);
}

void ControlsVisibility::setHeld(bool held) {
    if (held == held_)
        return;
    held_ = held;
    keepAlive();
}

// Stopping first means that taking a hold cancels a running countdown, while releasing it starts a
// full one.
void ControlsVisibility::keepAlive() {
    timer_.stop();
    if (visible_ && !held_)
        timer_.start();
}

void ControlsVisibility::setVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    Q_EMIT visibleChanged();
}

} // namespace tavelo
