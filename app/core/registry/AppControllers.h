#pragma once

#include "FeatureFlagBloc.h"
#include "HomeBloc.h"
#include "LibraryBloc.h"
#include "NetworkBloc.h"
#include "StreamingServerBloc.h"
#include "VersionBloc.h"
#include "WatchlistBloc.h"

#include <QObject>
#include <QQmlEngine>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace tavelo {

// The application-wide controllers the root view provides to every page. The QML engine creates
// the one instance with the root view (the first page frame that reads it) and destroys it with
// the engine; it owns each controller it made and closes them, newest first, when it goes.
// Controllers come from the registry's factories; some are built at once, the rest on first use,
// each receiving its initial event right after construction.
//
//     QML:  AppControllers.featureFlagBloc.isFeatureEnabled("media_download")
//     C++:  AppControllers::current()->networkBloc()
class AppControllers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(tavelo::NetworkBloc* networkBloc READ networkBloc CONSTANT)
    Q_PROPERTY(tavelo::FeatureFlagBloc* featureFlagBloc READ featureFlagBloc CONSTANT)
    Q_PROPERTY(tavelo::VersionBloc* versionBloc READ versionBloc CONSTANT)
    Q_PROPERTY(tavelo::StreamingServerBloc* streamingServerBloc READ streamingServerBloc CONSTANT)
    Q_PROPERTY(tavelo::HomeBloc* homeBloc READ homeBloc CONSTANT)
    Q_PROPERTY(tavelo::LibraryBloc* libraryBloc READ libraryBloc CONSTANT)
    Q_PROPERTY(tavelo::WatchlistBloc* watchlistBloc READ watchlistBloc CONSTANT)
public:
    explicit AppControllers(QObject* parent = nullptr);
    ~AppControllers() override;

    // The root's controllers (the first instance alive), or null before the root view exists.
    static AppControllers* current();

    // Null where the registry has no recipe for the controller (views tested on their own).
    NetworkBloc* networkBloc();         // on first use; no initial event
    FeatureFlagBloc* featureFlagBloc(); // at once; FetchFeatureFlagsEvent
    VersionBloc* versionBloc();         // on first use; CheckForUpdatesEvent
    StreamingServerBloc* streamingServerBloc(); // at once; FetchStreamingServers
    HomeBloc* homeBloc();               // on first use; HomeLoadRequested
    LibraryBloc* libraryBloc();         // at once; LibraryLoadRequested
    WatchlistBloc* watchlistBloc();     // on first use; no initial event

    // The flag controller if it was built, without building it.
    const FeatureFlagBloc* existingFeatureFlagBloc() const;

    // The root's flag lookup with a default (see FeatureFlagBloc::isFeatureEnabled).
    Q_INVOKABLE bool isFeatureEnabled(const QString& key, bool defaultValue = false);

private:
    template <typename T> T* find() const {
        for (const auto& [type, controller] : owned_)
            if (type == typeid(T))
                return static_cast<T*>(controller.get());
        return nullptr;
    }
    // The controller of type T, built from the registry's factory and started by `start` the first
    // time it is asked for.
    template <typename T> T* controller(const std::function<void(T&)>& start = {});

    std::vector<std::pair<std::type_index, std::unique_ptr<BlocBase>>> owned_;
};

} // namespace tavelo
