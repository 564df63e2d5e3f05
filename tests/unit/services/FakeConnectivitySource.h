#pragma once

#include "network/data/ConnectivitySource.h"

namespace tavelo::test {

// A connectivity source the test drives: set() reports a change like the system would.
class FakeConnectivitySource : public ConnectivitySource {
    Q_OBJECT
public:
    explicit FakeConnectivitySource(Reachability initial = Reachability::Online)
        : current_(initial) {}

    Reachability current() const override { return current_; }
    void set(Reachability next) {
        current_ = next;
        Q_EMIT reachabilityChanged(next);
    }

private:
    Reachability current_;
};

} // namespace tavelo::test
