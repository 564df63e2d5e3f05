/*
 * Finds the remote-control handlers attached to an item and runs them by emitting the signal for
 * an action. A declared handler is a connection to that signal, so handles() asks for connections;
 * only Activate, Back and ContextMenu have one.
 */
#include "focus/Dpad.h"

namespace tavelo {

Dpad* Dpad::existing(QObject* object) {
    // False keeps the look-up from attaching an object to each item asked.
    return object ? qobject_cast<Dpad*>(qmlAttachedPropertiesObject<Dpad>(object, false)) : nullptr;
}

bool Dpad::handles(RemoteKeys::Action action) const {
    switch (action) {
    case RemoteKeys::Activate:
        return isSignalConnected(QMetaMethod::fromSignal(&Dpad::activated));
    case RemoteKeys::Back:
        return isSignalConnected(QMetaMethod::fromSignal(&Dpad::backPressed));
    case RemoteKeys::ContextMenu:
        return isSignalConnected(QMetaMethod::fromSignal(&Dpad::contextMenuRequested));
    default:
        return false;
    }
}

void Dpad::trigger(RemoteKeys::Action action) {
    switch (action) {
    case RemoteKeys::Activate:
        Q_EMIT activated();
        break;
    case RemoteKeys::Back:
        Q_EMIT backPressed();
        break;
    case RemoteKeys::ContextMenu:
        Q_EMIT contextMenuRequested();
        break;
    default:
        break;
    }
}

} // namespace tavelo
