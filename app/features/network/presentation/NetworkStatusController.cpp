/*
 * Works out what the connectivity pill shows from the bloc's offline flag and the router's path. A
 * new bloc state runs onState(), which compares the flag with wasOffline_ and starts or cancels
 * the timed "Back online" notice. The timer's end comes back through hideBackOnline().
 */
#include "network/presentation/NetworkStatusController.h"

#include <QUrl>

namespace tavelo {

NetworkStatusController::NetworkStatusController(QObject* parent)
    : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setInterval(kBackOnlineMs);
    // The timer dies with the controller, so its end never reaches a view that is gone.
    connect(&timer_, &QTimer::timeout, this, &NetworkStatusController::hideBackOnline);
}

void NetworkStatusController::setNetworkBloc(NetworkBloc* bloc) {
    if (bloc_ == bloc)
        return;
    // Otherwise the old bloc's states would keep running onState() after the swap.
    if (bloc_)
        bloc_->disconnect(this);
    bloc_ = bloc;
    // Only later states count: a device that starts offline shows nothing until it changes.
    wasOffline_ = isOffline();
    if (bloc_) {
        connect(bloc_, &BlocBase::stateChanged, this, &NetworkStatusController::onState);
        // The QPointer is already null when destroyed is emitted, so views that read again now see
        // offline as false.
        connect(bloc_, &QObject::destroyed, this, &NetworkStatusController::changed);
    }
    Q_EMIT networkBlocChanged();
    Q_EMIT changed();
}

void NetworkStatusController::setLocation(const QString& location) {
    QString next = QUrl(location).path();
    // "/search?q=a" gives "/search", while "?q=a" has no path and becomes "/".
    if (next.isEmpty())
        next = QStringLiteral("/");
    if (next == path_)
        return;
    path_ = next;
    Q_EMIT pathChanged();
    // pillVisible depends on the path too, but notifies through changed().
    Q_EMIT changed();
}

void NetworkStatusController::onState() {
    const bool offline = isOffline();
    if (wasOffline_ && !offline) {
        showBackOnline_ = true;
        timer_.start(); // restarts a running period
        wasOffline_ = false;
        Q_EMIT changed();
        return;
    }
    // A new drop ends the notice early. An online state that follows another online one leaves a
    // running notice alone.
    if (offline) {
        timer_.stop();
        showBackOnline_ = false;
    }
    wasOffline_ = offline;
    Q_EMIT changed();
}

void NetworkStatusController::hideBackOnline() {
    timer_.stop();
    if (!showBackOnline_)
        return;
    showBackOnline_ = false;
    Q_EMIT changed();
}

bool NetworkStatusController::isHiddenRoute(const QString& path) {
    const QString p = path.toLower();
    // "/player" does not match inside "/moviebox-player", where a hyphen stands before the word,
    // so both are listed.
    return p.contains(QLatin1String("/player")) || p.contains(QLatin1String("/moviebox-player")) ||
           p.contains(QLatin1String("/downloads")) || p.contains(QLatin1String("/settings"));
}

bool NetworkStatusController::isSectionRoute(const QString& path) {
    const QString p = path.toLower();
    // "/" is compared whole, because as a prefix it would match every absolute path.
    return p == QLatin1String("/") || p == QLatin1String("/home") ||
           p.startsWith(QLatin1String("/search")) || p.startsWith(QLatin1String("/watchlist")) ||
           p.startsWith(QLatin1String("/library"));
}

} // namespace tavelo
