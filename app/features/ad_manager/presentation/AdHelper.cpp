/*
 * Decides whether an advertising page opens before the caller goes on, using functions the app
 * supplies through setSources(). The awaitable show() does the checks and passes the links to
 * LinuxAdViewer; the QML overload runs it and turns its result into a callback argument.
 */
#include "ad_manager/presentation/AdHelper.h"

#include "ad_manager/presentation/LinuxAdViewer.h"
#include "foundation/Logging.h"

#include <QQuickWindow>

namespace {
Q_LOGGING_CATEGORY(lcAdHelper, "tavelo.services.AdHelper")
} // namespace

namespace tavelo {

namespace {
AdHelper::Sources& sourcesSlot() {
    static AdHelper::Sources sources;
    return sources;
}

bool onScreen(const QQuickItem* item) {
    return item && item->window() && item->isVisible();
}
} // namespace

void AdHelper::setSources(Sources sources) {
    sourcesSlot() = std::move(sources);
}

AdHelper::Sources AdHelper::sources() {
    return sourcesSlot();
}

AdHelper* AdHelper::instance() {
    static AdHelper* single = new AdHelper(); // lives for the process
    return single;
}

AdHelper* AdHelper::create(QQmlEngine*, QJSEngine*) {
    // Without this the QML engine could take ownership of the singleton and delete it, although
    // C++ code shares the same object.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QCoro::Task<std::optional<bool>> AdHelper::show(QPointer<QQuickItem> context) {
    // Tested before the flag, so an item that is off screen gives no result even when ads are off.
    if (!onScreen(context))
        co_return std::nullopt;
    const Sources& sources = sourcesSlot();
    if (!sources.adsEnabled || !sources.adsEnabled())
        co_return true;
    // A named value: g++ 12 destroys a temporary made by ?: inside a co_await expression twice.
    QStringList urls;
    if (sources.activeAdUrls)
        urls = sources.activeAdUrls();
    co_return co_await LinuxAdViewer::show(std::move(urls), sources.open);
}

void AdHelper::show(QQuickItem* context, const QJSValue& then) {
    // The callback belongs to the page's engine; it is only called while that engine exists.
    const QPointer<QJSEngine> engine = qjsEngine(context);
    // The item, callback and engine are parameters rather than captures: parameters are kept in
    // the coroutine frame, while the lambda object and its captures are gone once this statement
    // ends, possibly before the coroutine resumes.
    [](QPointer<QQuickItem> item, QJSValue callback, QPointer<QJSEngine> engine) -> QCoro::Task<> {
        // Stays null both when show() gives no result and when it throws.
        QJSValue result(QJSValue::NullValue);
        try {
            const std::optional<bool> shown = co_await AdHelper::show(item);
            if (shown)
                result = QJSValue(*shown);
        } catch (const std::exception& e) {
            qCWarning(lcAdHelper) << "Opening the advertising page failed:" << e.what();
        }
        if (engine && callback.isCallable())
            callback.call({result});
    }(context, then, engine);
}

} // namespace tavelo
