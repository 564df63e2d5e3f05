/*
 * Ties the wake lock, landscape orientation and full screen to the time between enter() and
 * leave(). Flags record what was switched on, and each undo step clears its flag with
 * std::exchange before acting, so a repeated call falls through. The full-screen methods reach the
 * window through managedWindow() and do nothing when there is none.
 */
#include "video/PlayerWindowMode.h"

#include "form_factor/OrientationService.h"
#include "platform/WakeLock.h"
#include "platform/WindowManager.h"

namespace tavelo {

namespace {
WindowManager* managedWindow() {
    WindowManager* window = WindowManager::instance();
    return window && window->window() ? window : nullptr;
}
} // namespace

PlayerWindowMode::PlayerWindowMode(QObject* parent)
    : QObject(parent)
    , wakeLock_(std::make_unique<WakeLock>()) {
    if (WindowManager* window = WindowManager::instance())
        connect(window, &WindowManager::windowStateChanged, this,
                &PlayerWindowMode::fullScreenChanged);
}

PlayerWindowMode::~PlayerWindowMode() {
    // Covers an owner that is destroyed without calling leave(); after an earlier leave() it has
    // no effect.
    leave();
}

void PlayerWindowMode::enter(bool tv) {
    if (entered_)
        return;
    entered_ = true;
    wakeLock_->enable();
    if (!tv) {
        OrientationService::setPreferredOrientations(
            {OrientationService::Orientation::LandscapeLeft,
             OrientationService::Orientation::LandscapeRight});
        orientationSet_ = true;
    }
}

void PlayerWindowMode::restoreOrientation() {
    // The flag is set only by enter(false), so a television's orientation is left alone, and
    // leave() skips this step if it was already done.
    if (!std::exchange(orientationSet_, false))
        return;
    OrientationService::setPreferredOrientations(OrientationService::orientationsFor(false));
}

void PlayerWindowMode::leave() {
    if (!std::exchange(entered_, false))
        return;
    restoreOrientation();
    if (std::exchange(fullScreenSet_, false)) {
        if (WindowManager* window = managedWindow()) {
            // The window may have left full screen by another route since the toggle, so its
            // present state is checked first.
            if (window->isFullScreen())
                window->setFullScreen(false);
            window->setAlwaysOnTop(false);
        }
    }
    wakeLock_->disable();
}

void PlayerWindowMode::keepAwake(bool awake) {
    // After leave() a late call must not take the wake lock again, because a further leave()
    // returns early and would not release it.
    if (!entered_)
        return;
    if (awake)
        wakeLock_->enable();
    else
        wakeLock_->disable();
}

bool PlayerWindowMode::isFullScreen() const {
    const WindowManager* window = managedWindow();
    return window && window->isFullScreen();
}

void PlayerWindowMode::toggleFullScreen() {
    WindowManager* window = managedWindow();
    if (!window)
        return;
    if (window->isFullScreen()) {
        window->setFullScreen(false);
        window->setAlwaysOnTop(false);
        fullScreenSet_ = false;
    } else {
        window->setFullScreen(true);
        fullScreenSet_ = true;
    }
}

} // namespace tavelo
