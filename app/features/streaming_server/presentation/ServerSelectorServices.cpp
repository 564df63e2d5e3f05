/*
 * Fills the services with entries that work without any set-up: navigation goes to the process
 * router, while reporting and history entries do nothing. `storedEntry` is not assigned and stays
 * an empty function.
 */
#include "streaming_server/presentation/ServerSelectorServices.h"

#include "platform/HapticFeedback.h"
#include "router/Router.h"

namespace tavelo {

ServerSelectorServices ServerSelectorServices::defaults() {
    ServerSelectorServices services;
    services.sendPlayStart = [](const AnalyticsDetails&) {};
    services.haptic = &HapticFeedback::lightImpact;
    // Completes without suspending and answers true, so awaiting the gate adds no delay.
    services.showAd = [](QPointer<QQuickItem>) -> QCoro::Task<std::optional<bool>> {
        co_return true;
    };
    services.recordToHistory = [](const MediaListModel&) {};
    services.navigate = [](const QString& path, const QVariant& payload) {
        return Router::instance()->push(path, payload);
    };
    services.canOpen = [](const QString& route) { return Router::instance()->hasPage(route); };
    services.now = [] { return QDateTime::currentDateTime(); };
    return services;
}

} // namespace tavelo
