#pragma once

#include <QNetworkInformation>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTcpSocket>
#include <QTimer>

namespace tavelo {

// Whether the backends could be reached the last time the app talked to them. A transfer that
// found no way to a host (connection refused, host not found, no connection in time) marks the
// network down; any HTTP answer marks it up again. While it is down and some page waits for it,
// a cheap probe (a bare TCP connection to the host that failed, no request) runs every few
// seconds, and sooner when the system's network information reports that it is online again.
// Error views reload their page when `reachable` comes back:
//     QML:  NetworkReachability.reachable; NetworkReachability.watch(); ...unwatch()
class NetworkReachability : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool reachable READ reachable NOTIFY reachableChanged)

public:
    // The application's one instance (parented to the application); null without one.
    static NetworkReachability* instance();
    static NetworkReachability* create(QQmlEngine* qml, QJSEngine* js);

    bool reachable() const { return reachable_; }

    // What a transfer found: no way to `host`:`port`, or an answer.
    void noteUnreachable(const QString& host, quint16 port);
    void noteAnswer();

    // A page shows an error that the network's return may mend; the probe runs while one waits.
    Q_INVOKABLE void watch();
    Q_INVOKABLE void unwatch();

    // Probe interval bounds, in milliseconds; a probe that reaches the host while the next load
    // fails again doubles the wait, up to the longest.
    static constexpr int kFirstProbeMs = 2000;
    static constexpr int kLongestProbeMs = 60000;

Q_SIGNALS:
    void reachableChanged();

private:
    explicit NetworkReachability(QObject* parent);
    void listenToSystem();
    void setReachable(bool reachable);
    void updateProbe();
    void probe();

    bool reachable_ = true;
    QString host_;
    quint16 port_ = 0;
    int watchers_ = 0;
    int probeMs_ = kFirstProbeMs;
    bool probeFoundHost_ = false;
    QTimer timer_;
    QTcpSocket socket_;
    QNetworkInformation* information_ = nullptr;
    bool systemAsked_ = false;
};

} // namespace tavelo
