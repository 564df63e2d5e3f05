/*
 * Looks controllers up by name through stored provider functions, so each read runs the provider
 * again and nothing is cached here. instance() and the QML create() hand out the same object, and
 * the named getters all end in get().
 */
#include "bloc/AppControllers.h"

#include "services/FeatureFlags.h"

namespace tavelo {

AppControllers::AppControllers(QObject* parent)
    : QObject(parent) {}

AppControllers* AppControllers::instance() {
    static AppControllers* single = new AppControllers(); // lives for the process
    return single;
}

AppControllers* AppControllers::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

void AppControllers::provide(const QString& name, Provider provider) {
    if (provider)
        providers_[name] = std::move(provider);
    else
        providers_.erase(name);
    // Emitted once the map has changed, so a binding that reads again at once meets the new entry.
    Q_EMIT providersChanged();
}

QObject* AppControllers::get(const QString& name) const {
    const auto it = providers_.find(name);
    QObject* object = it != providers_.end() ? it->second() : nullptr;
    if (object)
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

void AppControllers::setFeatureFlags(const FeatureFlags* flags) {
    flags_ = flags;
}

bool AppControllers::isFeatureEnabled(const QString& key, bool defaultValue) const {
    return flags_ ? flags_->isFeatureEnabled(key, defaultValue) : defaultValue;
}

} // namespace tavelo
