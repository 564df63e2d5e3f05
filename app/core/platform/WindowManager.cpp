/*
 * Prepares the main window and carries out later requests on it. The options and the window may
 * come in either order: waitUntilReadyToShow() and attach() each store their part, and whichever
 * completes the pair runs applyOptions(), which shows the window and sets ready_. Both call
 * updateFrame() first, because applyOptions() chooses its branch by handheld_. The window is held
 * through a QPointer, so the operations do nothing once it is gone.
 */
#include "platform/WindowManager.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>

namespace tavelo {

WindowManager::Frame WindowManager::frameFor(QSize availableScreen, QSize minimumSize) {
    // An unknown screen (no size) keeps the desktop frame.
    if (availableScreen.isEmpty())
        return Frame::Desktop;
    // One side too small is enough: with a minimum of 1060x640, a 1280x600 screen is Handheld,
    // while exactly 1060x640 is still Desktop.
    return availableScreen.width() < minimumSize.width() ||
                   availableScreen.height() < minimumSize.height()
               ? Frame::Handheld
               : Frame::Desktop;
}

WindowManager* WindowManager::instance() {
    static WindowManager* single = new WindowManager(); // lives for the process
    return single;
}

WindowManager* WindowManager::create(QQmlEngine*, QJSEngine*) {
    // The QML engine would otherwise be free to delete the singleton, which C++ callers share
    // through instance().
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void WindowManager::waitUntilReadyToShow(WindowOptions options) {
    options_ = options;
    pending_ = true;
    updateFrame();
    if (window_)
        applyOptions();
}

void WindowManager::attach(QQuickWindow* window) {
    window_ = window;
    connect(window, &QWindow::windowStateChanged, this, &WindowManager::windowStateChanged);
    updateFrame();
    if (pending_)
        applyOptions();
}

void WindowManager::updateFrame() {
    // Without a window yet, the primary screen decides; attach() decides again once the window's
    // own screen is known.
    const QScreen* screen =
        window_ && window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
    const bool handheld =
        screen && frameFor(screen->availableSize(), options_.minimumSize) == Frame::Handheld;
    if (handheld == handheld_)
        return;
    handheld_ = handheld;
    Q_EMIT handheldChanged();
}

void WindowManager::applyOptions() {
    // The options are used up here, so a later attach() does not apply them again unless
    // waitUntilReadyToShow() is called in between.
    pending_ = false;
    QQuickWindow* w = window_;
    if (handheld_) {
        // The screen is smaller than the desktop minimum: fill what it offers, with no minimum.
        const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        w->setFlags(w->flags() | Qt::Window | Qt::FramelessWindowHint);
        w->setMinimumSize(QSize(0, 0));
        w->setColor(options_.background);
        if (screen)
            w->setGeometry(screen->availableGeometry());
        w->show();
        w->requestActivate();
        ready_ = true;
        Q_EMIT readyChanged();
        return;
    }
    Qt::WindowFlags flags = w->flags() | Qt::Window;
    if (options_.titleBarHidden)
        flags |= Qt::FramelessWindowHint;
    if (options_.skipTaskbar)
        flags |= Qt::Tool;
    w->setFlags(flags);
    w->setWindowState(Qt::WindowNoState);
    w->resize(options_.size);
    if (options_.center) {
        if (const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // The area's origin is added because it need not be 0,0 beside a panel or on a second
            // screen. For a 1920x1040 area at 0,30 and a 1280x720 window this gives x = 320 and y
            // = 30 + 160 = 190.
            w->setPosition(area.x() + (area.width() - options_.size.width()) / 2,
                           area.y() + (area.height() - options_.size.height()) / 2);
        }
    }
    w->setMinimumSize(options_.minimumSize);
    w->setColor(options_.background);
    // Ready: the minimum size once more, then show and focus.
    w->setMinimumSize(options_.minimumSize);
    w->show();
    w->requestActivate();
    // Set only after the window is shown, so an earlier activate() cannot bring it up before its
    // options are applied.
    ready_ = true;
    Q_EMIT readyChanged();
}

bool WindowManager::isFullScreen() const {
    return window_ && window_->visibility() == QWindow::FullScreen;
}
bool WindowManager::isMaximized() const {
    return window_ && window_->visibility() == QWindow::Maximized;
}
bool WindowManager::isMinimized() const {
    return window_ && window_->visibility() == QWindow::Minimized;
}
bool WindowManager::isAlwaysOnTop() const {
    return window_ && window_->flags().testFlag(Qt::WindowStaysOnTopHint);
}

void WindowManager::activate() {
    if (!window_ || !ready_)
        return;
    // Clears only the minimised bit, leaving the other state bits, such as maximised, as they
    // were.
    window_->setWindowStates(window_->windowStates() & ~Qt::WindowMinimized);
    window_->show();
    window_->raise();
    window_->requestActivate();
}

void WindowManager::minimize() {
    if (window_)
        window_->showMinimized();
}

void WindowManager::toggleMaximize() {
    if (!window_)
        return;
    if (isMaximized())
        window_->showNormal();
    else
        window_->showMaximized();
}

void WindowManager::close() {
    if (window_)
        window_->close();
}

void WindowManager::setFullScreen(bool on) {
    if (!window_)
        return;
    if (on)
        window_->showFullScreen();
    else
        window_->showNormal();
}

void WindowManager::setAlwaysOnTop(bool on) {
    // An unchanged value returns early, so the flag is not set again and no needless
    // alwaysOnTopChanged is sent.
    if (!window_ || on == isAlwaysOnTop())
        return;
    window_->setFlag(Qt::WindowStaysOnTopHint, on);
    window_->show();
    Q_EMIT alwaysOnTopChanged();
}

void WindowManager::startDrag() {
    if (window_)
        window_->startSystemMove();
}

void WindowManager::startResize(Qt::Edges edges) {
    if (window_)
        window_->startSystemResize(edges);
}

void WindowManager::setMinimumSize(int width, int height) {
    // Ignored on a handheld frame, where a minimum could exceed the screen. The recorded options
    // stay unchanged, so the frame decision still uses the minimum given there.
    if (window_ && !handheld_)
        window_->setMinimumSize(QSize(width, height));
}

} // namespace tavelo
