#pragma once

#include <QObject>

namespace tavelo {

// The untyped part of every state holder, so QML and tests can follow any controller the same way:
// `stateChanged` fires once per emitted state; after `close()` nothing is emitted any more.
class BlocBase : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool closed READ isClosed NOTIFY closedChanged)
public:
    explicit BlocBase(QObject* parent = nullptr)
        : QObject(parent) {}

    bool isClosed() const { return closed_; }
    // Stops the controller: later events and emissions are ignored. Owners call it on disposal.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void stateChanged();
    void closedChanged();

protected:
    virtual void onClose() {}
    // Runs after a new state is stored and before anyone hears of it. QML bindings hear a signal
    // before ordinary connections do, so values derived from the state are rebuilt here, never
    // in a slot connected to `stateChanged`.
    virtual void onStateReplaced() {}

private:
    bool closed_ = false;
};

} // namespace tavelo
