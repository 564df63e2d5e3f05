/*
 * Turns reachability changes into offline-flag states: the source's signal reaches
 * onReachability(), which drops repeats and adds an event, and handle() emits the state for it.
 */
#include "network/presentation/NetworkBloc.h"

#include "network/data/SystemConnectivitySource.h"

namespace tavelo {

NetworkBloc::NetworkBloc(QObject* parent)
    : NetworkBloc(std::make_unique<SystemConnectivitySource>(), parent) {}

// source_ is declared before last_, so it is already set when last_ reads the starting value from
// it.
NetworkBloc::NetworkBloc(std::unique_ptr<ConnectivitySource> source, QObject* parent)
    : Bloc(NetworkInitial{}, parent)
    , source_(std::move(source))
    , last_(source_->current()) {
    connect(source_.get(), &ConnectivitySource::reachabilityChanged, this,
            &NetworkBloc::onReachability);
}

NetworkBloc::~NetworkBloc() = default;

void NetworkBloc::onReachability(ConnectivitySource::Reachability reachability) {
    // Compares the full reachability, not the flag: a change from Local to Online still adds an
    // event, again with isOffline false.
    if (reachability == last_)
        return;
    last_ = reachability;
    add(NetworkChanged{ConnectivitySource::isOffline(reachability)});
}

QCoro::Task<> NetworkBloc::handle(NetworkChanged event) {
    emitState(NetworkStatusUpdated{event.isOffline});
    co_return;
}

void NetworkBloc::onClose() {
    source_->disconnect(this);
}

} // namespace tavelo
