#pragma once

#include "network/data/ConnectivitySource.h"

namespace tavelo {

// The system's connectivity through QNetworkInformation, loaded by its reachability feature so it
// works without NetworkManager. Where no backend loads, it stays Unknown and reports nothing.
class SystemConnectivitySource : public ConnectivitySource {
    Q_OBJECT
public:
    explicit SystemConnectivitySource(QObject* parent = nullptr);

    Reachability current() const override;

private:
    // Loads the backend once per process; null when none is available.
    static QNetworkInformation* information();
};

} // namespace tavelo
