/*
 * Creates the version service and its bloc on the first check and reuses both for later ones. QML
 * watches the outcome through the bloc, and the update action opens the product page in the
 * system's handler.
 */
#include "version_manager/presentation/AppUpdateController.h"

#include "foundation/Logging.h"
#include "network/ApiClient.h"
#include "sharing/AppShareService.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
Q_LOGGING_CATEGORY(lcAppUpdateWrapper, "tavelo.services.AppUpdateWrapper")
Q_LOGGING_CATEGORY(lcVersionManager, "tavelo.services.VersionManager")
} // namespace

namespace tavelo {

AppUpdateController::AppUpdateController(QObject* parent)
    : QObject(parent) {}

// The bloc is closed first; the members then go in reverse order, so the bloc is destroyed before
// the service it refers to.
AppUpdateController::~AppUpdateController() {
    if (bloc_)
        bloc_->close();
}

void AppUpdateController::check() {
    if (!bloc_) {
        try {
            service_ = std::make_unique<VersionManagerService>(std::make_unique<ApiClient>());
        } catch (const std::exception& e) {
            // `bloc_` is still null here, so the next check() tries to build the client again.
            qCWarning(lcVersionManager).noquote() << "Error checking version:" << e.what();
            return;
        }
        bloc_ = std::make_unique<VersionBloc>(*service_);
        QQmlEngine::setObjectOwnership(bloc_.get(), QQmlEngine::CppOwnership);
        // Announced before the event is added, so QML can bind to the bloc before the check is
        // requested.
        Q_EMIT versionBlocChanged();
    }
    bloc_->add(CheckForUpdatesEvent{});
}

bool AppUpdateController::openUpdatePage() {
    const QUrl url(AppShareService::productWebUrl());
    const bool opened = QDesktopServices::openUrl(url);
    if (!opened)
        qCWarning(lcAppUpdateWrapper) << "Could not open" << url.toString();
    return opened;
}

} // namespace tavelo
