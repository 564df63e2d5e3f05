#include "Dependencies.h"

#include "ServiceLocator.h"

namespace tavelo {

// Each feature adds its recipes at its place in this order when it lands. Repositories are lazy
// singletons; controllers are factories owned by whoever asks for them.
void initDependencies() {
    [[maybe_unused]] ServiceLocator& registry = sl();

    // Lazy singletons:
    // ApiClient, AnalyticsApiService, AnalyticsRepository, HomeRepository, MediaDetailsRepository,
    // StreamingRepository, MovieBoxStreamingRepository, PersonDetailsRepository, SearchRepository,
    // GenreMediaRepository, WatchlistRepository, LibraryRepository, SettingsRepository,
    // DownloadsRepository, StreamingServerRepository, VersionManagerService, FeatureFlagRepository,
    // AdRepository, NetworkMediaRepository, AdCubit, LiveSportsRepository.

    // Factories:
    // HomeBloc, MediaDetailsBloc, PlayerBloc, MovieBoxPlayerBloc, PersonDetailsBloc, SearchBloc,
    // GenreMediaBloc, WatchlistBloc, LibraryBloc, SettingsBloc, DownloadsBloc, StreamingServerBloc,
    // VersionBloc, FeatureFlagBloc, NetworkMediaBloc, LiveSportsBloc, NetworkBloc.
}

} // namespace tavelo
