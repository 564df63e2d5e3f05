#pragma once

#include "downloads/presentation/DownloadsBloc.h"
#include "feature_flag/presentation/FeatureFlagBloc.h"
#include "home/presentation/HomeBloc.h"
#include "library/presentation/LibraryBloc.h"
#include "network/presentation/NetworkBloc.h"
#include "search/presentation/SearchBloc.h"
#include "settings/presentation/SettingsBloc.h"
#include "streaming_server/presentation/StreamingServerBloc.h"
#include "version_manager/presentation/VersionBloc.h"
#include "watchlist/presentation/WatchlistBloc.h"

#include <QObject>
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace tavelo {

// The application-wide controllers, made with the root view and closed, newest first, when it
// goes. Each comes from the registry's factory and receives its initial event right after
// construction; the ones pages read are provided to them through AppControllers under their names
// (networkBloc, featureFlagBloc, streamingServerBloc, homeBloc, libraryBloc, watchlistBloc,
// searchBloc, settingsBloc).
//
//     C++:  rootControllers.libraryBloc()->add(...)
//     QML:  AppControllers.libraryBloc
class RootControllers : public QObject {
    Q_OBJECT
public:
    explicit RootControllers(QObject* parent = nullptr);
    ~RootControllers() override;

    // Null where the registry has no recipe for the controller (parts tested on their own).
    NetworkBloc* networkBloc();                 // no initial event
    FeatureFlagBloc* featureFlagBloc();         // FetchFeatureFlagsEvent
    VersionBloc* versionBloc();                 // on first use; CheckForUpdatesEvent
    StreamingServerBloc* streamingServerBloc(); // FetchStreamingServers
    HomeBloc* homeBloc();                       // HomeLoadRequested
    LibraryBloc* libraryBloc();                 // LibraryLoadRequested
    WatchlistBloc* watchlistBloc();             // no initial event
    SearchBloc* searchBloc();                   // on first use; starts itself
    SettingsBloc* settingsBloc();               // LoadSettings
    DownloadsBloc* downloadsBloc(); // resumes the last run's transfers; DownloadsLoadRequested

    // The root's flag lookup with a default (see FeatureFlagBloc::isFeatureEnabled).
    bool isFeatureEnabled(const QString& key, bool defaultValue = false);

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
