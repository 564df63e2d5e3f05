/*
 * Relays Qt's reachability changes through the base class's signal and answers current() from the
 * same QNetworkInformation object, which both reach through information().
 */
#include "network/data/SystemConnectivitySource.h"

#include "foundation/Logging.h"

namespace {
Q_LOGGING_CATEGORY(lcNetworkBloc, "tavelo.services.NetworkBloc")
} // namespace

namespace tavelo {

SystemConnectivitySource::SystemConnectivitySource(QObject* parent)
    : ConnectivitySource(parent) {
    // Signal to signal, with no slot between. Without a backend there is nothing to connect, so
    // the object exists but stays silent.
    if (QNetworkInformation* info = information())
        connect(info, &QNetworkInformation::reachabilityChanged, this,
                &ConnectivitySource::reachabilityChanged);
}

ConnectivitySource::Reachability SystemConnectivitySource::current() const {
    const QNetworkInformation* info = information();
    return info ? info->reachability() : Reachability::Unknown;
}

QNetworkInformation* SystemConnectivitySource::information() {
    // A static's initialiser runs once, so a failed load is neither tried nor logged again.
    static const bool loaded = [] {
        const bool ok =
            QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
        if (!ok)
            qCInfo(lcNetworkBloc) << "No connectivity backend is available; "
                                     "connectivity changes will not be shown";
        return ok;
    }();
    return loaded ? QNetworkInformation::instance() : nullptr;
}

} // namespace tavelo
