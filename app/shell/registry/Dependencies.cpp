/*
 * Fills the service locator with recipes, small functions that build a repository, service or
 * controller when somebody asks for one. Lazy singletons are built on the first get() and then
 * shared; factories build a new object at each create(). Recipes find their own dependencies
 * through sl() as they run, so one lookup can build a chain of objects. Most controllers borrow a
 * shared repository by reference, and the repositories in turn either share the one ApiClient or
 * own a separate one.
 */
#include "registry/Dependencies.h"

#include "ad_manager/data/AdRepository.h"
#include "ad_manager/presentation/AdCubit.h"
#include "analytics/data/AnalyticsApiService.h"
#include "analytics/data/AnalyticsRepository.h"
#include "downloads/data/DirectFileDownloaderService.h"
#include "downloads/data/DownloadNotificationService.h"
#include "downloads/data/DownloadsRepository.h"
#include "downloads/data/FileDownloadManager.h"
#include "downloads/presentation/DownloadsBloc.h"
#include "feature_flag/data/FeatureFlagRepository.h"
#include "feature_flag/presentation/FeatureFlagBloc.h"
#include "form_factor/FormFactor.h"
#include "genre_media/data/GenreMediaRepository.h"
#include "genre_media/presentation/GenreMediaBloc.h"
#include "home/data/HomeRepository.h"
#include "home/presentation/HomeBloc.h"
#include "library/data/LibraryRepository.h"
#include "library/presentation/LibraryBloc.h"
#include "live_sports/data/LiveSportsRepository.h"
#include "live_sports/presentation/LiveSportsBloc.h"
#include "media_details/data/MediaDetailsRepository.h"
#include "media_details/presentation/MediaDetailsBloc.h"
#include "moviebox_player/data/MovieBoxStreamingRepository.h"
#include "moviebox_player/presentation/MovieBoxPlayerBloc.h"
#include "network/ApiClient.h"
#include "network/presentation/NetworkBloc.h"
#include "network_media/data/NetworkMediaRepository.h"
#include "network_media/presentation/NetworkMediaBloc.h"
#include "person_details/data/PersonDetailsRepository.h"
#include "person_details/presentation/PersonDetailsBloc.h"
#include "player/data/StreamingRepository.h"
#include "player/presentation/PlayerBloc.h"
#include "playlist/data/PlaylistRepository.h"
#include "registry/ServiceLocator.h"
#include "search/data/SearchRepository.h"
#include "search/presentation/SearchBloc.h"
#include "settings/data/SettingsRepository.h"
#include "settings/presentation/SettingsBloc.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"
#include "streaming_server/data/StreamingServerRepository.h"
#include "streaming_server/presentation/StreamingServerBloc.h"
#include "version_manager/data/VersionManagerService.h"
#include "version_manager/presentation/VersionBloc.h"
#include "watchlist/data/WatchlistRepository.h"
#include "watchlist/presentation/WatchlistBloc.h"

#include <QStandardPaths>

namespace tavelo {

namespace {
// The download picker's sources: the title's MovieBox streams, as the downloads feature reads
// them. Its arguments are copies, so the repository outlives a fetch that outlives its caller.
QCoro::Task<QList<DownloadSource>>
fetchDownloadSources(std::shared_ptr<MovieBoxStreamingRepository> movieBox, int id,
                     QString mediaType, std::optional<int> season, std::optional<int> episode) {
    // The coroutine frame holds its own shared_ptr while suspended here, so the repository stays
    // alive even if the bloc that started the fetch is gone.
    const QList<MovieBoxSource> streams =
        co_await movieBox->getStreams(id, std::move(mediaType), season, episode);
    QList<DownloadSource> sources;
    // Maps one to one and keeps the order: three streams give three sources, and no streams give
    // an empty list.
    for (const MovieBoxSource& stream : streams)
        sources.append({stream.url, stream.quality, stream.format, stream.provider});
    co_return sources;
}
} // namespace

// Each feature adds its recipes at its place in this order when it lands. Repositories are lazy
// singletons; controllers are factories owned by whoever asks for them.
void initDependencies() {
    // Only recipes are stored from here on. Each looks up its dependencies when it runs, so a
    // recipe may name a type registered further down, but every type it names must be registered
    // before its first use.
    [[maybe_unused]] ServiceLocator& registry = sl();

    // Lazy singletons:
    // ApiClient, AnalyticsApiService, AnalyticsRepository, HomeRepository, MediaDetailsRepository,
    // StreamingRepository, MovieBoxStreamingRepository, PersonDetailsRepository, SearchRepository,
    // GenreMediaRepository, WatchlistRepository, LibraryRepository, SettingsRepository,
    // DownloadsRepository, StreamingServerRepository, VersionManagerService, FeatureFlagRepository,
    // AdRepository, NetworkMediaRepository, AdCubit, LiveSportsRepository.
    registry.registerLazySingleton<ApiClient>([] { return std::make_unique<ApiClient>(); });
    // The first lookup of AnalyticsRepository shows the chain: it asks for this service, which
    // asks for ApiClient, so three objects are built, innermost first. Later lookups return the
    // same three.
    registry.registerLazySingleton<AnalyticsApiService>(
        [] { return std::make_unique<AnalyticsApiService>(sl().get<ApiClient>()); });
    registry.registerLazySingleton<AnalyticsRepository>(
        [] { return std::make_unique<AnalyticsRepository>(sl().get<AnalyticsApiService>()); });
    registry.registerLazySingleton<WatchlistRepository>(
        [] { return std::make_unique<WatchlistRepository>(); });
    registry.registerLazySingleton<LibraryRepository>(
        [] { return std::make_unique<LibraryRepository>(); });
    registry.registerLazySingleton<SettingsRepository>(
        [] { return std::make_unique<SettingsRepository>(); });
    registry.registerLazySingleton<DownloadsRepository>(
        [] { return std::make_unique<DownloadsRepository>(); });
    // The background download manager, for the whole run: files go to "media" in the documents
    // directory (where the boxes live).
    registry.registerLazySingleton<FileDownloadManager>([] {
        // The directory is read on the first lookup, not during registration. Qt derives it from
        // the application and organisation names, so those must be set before anyone asks for the
        // manager.
        return std::make_unique<FileDownloadManager>(FileDownloadManager::appOptions(
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
    });
    registry.registerLazySingleton<DirectFileDownloaderService>([] {
        // Shares the one download manager by reference, so tasks started or cancelled through this
        // service act on the same manager for the whole run.
        return std::make_unique<DirectFileDownloaderService>(
            sl().get<FileDownloadManager>(), DirectFileDownloaderService::configuredWebOrigin());
    });
    registry.registerLazySingleton<HomeRepository>(
        [] { return std::make_unique<HomeRepository>(sl().get<ApiClient>()); });
    registry.registerLazySingleton<StreamingServerRepository>(
        [] { return std::make_unique<StreamingServerRepository>(sl().get<ApiClient>()); });
    // The service takes ownership of a new ApiClient instead of borrowing the shared one, so
    // nothing set on one client reaches the other. The flag, advertisement and two streaming
    // repositories below are built the same way.
    registry.registerLazySingleton<VersionManagerService>(
        [] { return std::make_unique<VersionManagerService>(std::make_unique<ApiClient>()); });
    registry.registerLazySingleton<FeatureFlagRepository>(
        [] { return std::make_unique<FeatureFlagRepository>(std::make_unique<ApiClient>()); });
    registry.registerLazySingleton<AdRepository>(
        [] { return std::make_unique<AdRepository>(std::make_unique<ApiClient>()); });
    registry.registerLazySingleton<StreamingRepository>(
        [] { return std::make_unique<StreamingRepository>(std::make_unique<ApiClient>()); });
    // This instance serves the player; the downloads bloc makes another one for itself, so the two
    // have no client in common.
    registry.registerLazySingleton<MovieBoxStreamingRepository>([] {
        return std::make_unique<MovieBoxStreamingRepository>(std::make_unique<ApiClient>());
    });
    // From here the repositories borrow the shared ApiClient again. They hold a reference and not
    // ownership, so that client must outlive them.
    registry.registerLazySingleton<MediaDetailsRepository>(
        [] { return std::make_unique<MediaDetailsRepository>(sl().get<ApiClient>()); });
    registry.registerLazySingleton<PersonDetailsRepository>(
        [] { return std::make_unique<PersonDetailsRepository>(sl().get<ApiClient>()); });
    registry.registerLazySingleton<GenreMediaRepository>(
        [] { return std::make_unique<GenreMediaRepository>(sl().get<ApiClient>()); });
    registry.registerLazySingleton<NetworkMediaRepository>(
        [] { return std::make_unique<NetworkMediaRepository>(sl().get<ApiClient>()); });
    registry.registerLazySingleton<SearchRepository>(
        [] { return std::make_unique<SearchRepository>(sl().get<ApiClient>()); });
    registry.registerLazySingleton<LiveSportsRepository>(
        [] { return std::make_unique<LiveSportsRepository>(sl().get<ApiClient>()); });
    // The first lookup also starts the one fetch of this run.
    registry.registerLazySingleton<AdCubit>([] {
        // The fetch starts at once, since a QCoro task runs until its first suspension without
        // being awaited, and dropping the task object does not cancel it. Returning the unique_ptr
        // moves only the pointer, so the cubit keeps the address the running fetch uses.
        auto cubit = std::make_unique<AdCubit>(sl().get<AdRepository>());
        [[maybe_unused]] auto fetch = cubit->fetchAds();
        return cubit;
    });

    // Factories:
    // HomeBloc, MediaDetailsBloc, PlayerBloc, MovieBoxPlayerBloc, PersonDetailsBloc, SearchBloc,
    // GenreMediaBloc, WatchlistBloc, LibraryBloc, SettingsBloc, DownloadsBloc, StreamingServerBloc,
    // VersionBloc, FeatureFlagBloc, NetworkMediaBloc, LiveSportsBloc, NetworkBloc.
    registry.registerFactory<WatchlistBloc>(
        [] { return std::make_unique<WatchlistBloc>(sl().get<WatchlistRepository>()); });
    // The history repository is shared, but the playlist repository has no recipe of its own: each
    // LibraryBloc owns a new one.
    registry.registerFactory<LibraryBloc>([] {
        return std::make_unique<LibraryBloc>(sl().get<LibraryRepository>(),
                                             std::make_unique<PlaylistRepository>());
    });
    // Besides building the bloc, this recipe installs the notification cancel handler, so that
    // handler is not in place until the first DownloadsBloc is made. It captures nothing and finds
    // the service at the time of the tap, which keeps it independent of this bloc's life.
    registry.registerFactory<DownloadsBloc>([] {
        // A notification's "Cancel" reaches only the download manager.
        DownloadNotificationService::setCancelGroupHandler([](const QString& group) {
            sl().get<DirectFileDownloaderService>().cancelTasksWithGroup(group);
        });
        // Its own MovieBox repository on a client of its own.
        auto movieBox =
            std::make_shared<MovieBoxStreamingRepository>(std::make_unique<ApiClient>());
        return std::make_unique<DownloadsBloc>(
            sl().get<DownloadsRepository>(), sl().get<DirectFileDownloaderService>(),
            [movieBox](int id, QString type, std::optional<int> season,
                       std::optional<int> episode) {
                // Passes the shared_ptr by value, which gives the new coroutine a reference of its
                // own.
                return fetchDownloadSources(movieBox, id, std::move(type), season, episode);
            },
            &DownloadNotificationService::instance());
    });
    registry.registerFactory<SettingsBloc>(
        [] { return std::make_unique<SettingsBloc>(sl().get<SettingsRepository>()); });
    registry.registerFactory<HomeBloc>([] {
        // The second argument lets the home page read the watch history without knowing the
        // library feature. The lambda captures nothing, so its coroutine has no captured state
        // that could disappear while it runs, and each call reads the history afresh.
        return std::make_unique<HomeBloc>(
            sl().get<HomeRepository>(), []() -> QCoro::Task<QList<MediaListModel>> {
                co_return sl().get<LibraryRepository>().fetchLibraryItems();
            });
    });
    registry.registerFactory<StreamingServerBloc>([] {
        return std::make_unique<StreamingServerBloc>(sl().get<StreamingServerRepository>());
    });
    registry.registerFactory<VersionBloc>(
        [] { return std::make_unique<VersionBloc>(sl().get<VersionManagerService>()); });
    registry.registerFactory<FeatureFlagBloc>(
        [] { return std::make_unique<FeatureFlagBloc>(sl().get<FeatureFlagRepository>()); });
    registry.registerFactory<MediaDetailsBloc>([] {
        // A title page reports its "media_view" event; not awaited, never fails the page.
        return std::make_unique<MediaDetailsBloc>(
            sl().get<MediaDetailsRepository>(), [](int id, const QString& type) {
                // The numeric id is sent as text, so 42 becomes "42". The repository is looked up
                // when a page reports, so building the bloc does not build the analytics chain.
                [[maybe_unused]] auto send = sl().get<AnalyticsRepository>().sendEvent(
                    AnalyticsEvent::mediaView, {.mediaId = QString::number(id), .mediaType = type});
            });
    });
    registry.registerFactory<LiveSportsBloc>(
        [] { return std::make_unique<LiveSportsBloc>(sl().get<LiveSportsRepository>()); });
    registry.registerFactory<NetworkBloc>([] { return std::make_unique<NetworkBloc>(); });
    // A new PlayerBloc for each request keeps playback state separate, while all of them use the
    // same StreamingRepository. The MovieBox player below follows the same pattern.
    registry.registerFactory<PlayerBloc>(
        [] { return std::make_unique<PlayerBloc>(sl().get<StreamingRepository>()); });
    registry.registerFactory<MovieBoxPlayerBloc>([] {
        return std::make_unique<MovieBoxPlayerBloc>(sl().get<MovieBoxStreamingRepository>());
    });
    registry.registerFactory<PersonDetailsBloc>(
        [] { return std::make_unique<PersonDetailsBloc>(sl().get<PersonDetailsRepository>()); });
    registry.registerFactory<GenreMediaBloc>(
        [] { return std::make_unique<GenreMediaBloc>(sl().get<GenreMediaRepository>()); });
    // Two open pages of this kind each have their own state and share one repository.
    registry.registerFactory<NetworkMediaBloc>(
        [] { return std::make_unique<NetworkMediaBloc>(sl().get<NetworkMediaRepository>()); });
    registry.registerFactory<SearchBloc>([] {
        // Analytics is optional here: a null pointer stands for none. When it is registered, this
        // lookup builds the repository together with the bloc.
        Analytics* analytics =
            sl().isRegistered<AnalyticsRepository>() ? &sl().get<AnalyticsRepository>() : nullptr;
        // The search history box is passed as a function, so it is not asked for until the bloc
        // calls it. The TV flag is read once here and stays fixed for the life of this bloc.
        return std::make_unique<SearchBloc>(
            sl().get<SearchRepository>(),
            []() -> Box& { return Boxes::box(BoxNames::searchHistory); }, analytics,
            FormFactor::instance()->isTv());
    });
}

} // namespace tavelo
