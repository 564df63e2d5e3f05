#pragma once

#include <QObject>

namespace tavelo {

// Lets a caller cancel requests it started: every request given this token fails with a
// cancelled ApiError (never answered from the cache). Once cancelled it stays cancelled.
class ApiCancelToken : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void cancel();
    bool isCancelled() const { return cancelled_; }

Q_SIGNALS:
    void cancelled();

private:
    bool cancelled_ = false;
};

} // namespace tavelo
