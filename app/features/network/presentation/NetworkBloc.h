#pragma once

#include "bloc/Bloc.h"
#include "network/data/ConnectivitySource.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <variant>

namespace tavelo {

struct NetworkInitial {
    bool isOffline = false;
};
struct NetworkStatusUpdated {
    bool isOffline = false;
};
using NetworkState = std::variant<NetworkInitial, NetworkStatusUpdated>;

struct NetworkChanged {
    bool isOffline = false;
};

// The device's connectivity as an offline flag. Follows the source's changes from construction
// on (the state at that moment is not reported, so the app starts as online); closing it stops
// following them.
class NetworkBloc : public Bloc<NetworkState, NetworkChanged> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The root view owns the connectivity controller")
    Q_PROPERTY(bool isOffline READ isOffline NOTIFY stateChanged)
public:
    // Follows the system's connectivity.
    explicit NetworkBloc(QObject* parent = nullptr);
    explicit NetworkBloc(std::unique_ptr<ConnectivitySource> source, QObject* parent = nullptr);
    ~NetworkBloc() override;

    bool isOffline() const {
        return std::visit([](const auto& s) { return s.isOffline; }, state());
    }

protected:
    QCoro::Task<> handle(NetworkChanged event) override;
    void onClose() override;

private:
    void onReachability(ConnectivitySource::Reachability reachability);

    std::unique_ptr<ConnectivitySource> source_;
    ConnectivitySource::Reachability last_;
};

} // namespace tavelo
