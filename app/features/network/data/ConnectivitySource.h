#pragma once

#include <QNetworkInformation>
#include <QObject>

namespace tavelo {

// Where connectivity changes come from: the system (SystemConnectivitySource) or a test's fake.
// Only changes are reported; nothing is sent for the state at subscription time.
class ConnectivitySource : public QObject {
    Q_OBJECT
public:
    using Reachability = QNetworkInformation::Reachability;

    explicit ConnectivitySource(QObject* parent = nullptr)
        : QObject(parent) {}
    ~ConnectivitySource() override;

    // The last known reachability; Unknown when the source cannot tell.
    virtual Reachability current() const = 0;

    // No usable connection at all. A network without internet access (Local, Site) still counts
    // as a connection, and Unknown never raises an alarm.
    static bool isOffline(Reachability reachability) {
        return reachability == Reachability::Disconnected;
    }

Q_SIGNALS:
    void reachabilityChanged(QNetworkInformation::Reachability reachability);
};

} // namespace tavelo
