#pragma once

#include <QString>

namespace tavelo {

// Base addresses of every backend, read from the configuration asset on each call (so a test that
// loads another asset sees its values at once), and the catalogue query builders beside them.
// Every getter throws ConfigError when called before the asset is loaded.
class ApiConstants {
public:
    // The public TMDB image root, used when the deployment sets no TMDB_IMAGE_BASE_URL.
    static inline const QString kDefaultImageBaseUrl =
        QStringLiteral("https://image.tmdb.org/t/p/");

    static QString baseUrl();       // TMDB_BASE_URL
    static QString imageBaseUrl();  // TMDB_IMAGE_BASE_URL, else kDefaultImageBaseUrl
    static QString backendUrl();    // BACKEND_URL
    static QString vexloUrl();      // VEXLO_URL
    static QString movieUrl();      // MOVIE_URL
    static QString subtitleUrl();   // SUBTITLE_URL
    static QString sportsBaseUrl(); // SPORTS_BASE_URL

    // imageBaseUrl() + "w500"
    static QString posterBaseUrl();
    // sportsBaseUrl() + "/api/live/events"
    static QString liveSportsEvents();
};

} // namespace tavelo
