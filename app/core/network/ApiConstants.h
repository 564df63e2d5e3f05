#pragma once

#include <QDate>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tavelo {

// Base addresses of every backend, read from the configuration asset on each call (so a test that
// loads another asset sees its values at once), and the builders of every catalogue address.
// Getters and builders throw ConfigError when called before the asset is loaded.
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

    // imageBaseUrl() + size + path, for records' display addresses. Never throws: before the
    // configuration is loaded it uses the public image root.
    static QString imageUrl(QLatin1StringView size, const QString& path);

    // Catalogue query values, written into the addresses as they are ("|" is the catalogue's
    // "or", "," its "and").
    static inline const QString kIndianLanguages =
        QStringLiteral("hi|ta|te|ml|kn|bn|mr|pa|gu|or|as|ur|en");
    static inline const QString kTvNetworkIds =
        QStringLiteral("213|1024|3919|2739|3559|3543|3662|6185|3186|2486");
    static inline const QString kExcludedTvGenres = QStringLiteral("10764,10767,10766,10763");
    static inline const QString kReleaseTypes = QStringLiteral("2|3|4|5|6");

    struct StreamingPlatform {
        QString name;
        QString tvNetworkId;     // catalogue network id, for series ("with_networks")
        QString movieProviderId; // watch-provider id in region IN, for films
    };
    // The eight platforms, in the order the search page shows them.
    static const QList<StreamingPlatform>& streamingPlatformTable();
    // Their names, in table order.
    static QStringList streamingPlatforms();

    // A date as the catalogue reads it: "2025-03-07" (the year unpadded). The builders below
    // take the day the lists end on; today's local date by default, computed for every address.
    static QString dateText(QDate date);

    static QString trending();
    static QString popularMovies(QDate today = QDate::currentDate());
    static QString popularSeries(QDate today = QDate::currentDate());
    static QString indiaTopMovies(QDate today = QDate::currentDate());
    // Series map the film genres 28 and 878 to their series counterparts 10759 and 10765.
    static QString discoverByGenre(int genreId, int page, const QString& mediaType,
                                   QDate today = QDate::currentDate());
    // `id` is a watch-provider id for "movie", a network id otherwise (see networkIdFromTitle).
    static QString discoverByNetwork(const QString& id, int page, const QString& mediaType,
                                     QDate today = QDate::currentDate());
    // The platform's network id for "tv", its provider id otherwise; "" for an unknown name.
    static QString networkIdFromTitle(const QString& name, const QString& mediaType);
    // Similar titles of a details page, seeded by the shown title's id.
    static QString customHistoryRecommendations(const QList<int>& genreIds, int seedId,
                                                std::optional<int> castId, const QString& mediaType,
                                                QDate today = QDate::currentDate());
    static QString searchMulti(const QString& query, int page);
    static QString movieDetails(int id);
    static QString seriesDetails(int id);
    static QString seriesSeasons(int id);
    static QString tvSeasonDetails(int seriesId, int seasonNumber);
    static QString personDetails(int id);
};

} // namespace tavelo
