#include "network/data/SystemConnectivitySource.h"

#include "foundation/Logging.h"

namespace tavelo {

SystemConnectivitySource::SystemConnectivitySource(QObject* parent)
    : ConnectivitySource(parent) {
    if (QNetworkInformation* info = information())
        connect(info, &QNetworkInformation::reachabilityChanged, this,
                &ConnectivitySource::reachabilityChanged);
}

ConnectivitySource::Reachability SystemConnectivitySource::current() const {
    const QNetworkInformation* info = information();
    return info ? info->reachability() : Reachability::Unknown;
}

QNetworkInformation* SystemConnectivitySource::information() {
    static const bool loaded = [] {
        const bool ok =
            QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
        if (!ok)
            qCInfo(lcServices) << "[NetworkBloc] No connectivity backend is available; "
                                  "connectivity changes will not be shown";
        return ok;
    }();
    return loaded ? QNetworkInformation::instance() : nullptr;
}

} // namespace tavelo
