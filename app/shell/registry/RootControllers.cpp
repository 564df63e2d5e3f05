/*
 * Owns the application-wide controllers, at most one of each type, and offers them to the pages by
 * name through AppControllers. Every accessor goes through controller<T>(), which returns the
 * existing object or builds it from its recipe, stores it and sends its first event. The
 * constructor builds some at once and provides the rest as functions that build on first request.
 * The destructor undoes this in reverse.
 */
#include "registry/RootControllers.h"

#include "bloc/AppControllers.h"
#include "foundation/Logging.h"
#include "registry/ServiceLocator.h"

#include <QQmlEngine>

namespace {
Q_LOGGING_CATEGORY(lcRootControllers, "tavelo.startup.RootControllers")
} // namespace

namespace tavelo {

namespace {
// Must match the names provided in the constructor: the destructor clears exactly these, and a
// name left out would keep a function that captures a destroyed object.
const char* const kProvided[] = {"networkBloc", "featureFlagBloc", "streamingServerBloc",
                                 "homeBloc",    "libraryBloc",     "watchlistBloc",
                                 "searchBloc",  "settingsBloc",    "downloadsBloc"};
} // namespace

RootControllers::RootControllers(QObject* parent)
    : QObject(parent) {
    // Built at once: the flags, so they are usually in place before the first play button; the
    // web players, fetched once per run; the history and folders, so every page finds them; the
    // settings, so the first frame already wears the user's theme; the downloads, so transfers
    // left running by the last run go on. The rest on first use.
    AppControllers* shared = AppControllers::instance();
    settingsBloc();
    shared->setFeatureFlags(featureFlagBloc());
    streamingServerBloc();
    libraryBloc();
    // Followed for the whole run: the manager's updates become its events.
    downloadsBloc();
    // Each provider captures `this` and calls the accessor, so providing a name builds nothing by
    // itself.
    shared->provide(QStringLiteral("featureFlagBloc"), [this] { return featureFlagBloc(); });
    shared->provide(QStringLiteral("streamingServerBloc"),
                    [this] { return streamingServerBloc(); });
    shared->provide(QStringLiteral("libraryBloc"), [this] { return libraryBloc(); });
    shared->provide(QStringLiteral("networkBloc"), [this] { return networkBloc(); });
    shared->provide(QStringLiteral("homeBloc"), [this] { return homeBloc(); });
    shared->provide(QStringLiteral("watchlistBloc"), [this] { return watchlistBloc(); });
    shared->provide(QStringLiteral("searchBloc"), [this] { return searchBloc(); });
    shared->provide(QStringLiteral("settingsBloc"), [this] { return settingsBloc(); });
    shared->provide(QStringLiteral("downloadsBloc"), [this] { return downloadsBloc(); });
}

// The shared entries go first, so nobody can reach a controller that is closing. All controllers
// are then closed, newest first, before the first one is deleted, so none is destroyed while
// another is still open.
RootControllers::~RootControllers() {
    AppControllers* shared = AppControllers::instance();
    shared->setFeatureFlags(nullptr);
    for (const char* name : kProvided)
        shared->provide(QLatin1String(name), {});
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it)
        it->second->close();
    // Removing from the back fixes the order of deletion as newest first.
    while (!owned_.empty())
        owned_.pop_back();
}

template <typename T> T* RootControllers::controller(const std::function<void(T&)>& start) {
    if (T* existing = find<T>())
        return existing;
    // A missing recipe gives null and is not remembered, so callers must check and a later call
    // tries again.
    if (!sl().isRegistered<T>()) {
        qCWarning(lcRootControllers).noquote()
            << "No recipe for" << ServiceLocator::typeName(typeid(T));
        return nullptr;
    }
    std::unique_ptr<T> made = sl().create<T>();
    T* controller = made.get();
    // Keeps the QML garbage collector from deleting an object that owned_ already owns.
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    // Stored before `start` runs, so a lookup of the same type during the first event finds this
    // object instead of building a second one.
    owned_.emplace_back(typeid(T), std::move(made));
    if (start)
        start(*controller);
    return controller;
}

NetworkBloc* RootControllers::networkBloc() {
    return controller<NetworkBloc>();
}

FeatureFlagBloc* RootControllers::featureFlagBloc() {
    return controller<FeatureFlagBloc>([](FeatureFlagBloc& b) { b.add(FetchFeatureFlagsEvent{}); });
}

VersionBloc* RootControllers::versionBloc() {
    return controller<VersionBloc>([](VersionBloc& b) { b.add(CheckForUpdatesEvent{}); });
}

LibraryBloc* RootControllers::libraryBloc() {
    return controller<LibraryBloc>([](LibraryBloc& b) { b.add(LibraryLoadRequested{}); });
}

SettingsBloc* RootControllers::settingsBloc() {
    return controller<SettingsBloc>([](SettingsBloc& b) { b.add(LoadSettings{}); });
}

DownloadsBloc* RootControllers::downloadsBloc() {
    return controller<DownloadsBloc>([](DownloadsBloc& b) {
        b.restoreUnfinished();
        b.add(DownloadsLoadRequested{});
    });
}

WatchlistBloc* RootControllers::watchlistBloc() {
    // With no start event it stays in its initial state until a load or toggle arrives.
    return controller<WatchlistBloc>();
}

SearchBloc* RootControllers::searchBloc() {
    return controller<SearchBloc>();
}

HomeBloc* RootControllers::homeBloc() {
    return controller<HomeBloc>([](HomeBloc& b) { b.add(HomeLoadRequested{}); });
}

StreamingServerBloc* RootControllers::streamingServerBloc() {
    return controller<StreamingServerBloc>(
        [](StreamingServerBloc& b) { b.add(FetchStreamingServers{}); });
}

bool RootControllers::isFeatureEnabled(const QString& key, bool defaultValue) {
    // May build the flag bloc on this call; without a recipe the caller's default is the answer.
    const FeatureFlagBloc* flags = featureFlagBloc();
    return flags ? flags->isFeatureEnabled(key, defaultValue) : defaultValue;
}

} // namespace tavelo
