/*
 * Maps Qt key events to remote-control and player actions through two stateless lookups, and
 * filters application events so that unnamed game-pad keys reach their targets as named ones.
 * install() puts the process-wide instance on the application as an event filter. From then on
 * eventFilter() asks canonicalKeyFor(), which asks actionFor(), and sends a replacement event when
 * there is an answer.
 */
#include "focus/RemoteKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace tavelo {

namespace {
// A key held with one of these is no remote or player key (the numeric-pad flag is ignored).
constexpr Qt::KeyboardModifiers kChords =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
} // namespace

RemoteKeys* RemoteKeys::instance() {
    static RemoteKeys* single = new RemoteKeys(); // lives for the process
    return single;
}

RemoteKeys* RemoteKeys::create(QQmlEngine*, QJSEngine*) {
    // The QML engine could otherwise take ownership and delete an object that instance() and the
    // event filter still use.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

RemoteKeys::Action RemoteKeys::actionFor(int key, Qt::KeyboardModifiers modifiers,
                                         quint32 nativeVirtualKey) {
    if (modifiers & kChords)
        return None;
    switch (key) {
    case Qt::Key_Up:
        return Up;
    case Qt::Key_Down:
        return Down;
    case Qt::Key_Left:
        return Left;
    case Qt::Key_Right:
        return Right;
    case Qt::Key_Select:
    case Qt::Key_Return:
    case Qt::Key_Enter: // the numeric pad's enter
    case Qt::Key_Space:
        return Activate;
    case Qt::Key_Escape:
    case Qt::Key_Back:
        return Back;
    case Qt::Key_Menu:
        return ContextMenu;
    case 0:
    case Qt::Key_unknown:
        // Game-pad buttons arrive without a Qt key name; only their native code tells them apart.
        if (nativeVirtualKey == kGamepadA)
            return Activate;
        if (nativeVirtualKey == kGamepadB)
            return Back;
        return None;
    default:
        return None;
    }
}

// Space and the arrows mean something else here than in actionFor(), so the caller picks the map.
// Key_Select and Key_Back, which game-pad buttons are rewritten to, give NoPlayerAction.
RemoteKeys::PlayerAction RemoteKeys::playerActionFor(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers & kChords)
        return NoPlayerAction;
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaPause:
    case Qt::Key_MediaTogglePlayPause:
        return TogglePlay;
    case Qt::Key_Left:
        return SeekBack;
    case Qt::Key_Right:
        return SeekForward;
    case Qt::Key_Up:
        return VolumeUp;
    case Qt::Key_Down:
        return VolumeDown;
    case Qt::Key_M:
        return ToggleMute;
    case Qt::Key_F:
        return ToggleFullScreen;
    case Qt::Key_Escape:
        return Leave;
    default:
        return NoPlayerAction;
    }
}

RemoteKeys::Action RemoteKeys::actionFor(const QKeyEvent& event) {
    return actionFor(event.key(), event.modifiers(), event.nativeVirtualKey());
}

int RemoteKeys::canonicalKeyFor(const QKeyEvent& event) {
    // A key Qt can name is left alone. This also ends the rewriting: the replacement carries
    // Key_Select or Key_Back, so it gets 0 here when it passes the filter itself.
    if (event.key() != 0 && event.key() != Qt::Key_unknown)
        return 0;
    // Key 0 with native code 0xC3 gives Activate and so Key_Select; with Shift held it gives None
    // and so 0.
    switch (actionFor(event)) {
    case Activate:
        return Qt::Key_Select;
    case Back:
        return Qt::Key_Back;
    default:
        return 0;
    }
}

void RemoteKeys::install() {
    static bool installed = false;
    // Without an application the flag stays false, so a later call can still install the filter.
    if (installed || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(instance());
    installed = true;
}

bool RemoteKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const int canonical = canonicalKeyFor(*key);
    if (canonical == 0)
        return false;
    QKeyEvent rewritten(key->type(), canonical, key->modifiers(), key->nativeScanCode(),
                        key->nativeVirtualKey(), key->nativeModifiers(), QString(),
                        key->isAutoRepeat(), key->count());
    // sendEvent() delivers before it returns, so the event may live on the stack. Returning true
    // then stops the original, which would otherwise arrive as a second key.
    QCoreApplication::sendEvent(watched, &rewritten);
    return true;
}

} // namespace tavelo
