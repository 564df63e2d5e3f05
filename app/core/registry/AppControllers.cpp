/*
 * Builds and owns the shared controllers, one per type. Each accessor goes through
 * controller<T>(), which returns the one already in owned_ or has the service locator create it,
 * stores it and sends its first event. The constructor calls three accessors to start those
 * controllers early. The order of owned_ is the order of creation, and the destructor walks it
 * backwards.
 */
#include "AppControllers.h"

#include "Logging.h"
#include "ServiceLocator.h"

namespace tavelo {

namespace {
AppControllers* currentRoot = nullptr;
} // namespace

AppControllers::AppControllers(QObject* parent)
    : QObject(parent) {
    // Only the first instance becomes the root; a further one leaves current() unchanged.
    if (!currentRoot)
        currentRoot = this;
    // Built at once, so the flags are usually in place before the first play button.
    featureFlagBloc();
    // The web players are fetched once per run, before the first play button is pressed.
    streamingServerBloc();
    // The history and folders load at once, so every page finds them in place.
    libraryBloc();
}

AppControllers::~AppControllers() {
    // All controllers are closed before the first is destroyed, so while one closes the others
    // still exist.
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it)
        it->second->close();
    // Popped one by one because a vector does not promise to destroy its elements newest first.
    while (!owned_.empty())
        owned_.pop_back();
    if (currentRoot == this)
        currentRoot = nullptr;
}

AppControllers* AppControllers::current() {
    return currentRoot;
}

template <typename T> T* AppControllers::controller(const std::function<void(T&)>& start) {
    if (T* existing = find<T>())
        return existing;
    if (!sl().isRegistered<T>()) {
        qCWarning(lcStartup).noquote()
            << "[AppControllers] No recipe for" << ServiceLocator::typeName(typeid(T));
        // Nothing is stored on this path, so a later call looks for the recipe again.
        return nullptr;
    }
    std::unique_ptr<T> made = sl().create<T>();
    T* controller = made.get();
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    // Stored before start runs, so a request for the same type made during the first event finds
    // this controller instead of building a second.
    owned_.emplace_back(typeid(T), std::move(made));
    if (start)
        start(*controller);
    return controller;
}

NetworkBloc* AppControllers::networkBloc() {
    return controller<NetworkBloc>();
}

FeatureFlagBloc* AppControllers::featureFlagBloc() {
    return controller<FeatureFlagBloc>([](FeatureFlagBloc& b) { b.add(FetchFeatureFlagsEvent{}); });
}

VersionBloc* AppControllers::versionBloc() {
    return controller<VersionBloc>([](VersionBloc& b) { b.add(CheckForUpdatesEvent{}); });
}

LibraryBloc* AppControllers::libraryBloc() {
    return controller<LibraryBloc>([](LibraryBloc& b) { b.add(LibraryLoadRequested{}); });
}

WatchlistBloc* AppControllers::watchlistBloc() {
    return controller<WatchlistBloc>();
}

HomeBloc* AppControllers::homeBloc() {
    return controller<HomeBloc>([](HomeBloc& b) { b.add(HomeLoadRequested{}); });
}

StreamingServerBloc* AppControllers::streamingServerBloc() {
    return controller<StreamingServerBloc>(
        [](StreamingServerBloc& b) { b.add(FetchStreamingServers{}); });
}

const FeatureFlagBloc* AppControllers::existingFeatureFlagBloc() const {
    return find<FeatureFlagBloc>();
}

bool AppControllers::isFeatureEnabled(const QString& key, bool defaultValue) {
    // Builds the flag controller if needed, unlike existingFeatureFlagBloc(); the default answers
    // when there is no recipe for it.
    const FeatureFlagBloc* flags = featureFlagBloc();
    return flags ? flags->isFeatureEnabled(key, defaultValue) : defaultValue;
}

} // namespace tavelo
