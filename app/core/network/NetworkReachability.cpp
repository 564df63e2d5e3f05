#include "network/NetworkReachability.h"

#include <QCoreApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcNetworkReachability, "tavelo.network.NetworkReachability")

namespace tavelo {

NetworkReachability* NetworkReachability::instance() {
    static QPointer<NetworkReachability> shared;
    if (!shared && QCoreApplication::instance())
        shared = new NetworkReachability(QCoreApplication::instance()); // the application owns it
    return shared;
}

NetworkReachability* NetworkReachability::create(QQmlEngine*, QJSEngine*) {
    NetworkReachability* shared = instance();
    QJSEngine::setObjectOwnership(shared, QJSEngine::CppOwnership);
    return shared;
}

NetworkReachability::NetworkReachability(QObject* parent)
    : QObject(parent) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &NetworkReachability::probe);
    connect(&socket_, &QTcpSocket::connected, this, [this] {
        socket_.abort();
        qCInfo(lcNetworkReachability) << "The backend can be reached again";
        probeFoundHost_ = true;
        setReachable(true);
    });
    connect(&socket_, &QTcpSocket::errorOccurred, this, [this] {
        socket_.abort();
        updateProbe();
    });
}

// Loading the system's network information costs a plugin and a bus connection: it is asked for
// only once a page waits for the network, never on the way to the first page.
void NetworkReachability::listenToSystem() {
    if (systemAsked_)
        return;
    systemAsked_ = true;
    // Without a backend (none installed, or no network manager running) the probe alone decides.
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability))
        information_ = QNetworkInformation::instance();
    if (information_) {
        connect(information_, &QNetworkInformation::reachabilityChanged, this,
                [this](QNetworkInformation::Reachability now) {
                    if (now == QNetworkInformation::Reachability::Online && !reachable_ &&
                        watchers_ > 0)
                        probe();
                });
    }
}

void NetworkReachability::noteUnreachable(const QString& host, quint16 port) {
    host_ = host;
    port_ = port;
    // Found again but still failing: the host answers connections but not requests; wait longer.
    if (probeFoundHost_)
        probeMs_ = std::min(probeMs_ * 2, kLongestProbeMs);
    probeFoundHost_ = false;
    setReachable(false);
}

void NetworkReachability::noteAnswer() {
    probeMs_ = kFirstProbeMs;
    probeFoundHost_ = false;
    setReachable(true);
}

void NetworkReachability::watch() {
    listenToSystem();
    ++watchers_;
    updateProbe();
}

void NetworkReachability::unwatch() {
    watchers_ = std::max(0, watchers_ - 1);
    updateProbe();
}

void NetworkReachability::setReachable(bool reachable) {
    if (reachable_ == reachable) {
        updateProbe();
        return;
    }
    reachable_ = reachable;
    updateProbe();
    Q_EMIT reachableChanged();
}

void NetworkReachability::updateProbe() {
    const bool wanted = !reachable_ && watchers_ > 0 && !host_.isEmpty();
    if (!wanted) {
        timer_.stop();
        socket_.abort();
    } else if (!timer_.isActive() && socket_.state() == QAbstractSocket::UnconnectedState) {
        timer_.start(probeMs_);
    }
}

void NetworkReachability::probe() {
    timer_.stop();
    if (reachable_ || host_.isEmpty() || socket_.state() != QAbstractSocket::UnconnectedState)
        return;
    socket_.connectToHost(host_, port_);
}

} // namespace tavelo
