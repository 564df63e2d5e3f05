#include "routes/AppRoutes.h"

#include "genre_media/presentation/GenreMediaBloc.h"
#include "live_sports/presentation/LiveSportsBloc.h"
#include "media_details/presentation/MediaDetailsBloc.h"
#include "network_media/presentation/NetworkMediaBloc.h"
#include "person_details/presentation/PersonDetailsBloc.h"
#include "registry/AppWiring.h"
#include "registry/ServiceLocator.h"
#include "router/NavSection.h"
#include "router/RouteArguments.h"
#include "router/RoutePage.h"

namespace tavelo {

namespace {

// The route table.
//
// Adding a screen: add `.withPage(...)` to its route with the screen's QML file relative to the
// resources (for example .withPage("Tavelo/Settings/SettingsScreen.qml")); until then the router
// refuses the route and the controls that lead there stay hidden. The screen declares
// `required property RoutePage route` and reads its arguments from `route.args` (the keys are
// listed in RouteArguments.h). Controllers the page owns are made in `.withSetup(...)`, which runs
// once when the page is pushed; the page closes them when it is removed:
//     .withSetup([](RoutePage& page) {
//         auto bloc = sl().create<GenreMediaBloc>();
//         bloc->add(GenreMediaRequested{page.args().value("id").toInt()});
//         page.adopt(std::move(bloc)); // the screen reads it as route.controller
//     })
RouteTable makeAppRoutes() {
    std::vector<RouteDefinition> routes;
    using enum PageStyle;
    const auto& s = navSections();
    const auto player = [](bool readsStreamKeys) {
        return [readsStreamKeys](const QVariantMap&, const QVariant& payload) {
            return RouteArguments::player(payload, readsStreamKeys);
        };
    };
    const auto payloadOnly = [](QVariantMap (*rule)(const QVariant&)) {
        return [rule](const QVariantMap&, const QVariant& payload) { return rule(payload); };
    };

    // The four sections, each the first page of its own stack, and the search section's child,
    // which stays inside that section's stack under the bar.
    routes.push_back(RouteDefinition("home", "Home", s[0].path, "HomeScreen", Slide)
                         .inSection(0, true)
                         .withPage("Tavelo/Home/HomeScreen.qml"));
    routes.push_back(RouteDefinition("search", "search", s[1].path, "SearchScreen", Plain)
                         .inSection(1, true)
                         .withPage("Tavelo/Search/SearchScreen.qml"));
    // The payload, when given, is the query to search at once.
    routes.push_back(RouteDefinition("active_search", "Active Search", "/search/active-search",
                                     "ActiveSearchScreen", Plain)
                         .inSection(1, false)
                         .withPage("Tavelo/Search/ActiveSearchScreen.qml"));
    routes.push_back(RouteDefinition("watchlist", "Watchlist", s[2].path, "WatchlistScreen", Slide)
                         .inSection(2, true)
                         .withPage("Tavelo/Watchlist/WatchlistScreen.qml"));
    routes.push_back(RouteDefinition("library", "Library", s[3].path, "LibraryScreen", Slide)
                         .inSection(3, true)
                         .withPage("Tavelo/Library/LibraryScreen.qml"));

    // Everything else covers the shell on the root navigator.
    routes.push_back(
        RouteDefinition("history", "History", "/library/history", "WatchHistoryScreen", Slide)
            .withPage("Tavelo/Library/WatchHistoryScreen.qml"));
    routes.push_back(RouteDefinition("media_details", "Media Details", "/media/:type/:id",
                                     "MediaDetailsScreen", Slide)
                         .withArguments(&RouteArguments::mediaDetails)
                         .withPage("Tavelo/MediaDetails/MediaDetailsScreen.qml")
                         .withSetup([](RoutePage& page) {
                             if (!sl().isRegistered<MediaDetailsBloc>())
                                 return;
                             auto bloc = sl().create<MediaDetailsBloc>();
                             bloc->setPageModel(
                                 page.args().value(QStringLiteral("item")).value<MediaListModel>());
                             bloc->requestIfInitial();
                             page.adopt(std::move(bloc));
                         }));
    routes.push_back(RouteDefinition("player", "player", "/player", "VideoPlayerScreen", Fade)
                         .withArguments(player(true))
                         .withPage("Tavelo/Player/VideoPlayerScreen.qml")
                         .withSetup(&setUpPlayer));
    routes.push_back(RouteDefinition("moviebox_player", "moviebox_player", "/moviebox-player",
                                     "MovieBoxPlayerScreen", Fade)
                         .withArguments(player(false))
                         .withPage("Tavelo/MovieBoxPlayer/MovieBoxPlayerScreen.qml")
                         .withSetup(&setUpMovieBoxPlayer));
    routes.push_back(
        RouteDefinition("embed_player", "", "/embed-player", "VideoEmbedPlayerScreen", Plain)
            .withArguments(payloadOnly(&RouteArguments::embedPlayer))
            .withPage("Tavelo/EmbedPlayer/VideoEmbedPlayerScreen.qml"));
    routes.push_back(RouteDefinition("person_details", "person_details", "/person/:id",
                                     "PersonDetailsScreen", Plain)
                         .withArguments(&RouteArguments::person)
                         .withPage("Tavelo/PersonDetails/PersonDetailsScreen.qml")
                         .withSetup([](RoutePage& page) {
                             // Each form asks for the record when it is first shown.
                             if (sl().isRegistered<PersonDetailsBloc>())
                                 page.adopt(sl().create<PersonDetailsBloc>());
                         }));
    // Each form starts its list when it is first shown.
    routes.push_back(
        RouteDefinition("genre_media", "genre_media", "/genre/:id", "GenreMediaScreen", Plain)
            .withArguments(&RouteArguments::genre)
            .withPage("Tavelo/GenreMedia/GenreMediaScreen.qml")
            .withSetup([](RoutePage& page) {
                if (sl().isRegistered<GenreMediaBloc>())
                    page.adopt(sl().create<GenreMediaBloc>());
            }));
    routes.push_back(RouteDefinition("network_media", "network_media", "/network/:id",
                                     "NetworkMediaScreen", Plain)
                         .withArguments(&RouteArguments::network)
                         .withPage("Tavelo/NetworkMedia/NetworkMediaScreen.qml")
                         .withSetup([](RoutePage& page) {
                             if (sl().isRegistered<NetworkMediaBloc>())
                                 page.adopt(sl().create<NetworkMediaBloc>());
                         }));
    routes.push_back(
        RouteDefinition("settings", "Settings", "/library/settings", "SettingsScreen", Slide)
            .withPage("Tavelo/Settings/SettingsScreen.qml"));
    // The page reads the application-wide downloads controller.
    routes.push_back(
        RouteDefinition("downloads", "Downloads", "/downloads", "DownloadsScreen", Slide)
            .withPage("Tavelo/Downloads/DownloadsScreen.qml"));
    routes.push_back(
        RouteDefinition("playlist_details", "", "/playlist-details", "PlaylistDetailsScreen", Plain)
            .withArguments(payloadOnly(&RouteArguments::playlistDetails))
            .withPage("Tavelo/Library/PlaylistDetailsScreen.qml"));
    // Every opening fetches afresh: the page's controller starts loading as it is made.
    routes.push_back(RouteDefinition("live_sports", "", "/live-sports", "LiveSportsScreen", Plain)
                         .withPage("Tavelo/LiveSports/LiveSportsScreen.qml")
                         .withSetup([](RoutePage& page) {
                             if (!sl().isRegistered<LiveSportsBloc>())
                                 return;
                             auto bloc = sl().create<LiveSportsBloc>();
                             bloc->load();
                             page.adopt(std::move(bloc));
                         }));
    return RouteTable(std::move(routes));
}

} // namespace

const RouteTable& appRoutes() {
    static const RouteTable table = makeAppRoutes();
    return table;
}

} // namespace tavelo
