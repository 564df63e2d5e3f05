#pragma once

#include <QObject>

namespace tavelo::test {

// A fake's pause: a coroutine awaits opened() (a public signal, so QCoro can take it), the test
// calls open() when the fake should answer.
class TestGate : public QObject {
    Q_OBJECT
public:
    void open() { Q_EMIT opened(); }

Q_SIGNALS:
    void opened();
};

} // namespace tavelo::test
