#pragma once

#include "version_manager/data/VersionManagerService.h"
#include "version_manager/presentation/VersionBloc.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace tavelo {

// The update wrapper's own update check: its own VersionBloc over its own VersionManagerService
// and ApiClient, so exactly one check runs per start, and the action behind "Update Now".
class AppUpdateController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tavelo::VersionBloc* versionBloc READ versionBloc NOTIFY versionBlocChanged)
public:
    explicit AppUpdateController(QObject* parent = nullptr);
    ~AppUpdateController() override;

    VersionBloc* versionBloc() const { return bloc_.get(); }

    // Builds the controller on first use and sends it CheckForUpdatesEvent; a later call checks
    // again. Where no client can be built (no configuration yet) nothing happens, as for a failed
    // check.
    Q_INVOKABLE void check();
    // Opens the product's web page with the system's default handler.
    Q_INVOKABLE bool openUpdatePage();

Q_SIGNALS:
    void versionBlocChanged();

private:
    std::unique_ptr<VersionManagerService> service_;
    std::unique_ptr<VersionBloc> bloc_;
};

} // namespace tavelo
