#pragma once

#include "bloc/Cubit.h"

#include <QPointer>
#include <qcoro/qcorotask.h>

namespace tavelo {

// A state holder driven by events. `add` starts the handler coroutine at once and does not wait
// for it: handlers are not serialised, so a second event is handled while the first one awaits,
// and whichever emits last wins. A handler that awaits must check `alive` afterwards, since its
// controller may have been closed or destroyed meanwhile (QCoro does not guard `this`).
template <typename State, typename Event> class Bloc : public Cubit<State> {
public:
    using EventType = Event;

    void add(Event event) {
        if (this->isClosed())
            return;
        // The task runs detached; QCoro frees its frame when the coroutine finishes.
        [[maybe_unused]] auto task = handle(std::move(event));
    }

protected:
    explicit Bloc(State initial, QObject* parent = nullptr)
        : Cubit<State>(std::move(initial), parent) {}

    virtual QCoro::Task<> handle(Event event) = 0;

    // A guard to take before the first co_await of a handler: true while the controller exists
    // and is open.
    class Alive {
    public:
        explicit Alive(BlocBase* bloc)
            : bloc_(bloc) {}
        explicit operator bool() const { return bloc_ && !bloc_->isClosed(); }

    private:
        QPointer<BlocBase> bloc_;
    };
    Alive alive() { return Alive(this); }
};

} // namespace tavelo
