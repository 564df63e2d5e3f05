#include "RouteTable.h"

#include "MediaDetailsBloc.h"
#include "MovieBoxPlayerScreenController.h"
#include "NavSection.h"
#include "RouteArguments.h"
#include "RouteError.h"
#include "RoutePage.h"
#include "ServiceLocator.h"

#include <QUrl>

namespace tavelo {

namespace {

QStringList segmentsOf(const QString& pattern) {
    return pattern.split(u'/', Qt::SkipEmptyParts);
}

} // namespace

// The route table.
//
// Adding a screen: add `.withPage(...)` to its route with the screen's QML file relative to app/
// (for example .withPage("features/settings/presentation/SettingsScreen.qml")); until then the
// route shows a placeholder page naming the screen. The screen declares
// `required property RoutePage route` and reads its arguments from `route.args` (the keys are
// listed in RouteArguments.h). Controllers the page owns are made in `.withSetup(...)`, which runs
// once when the page is pushed; the page closes them when it is removed:
//     .withSetup([](RoutePage& page) {
//         auto bloc = sl().create<GenreMediaBloc>();
//         bloc->add(GenreMediaRequested{page.args().value("id").toInt()});
//         page.adopt(std::move(bloc)); // the screen reads it as route.controller
//     })
RouteTable::RouteTable() {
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
    routes_.push_back(
        RouteDefinition("home", "Home", s[0].path, "HomeScreen", Slide)
            .inSection(0, true)
            .withPage("features/home/presentation/HomeScreen.qml"));
    routes_.push_back(
        RouteDefinition("search", "search", s[1].path, "SearchScreen", Plain).inSection(1, true));
    routes_.push_back(RouteDefinition("active_search", "Active Search", "/search/active-search",
                                      "ActiveSearchScreen", Plain)
                          .inSection(1, false));
    routes_.push_back(RouteDefinition("watchlist", "Watchlist", s[2].path, "WatchlistScreen", Slide)
                          .inSection(2, true));
    routes_.push_back(RouteDefinition("library", "Library", s[3].path, "LibraryScreen", Slide)
                          .inSection(3, true));

    // Everything else covers the shell on the root navigator.
    routes_.push_back(
        RouteDefinition("history", "History", "/library/history", "WatchHistoryScreen", Slide));
    routes_.push_back(RouteDefinition("media_details", "Media Details", "/media/:type/:id",
                                      "MediaDetailsScreen", Slide)
                          .withArguments(&RouteArguments::mediaDetails)
                          .withPage("features/media_details/presentation/MediaDetailsScreen.qml")
                          .withSetup([](RoutePage& page) {
                              if (!sl().isRegistered<MediaDetailsBloc>())
                                  return;
                              auto bloc = sl().create<MediaDetailsBloc>();
                              bloc->setPageModel(
                                  page.args().value(QStringLiteral("item")).value<MediaListModel>());
                              bloc->requestIfInitial();
                              page.adopt(std::move(bloc));
                          }));
    routes_.push_back(RouteDefinition("player", "player", "/player", "VideoPlayerScreen", Fade)
                          .withArguments(player(true)));
    routes_.push_back(RouteDefinition("moviebox_player", "moviebox_player", "/moviebox-player",
                                      "MovieBoxPlayerScreen", Fade)
                          .withArguments(player(false))
                          .withPage("features/moviebox_player/presentation/MovieBoxPlayerScreen.qml")
                          .withSetup(&MovieBoxPlayerScreenController::setUpRoute));
    routes_.push_back(
        RouteDefinition("embed_player", "", "/embed-player", "VideoEmbedPlayerScreen", Plain)
            .withArguments(payloadOnly(&RouteArguments::embedPlayer)));
    routes_.push_back(RouteDefinition("person_details", "person_details", "/person/:id",
                                      "PersonDetailsScreen", Plain)
                          .withArguments(&RouteArguments::person));
    routes_.push_back(
        RouteDefinition("genre_media", "genre_media", "/genre/:id", "GenreMediaScreen", Plain)
            .withArguments(&RouteArguments::genre));
    routes_.push_back(RouteDefinition("network_media", "network_media", "/network/:id",
                                      "NetworkMediaScreen", Plain)
                          .withArguments(&RouteArguments::network));
    routes_.push_back(
        RouteDefinition("settings", "Settings", "/library/settings", "SettingsScreen", Slide));
    routes_.push_back(
        RouteDefinition("downloads", "Downloads", "/downloads", "DownloadsScreen", Slide));
    routes_.push_back(
        RouteDefinition("playlist_details", "", "/playlist-details", "PlaylistDetailsScreen", Plain)
            .withArguments(payloadOnly(&RouteArguments::playlistDetails)));
    routes_.push_back(
        RouteDefinition("live_sports", "", "/live-sports", "LiveSportsScreen", Plain));
}

const RouteTable& RouteTable::instance() {
    static const RouteTable table;
    return table;
}

RouteMatch RouteTable::resolve(const QString& path, const QVariant& payload) const {
    if (!path.startsWith(u'/'))
        throw RouteError(
            QStringLiteral("A path starts with \"/\", got \"%1\"").arg(path).toStdString());
    QString bare = path;
    for (qsizetype i = 0; i < bare.size(); ++i) {
        if (bare[i] == u'?' || bare[i] == u'#') {
            bare.truncate(i);
            break;
        }
    }
    if (bare.size() > 1 && bare.endsWith(u'/'))
        bare.chop(1);
    // Empty segments inside the path ("/media//5") never match a pattern.
    const QStringList segments =
        bare == QStringLiteral("/") ? QStringList() : bare.mid(1).split(u'/');

    for (const RouteDefinition& route : routes_) {
        const QStringList pattern = segmentsOf(route.pattern);
        if (pattern.size() != segments.size())
            continue;
        QVariantMap params;
        bool matches = true;
        for (qsizetype i = 0; i < pattern.size() && matches; ++i) {
            const QString decoded = QUrl::fromPercentEncoding(segments[i].toUtf8());
            if (decoded.isEmpty())
                matches = false;
            else if (pattern[i].startsWith(u':'))
                params.insert(pattern[i].mid(1), decoded);
            else
                matches = pattern[i] == decoded;
        }
        if (!matches)
            continue;

        RouteMatch match;
        match.route = &route;
        match.location = bare;
        match.params = params;
        match.payload = payload;
        if (route.arguments)
            match.args = route.arguments(params, payload);
        return match;
    }
    throw RouteError(QStringLiteral("No route matches \"%1\"").arg(path).toStdString());
}

QString RouteTable::pathForName(const QString& name, const QVariantMap& params) const {
    const RouteDefinition* route = byName(name);
    if (!route)
        throw RouteError(QStringLiteral("No route is named \"%1\"").arg(name).toStdString());
    QStringList parts;
    for (const QString& segment : segmentsOf(route->pattern)) {
        if (!segment.startsWith(u':')) {
            parts << segment;
            continue;
        }
        const QString key = segment.mid(1);
        const QString value = params.value(key).toString();
        if (value.isEmpty())
            throw RouteError(
                QStringLiteral("Route \"%1\" needs the parameter %2").arg(name, key).toStdString());
        parts << QString::fromUtf8(QUrl::toPercentEncoding(value));
    }
    return u'/' + parts.join(u'/');
}

const RouteDefinition* RouteTable::byName(const QString& name) const {
    if (name.isEmpty())
        return nullptr;
    for (const RouteDefinition& route : routes_) {
        if (route.name == name)
            return &route;
    }
    return nullptr;
}

const RouteDefinition* RouteTable::byId(const QString& id) const {
    for (const RouteDefinition& route : routes_) {
        if (route.id == id)
            return &route;
    }
    return nullptr;
}

} // namespace tavelo
