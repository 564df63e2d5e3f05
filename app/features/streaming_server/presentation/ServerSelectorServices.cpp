#include "ServerSelectorServices.h"

#include "AdHelper.h"
#include "AnalyticsRepository.h"
#include "AppControllers.h"
#include "HapticFeedback.h"
#include "LibraryBloc.h"
#include "Logging.h"
#include "Router.h"
#include "ServiceLocator.h"

namespace tavelo {

namespace {
void sendPlayStartEvent(const AnalyticsDetails& details) {
    if (!sl().isRegistered<AnalyticsRepository>())
        return;
    // Not awaited: analytics never holds up playback.
    [[maybe_unused]] auto task =
        sl().get<AnalyticsRepository>().sendEvent(AnalyticsEvent::playStart, details);
}

void recordWithLibrary(const MediaListModel& entry) {
    AppControllers* root = AppControllers::current();
    LibraryBloc* library = root ? root->libraryBloc() : nullptr;
    if (!library) {
        qCWarning(lcLibrary) << "[ServerSelectorHelper] No library to record" << entry.id();
        return;
    }
    library->add(LibraryProgressUpdated{entry});
}
} // namespace

ServerSelectorServices ServerSelectorServices::defaults() {
    ServerSelectorServices services;
    services.sendPlayStart = &sendPlayStartEvent;
    services.haptic = &HapticFeedback::lightImpact;
    services.showAd = [](QPointer<QQuickItem> context) { return AdHelper::show(context); };
    services.recordToHistory = &recordWithLibrary;
    services.navigate = [](const QString& path, const QVariant& payload) {
        return Router::instance()->push(path, payload);
    };
    services.now = [] { return QDateTime::currentDateTime(); };
    return services;
}

} // namespace tavelo
