// Route matching, path parameters and payload rules of the route table.
#include "router/RouteTable.h"
#include "config/AppConfig.h"
#include "models/MediaListModel.h"
#include "router/RouteArguments.h"
#include "router/RouteError.h"
#include "routes/AppRoutes.h"

#include <gtest/gtest.h>

using namespace tavelo;

namespace {

const RouteTable& table() {
    return appRoutes();
}

// A valid variant that holds null, unlike a default QVariant, which is invalid. The payload tests
// depend on the difference: one means a key set to null, the other a key that is absent.
QVariant none() {
    return QVariant::fromValue(nullptr);
}

// The smallest payload both player routes accept. Tests alter one key at a time, so a refusal can
// be traced to that key.
QVariantMap playerPayload() {
    return {{"mediaId", 550}, {"mediaType", "movie"}, {"title", "Sample"}};
}

} // namespace

TEST(RouteTable, MatchesEveryRouteAndNormalisesTheLocation) {
    struct Case {
        QString path;
        QString id;
        QString location;
    };
    const Case cases[] = {
        {"/", "home", "/"},
        {"/search", "search", "/search"},
        {"/search/active-search", "active_search", "/search/active-search"},
        {"/library/watchlist", "watchlist", "/library/watchlist"},
        {"/library", "library", "/library"},
        {"/library/", "library", "/library"},
        {"/library/history", "history", "/library/history"},
        {"/library/settings", "settings", "/library/settings"},
        {"/downloads?from=settings#top", "downloads", "/downloads"},
        {"/live-sports", "live_sports", "/live-sports"},
        {"/media/tv/1399", "media_details", "/media/tv/1399"},
        {"/network/Prime%20Video", "network_media", "/network/Prime%20Video"},
    };
    // The location drops the query, the fragment and a trailing slash, so
    // "/downloads?from=settings#top" becomes "/downloads". Percent escapes stay as they were
    // written.
    for (const Case& c : cases) {
        const RouteMatch match = table().resolve(c.path);
        EXPECT_EQ(match.route->id, c.id) << c.path.toStdString();
        EXPECT_EQ(match.location, c.location) << c.path.toStdString();
    }
    // Arguments are decoded although the location is not: "%20" reaches the page as a space.
    EXPECT_EQ(table().resolve("/network/Prime%20Video").args.value("id"), QString("Prime Video"));

    // A path must begin with a slash and fill its pattern exactly. "/media/movie" lacks the id,
    // "/media//5" has nothing for the type, and "/media/tv/5/x" has a segment too many.
    for (const char* bad : {"", "search", "/nope", "/media/movie", "/media//5", "/media/tv/5/x"})
        EXPECT_THROW(table().resolve(bad), RouteError) << bad;
}

TEST(RouteTable, SectionsAndPageStylesFollowTheTable) {
    EXPECT_EQ(table().byName("Home")->section, 0);
    EXPECT_TRUE(table().byName("Home")->sectionRoot);
    EXPECT_EQ(table().byName("Active Search")->section, 1);
    EXPECT_FALSE(table().byName("Active Search")->sectionRoot);
    // -1 marks a route that belongs to no section, even though its path lies under "/library".
    EXPECT_EQ(table().byName("History")->section, -1);
    EXPECT_EQ(table().byName("player")->style, PageStyle::Fade);
    EXPECT_EQ(table().byName("moviebox_player")->style, PageStyle::Fade);
    EXPECT_EQ(table().byName("Media Details")->style, PageStyle::Slide);
    EXPECT_EQ(table().byName("person_details")->style, PageStyle::Plain);
    EXPECT_EQ(table().byId("embed_player")->name,
              QString()); // unnamed routes cannot be pushed by name
}

TEST(RouteTable, DetailsPathFallsBackToIdZeroAndALoadingEntry) {
    // A details id that is not a number is tolerated and becomes 0, whereas the person and genre
    // routes throw for the same text. The page still gets a complete placeholder entry that
    // carries the type from the path.
    const RouteMatch match = table().resolve("/media/tv/abc");
    EXPECT_EQ(match.args.value("type"), QString("tv"));
    EXPECT_EQ(match.args.value("id"), 0);
    const auto item = match.args.value("item").value<MediaListModel>();
    EXPECT_EQ(item.id(), 0);
    EXPECT_EQ(item.mediaType(), QString("tv"));
    EXPECT_EQ(item.title(), QString("Loading..."));
    EXPECT_EQ(item.overview(), QString());
    EXPECT_TRUE(item.genreIds().isEmpty());
    EXPECT_EQ(item.voteAverage(), 0.0);
    EXPECT_EQ(item.voteCount(), 0);

    // Numbers out of range do not parse either.
    EXPECT_EQ(table().resolve("/media/movie/99999999999").args.value("id"), 0);
    // A leading plus sign still parses, so "+27" gives 27.
    EXPECT_EQ(table().resolve("/media/movie/+27").args.value("id"), 27);

    // A catalogue entry handed over is shown as it is; anything else gets the placeholder.
    MediaListModel::Fields fields;
    fields.id = 27;
    fields.title = QStringLiteral("Known Title");
    const RouteMatch withItem =
        table().resolve("/media/movie/27", QVariant::fromValue(MediaListModel(fields)));
    EXPECT_EQ(withItem.args.value("item").value<MediaListModel>().title(), QString("Known Title"));
    // A map is not converted to a catalogue entry even when it has a title. It is ignored without
    // an error and the placeholder takes its place.
    const RouteMatch withMap = table().resolve("/media/movie/27", QVariantMap{{"title", "x"}});
    EXPECT_EQ(withMap.args.value("item").value<MediaListModel>().title(), QString("Loading..."));
}

TEST(RouteTable, PersonGenreAndNetworkArguments) {
    const QVariantMap person = table().resolve("/person/5").args;
    EXPECT_EQ(person.value("id"), 5);
    EXPECT_EQ(person.value("name"), QString("Cast Member"));
    // An absent profile URL reads as null and is no error, while an absent name is replaced by
    // default text.
    EXPECT_TRUE(RouteArguments::isNullish(person.value("profileUrl")));

    const QVariantMap named =
        table()
            .resolve("/person/5",
                     QVariantMap{{"name", "A. Actor"}, {"profileUrl", "https://i/x.jpg"}})
            .args;
    EXPECT_EQ(named.value("name"), QString("A. Actor"));
    EXPECT_EQ(named.value("profileUrl"), QString("https://i/x.jpg"));

    // The title comes from the payload when there is one and otherwise falls back to a fixed word.
    EXPECT_EQ(table().resolve("/genre/28").args.value("title"), QString("Genre"));
    EXPECT_EQ(table().resolve("/genre/28", QVariantMap{{"title", "Action"}}).args.value("title"),
              QString("Action"));
    const QVariantMap network = table().resolve("/network/abc").args;
    // Network ids are kept as text, so "abc" is valid here although it is refused for a person or
    // a genre.
    EXPECT_EQ(network.value("id"), QString("abc"));
    EXPECT_EQ(network.value("title"), QString("Network"));

    // Programming errors: ids that must be numbers, payloads of the wrong shape.
    for (const char* bad : {"/person/abc", "/person/5x", "/person/ 5", "/genre/abc", "/genre/-"})
        EXPECT_THROW(table().resolve(bad), RouteError) << bad;
    // Names are optional but still type-checked: a payload that is not a map throws, and so does a
    // map whose name is a number. Neither falls back to the default.
    EXPECT_THROW(table().resolve("/person/5", QString("A. Actor")), RouteError);
    EXPECT_THROW(table().resolve("/person/5", QVariantMap{{"name", 7}}), RouteError);
    EXPECT_THROW(table().resolve("/genre/28", QVariantList{}), RouteError);
}

TEST(RouteTable, PlayerPayloadsNeedTheirKeysWithTheirTypes) {
    // Numbers from QML arrive as doubles; whole ones are integers.
    QVariantMap fromQml = playerPayload();
    fromQml["mediaId"] = 550.0;
    // Larger than a 32-bit integer can hold (2,147,483,647), so the start position must be carried
    // as 64 bits. The media id has no such room: 5'000'000'000 is refused below.
    fromQml["startPositionMs"] = 4'000'000'000.0;
    fromQml["seasonNumber"] = none();
    fromQml["isOffline"] = true;
    const QVariantMap args = table().resolve("/player", fromQml).args;
    // The type is checked as well as the value, because 550.0 has to arrive as a real integer and
    // not as a double that happens to compare equal.
    EXPECT_EQ(args.value("mediaId").typeId(), QMetaType::Int);
    EXPECT_EQ(args.value("mediaId"), 550);
    EXPECT_EQ(args.value("startPositionMs").toLongLong(), 4'000'000'000LL);
    // An optional key set to null and one left out altogether, like the subtitle, both read as
    // null.
    EXPECT_TRUE(RouteArguments::isNullish(args.value("seasonNumber")));
    EXPECT_TRUE(RouteArguments::isNullish(args.value("subtitle")));
    EXPECT_TRUE(RouteArguments::isNullish(args.value("streamUrl")));
    EXPECT_EQ(args.value("isOffline"), true);

    // The MovieBox player does not read the stream keys, so they neither appear nor fail.
    QVariantMap moviebox = playerPayload();
    moviebox["isOffline"] = "yes";
    const QVariantMap mb = table().resolve("/moviebox-player", moviebox).args;
    EXPECT_FALSE(mb.contains("streamUrl"));
    EXPECT_FALSE(mb.contains("isOffline"));

    struct Bad {
        const char* what;
        QString key;
        QVariant value; // invalid: the key is removed
    };
    // Only mediaId, mediaType and title are tried as missing, since those are required. The
    // optional keys are tried with a wrong type, which throws instead of being treated as absent.
    const Bad cases[] = {
        {"mediaId missing", "mediaId", {}},
        {"mediaId null", "mediaId", none()},
        {"mediaId as text", "mediaId", "550"},
        {"mediaId fractional", "mediaId", 5.5},
        {"mediaId beyond 32 bits", "mediaId", 5'000'000'000LL},
        {"mediaType missing", "mediaType", {}},
        {"mediaType a number", "mediaType", 1},
        {"title missing", "title", {}},
        {"subtitle a number", "subtitle", 3},
        {"seasonNumber as text", "seasonNumber", "1"},
        {"episodeNumber a bool", "episodeNumber", true},
        {"startPositionMs fractional", "startPositionMs", 1.5},
        {"streamUrl a number", "streamUrl", 1},
        {"isOffline as text", "isOffline", "true"},
    };
    for (const Bad& c : cases) {
        // Each case starts from a fresh good payload, so one bad key cannot hide behind the one
        // before.
        QVariantMap payload = playerPayload();
        // The null case passes this check, because a variant holding null is valid, and so it is
        // stored under its key; only a default variant removes the key.
        if (c.value.isValid())
            payload[c.key] = c.value;
        else
            payload.remove(c.key);
        EXPECT_THROW(table().resolve("/player", payload), RouteError) << c.what;
    }
    // With required keys, no payload at all is an error too, and so is a bare id in place of a
    // map.
    EXPECT_THROW(table().resolve("/player"), RouteError);
    EXPECT_THROW(table().resolve("/moviebox-player", QString("550")), RouteError);
}

TEST(RouteTable, EmbedPlayerFallsBackToTheSamplePageAndPlaylistNeedsItsPayload) {
    // Loads a configuration without the sample address, so the built-in default must be used. The
    // order of preference is the payload, then the configured address, then that default.
    AppConfig::loadFromText("OTHER=1");
    EXPECT_EQ(table().resolve("/embed-player").args.value("url"),
              QString(RouteArguments::kDefaultSampleEmbedUrl));
    EXPECT_EQ(table().resolve("/embed-player", QString()).args.value("url"),
              QString(RouteArguments::kDefaultSampleEmbedUrl));
    AppConfig::loadFromText("SAMPLE_EMBED_URL=https://embed.example/sample");
    EXPECT_EQ(table().resolve("/embed-player").args.value("url"),
              QString("https://embed.example/sample"));
    EXPECT_EQ(table().resolve("/embed-player", QString("https://e.example/v/1")).args.value("url"),
              QString("https://e.example/v/1"));
    // Only a missing address falls back to the sample page; a payload of another type throws.
    EXPECT_THROW(table().resolve("/embed-player", 42), RouteError);
    // The configuration is shared by the whole process, so it is reset to keep the sample address
    // out of later tests.
    AppConfig::reset();

    EXPECT_THROW(table().resolve("/playlist-details"), RouteError);
    // An explicit null counts as no payload, so it throws just like the call without one.
    EXPECT_THROW(table().resolve("/playlist-details", none()), RouteError);
    const QVariantMap playlist{{"id", "p1"}, {"name", "Weekend"}};
    // The payload is passed on whole under a single key instead of being spread over the
    // arguments.
    EXPECT_EQ(table().resolve("/playlist-details", playlist).args.value("playlist"), playlist);
}

TEST(RouteTable, PathsOfNamedRoutes) {
    EXPECT_EQ(table().pathForName("History"), QString("/library/history"));
    EXPECT_EQ(table().pathForName("Active Search"), QString("/search/active-search"));
    EXPECT_EQ(table().pathForName("Media Details", {{"type", "tv"}, {"id", 5}}),
              QString("/media/tv/5"));
    // The slash inside the id must be escaped as "%2F", or it would split the value into two
    // segments and the path would no longer match its route.
    EXPECT_EQ(table().pathForName("network_media", {{"id", "a b/c"}}),
              QString("/network/a%20b%2Fc"));
    // Building a path and resolving it again must give back the same id, so escaping and decoding
    // have to stay exact opposites.
    EXPECT_EQ(
        table().resolve(table().pathForName("network_media", {{"id", "a b/c"}})).args.value("id"),
        QString("a b/c"));
    // A path parameter without a value throws, so no path with a gap in it is produced.
    EXPECT_THROW(table().pathForName("Media Details", {{"type", "tv"}}), RouteError);
    EXPECT_THROW(table().pathForName("No Such Route"), RouteError);
    EXPECT_THROW(table().pathForName(""), RouteError);
}
