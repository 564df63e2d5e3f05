#pragma once

#include "focus/RemoteKeys.h"

#include <QObject>
#include <QQmlEngine>

namespace tavelo {

// Attached remote-control handlers for any focusable item:
//     Rectangle { activeFocusOnTab: true; Dpad.onActivated: open() }
// The focus root calls the nearest handler above the focused item when the focused item itself
// did not take the key (an item that declares none lets the action travel further up).
class Dpad : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Dpad is only available as an attached property")
    QML_ATTACHED(Dpad)
public:
    explicit Dpad(QObject* parent = nullptr)
        : QObject(parent) {}
    static Dpad* qmlAttachedProperties(QObject* object) { return new Dpad(object); }

    // The handlers already attached to `object` (none is created).
    static Dpad* existing(QObject* object);
    // Whether a handler for `action` is declared; when so, trigger() runs it.
    bool handles(RemoteKeys::Action action) const;
    void trigger(RemoteKeys::Action action);

Q_SIGNALS:
    void activated();
    void backPressed();
    void contextMenuRequested();
};

} // namespace tavelo
