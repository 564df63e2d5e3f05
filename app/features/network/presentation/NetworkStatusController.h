#pragma once

#include "network/presentation/NetworkBloc.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

// What the connectivity pill shows and where: "No internet connection" while offline, "Back
// online" for three seconds after the connection returns, never on the player, downloads and
// settings pages, and higher on the section pages so it clears the section bar.
class NetworkStatusController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tavelo::NetworkBloc* networkBloc READ networkBloc WRITE setNetworkBloc NOTIFY
                   networkBlocChanged)
    // The router's current location; its path decides where the pill may show.
    Q_PROPERTY(QString location READ path WRITE setLocation NOTIFY pathChanged)
    Q_PROPERTY(QString path READ path NOTIFY pathChanged)
    Q_PROPERTY(bool offline READ isOffline NOTIFY changed)
    Q_PROPERTY(bool showBackOnline READ showBackOnline NOTIFY changed)
    Q_PROPERTY(bool pillVisible READ isPillVisible NOTIFY changed)
    Q_PROPERTY(bool sectionRoute READ isSectionRoute NOTIFY pathChanged)
    // Distance of the pill's bottom edge above the page's bottom edge while it is shown.
    Q_PROPERTY(int bottomOffset READ bottomOffset NOTIFY pathChanged)
public:
    static constexpr int kBackOnlineMs = 3000;
    static constexpr int kSectionOffset = 96;
    static constexpr int kPageOffset = 24;

    explicit NetworkStatusController(QObject* parent = nullptr);

    NetworkBloc* networkBloc() const { return bloc_; }
    void setNetworkBloc(NetworkBloc* bloc);
    QString path() const { return path_; }
    // Takes the path of `location` (no query or fragment); "/" when it cannot be read.
    void setLocation(const QString& location);

    bool isOffline() const { return bloc_ && bloc_->isOffline(); }
    bool showBackOnline() const { return showBackOnline_; }
    bool isPillVisible() const { return (isOffline() || showBackOnline_) && !isHiddenRoute(path_); }
    bool isSectionRoute() const { return isSectionRoute(path_); }
    int bottomOffset() const { return isSectionRoute() ? kSectionOffset : kPageOffset; }
    // The running "Back online" period (tests look at it).
    const QTimer& backOnlineTimer() const { return timer_; }

    // Player, downloads and settings pages (any case, anywhere in the path).
    static bool isHiddenRoute(const QString& path);
    // The section pages with the section bar: "/", "/home", "/search…", "/watchlist…", "/library…".
    static bool isSectionRoute(const QString& path);

public Q_SLOTS:
    // End of the "Back online" period.
    void hideBackOnline();

Q_SIGNALS:
    void networkBlocChanged();
    void pathChanged();
    void changed();

private:
    void onState();

    QPointer<NetworkBloc> bloc_;
    QString path_ = QStringLiteral("/");
    bool wasOffline_ = false;
    bool showBackOnline_ = false;
    QTimer timer_;
};

} // namespace tavelo
