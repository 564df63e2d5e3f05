#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace tavelo {

// The parameter and payload rules of the routes that take arguments. Each returns the screen's
// arguments as a map (nulls as null variants) or throws RouteError for a programming error.
class RouteArguments {
public:
    // "/media/:type/:id": type defaults to "movie", a non-numeric id gives 0; the payload is used
    // when it is a MediaListModel, otherwise a "Loading..." placeholder entry for that id and type.
    // → {type, id, item (MediaListModel)}
    static QVariantMap mediaDetails(const QVariantMap& params, const QVariant& payload);

    // "/player" and "/moviebox-player": the payload must be a map with mediaId (integer),
    // mediaType and title (texts); subtitle, seasonNumber, episodeNumber and startPositionMs may be
    // absent or null. streamUrl and isOffline are read by "/player" only.
    // → every key present, absent optionals as null
    static QVariantMap player(const QVariant& payload, bool readsStreamKeys);

    // "/embed-player": the embed page address; a missing or empty one gives the sample page
    // (deployment value SAMPLE_EMBED_URL). → {url}
    static QVariantMap embedPlayer(const QVariant& payload);

    // "/person/:id": the id must be an integer; name defaults to "Cast Member".
    // → {id, name, profileUrl}
    static QVariantMap person(const QVariantMap& params, const QVariant& payload);

    // "/genre/:id": the id must be an integer; title defaults to "Genre". → {id, title}
    static QVariantMap genre(const QVariantMap& params, const QVariant& payload);

    // "/network/:id": the id is kept as text; title defaults to "Network". → {id, title}
    static QVariantMap network(const QVariantMap& params, const QVariant& payload);

    // "/playlist-details": the playlist payload is required. → {playlist}
    static QVariantMap playlistDetails(const QVariant& payload);

    // The embed page used when "/embed-player" is opened without an address.
    static QString sampleEmbedUrl();
    static constexpr const char* kDefaultSampleEmbedUrl =
        "https://www.youtube-nocookie.com/embed/aqz-KE-bpKQ";

    // An optional sign and decimal digits within the 32-bit range, nothing else.
    static std::optional<int> parseId(const QString& text);
    // Integer payload values: any integer type, or a whole double (numbers from QML are doubles).
    static std::optional<qint64> integerValue(const QVariant& value);
    // The same as an int; nothing for null, undefined or anything but a whole number.
    static std::optional<int> optionalInt(const QVariant& value);
    static bool isNullish(const QVariant& value);
};

} // namespace tavelo
