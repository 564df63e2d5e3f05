#pragma once

#include "bloc/BlocBase.h"

#include <utility>

namespace tavelo {

// A state holder driven by methods. `State` is an immutable value type; emitting replaces the
// current state and notifies listeners. Emissions after close() are dropped.
template <typename State> class Cubit : public BlocBase {
public:
    using StateType = State;

    const State& state() const { return state_; }

protected:
    explicit Cubit(State initial, QObject* parent = nullptr)
        : BlocBase(parent)
        , state_(std::move(initial)) {}

    void emitState(State next) {
        if (isClosed())
            return;
        state_ = std::move(next);
        onStateReplaced();
        Q_EMIT stateChanged();
    }

private:
    State state_;
};

} // namespace tavelo
