/*
 * Builds the addresses of the services as plain strings, from configured base addresses and fixed
 * filters. The base is read from AppConfig at each call, and the date limit comes from the caller,
 * so a result depends on configuration and arguments alone. One platform table serves both the
 * list of names and the lookup of ids. Nothing here sends a request or checks an address.
 */
#include "network/ApiConstants.h"

#include "config/AppConfig.h"

#include <QUrl>

namespace tavelo {

namespace {

// Pads without cutting: 7 becomes "07" and 12 stays "12".
QString twoDigits(int value) {
    return QString::number(value).rightJustified(2, u'0');
}

} // namespace

// Endpoints append paths that begin with "/", so the configured value should not end in one.
// ApiClient folds double slashes when it joins a relative path, but not in an absolute URL.
QString ApiConstants::baseUrl() {
    return AppConfig::get(QStringLiteral("TMDB_BASE_URL"));
}

// Sizes are appended with no separator, so a configured value has to end in "/".
QString ApiConstants::imageBaseUrl() {
    return AppConfig::getOr(QStringLiteral("TMDB_IMAGE_BASE_URL"), kDefaultImageBaseUrl);
}

QString ApiConstants::backendUrl() {
    return AppConfig::get(QStringLiteral("BACKEND_URL"));
}
QString ApiConstants::vexloUrl() {
    return AppConfig::get(QStringLiteral("VEXLO_URL"));
}
QString ApiConstants::movieUrl() {
    return AppConfig::get(QStringLiteral("MOVIE_URL"));
}
QString ApiConstants::subtitleUrl() {
    return AppConfig::get(QStringLiteral("SUBTITLE_URL"));
}
QString ApiConstants::sportsBaseUrl() {
    return AppConfig::get(QStringLiteral("SPORTS_BASE_URL"));
}

QString ApiConstants::posterBaseUrl() {
    return imageBaseUrl() + QStringLiteral("w500");
}

QString ApiConstants::liveSportsEvents() {
    return sportsBaseUrl() + QStringLiteral("/api/live/events");
}

// Joins the parts as they are: size "w500" and path "/a.jpg" add "w500/a.jpg" to the root, so the
// path must bring its own leading slash.
QString ApiConstants::imageUrl(QLatin1StringView size, const QString& path) {
    // Until the configuration is loaded the built-in root is used and AppConfig is not asked for a
    // value.
    const QString root = AppConfig::isLoaded() ? imageBaseUrl() : kDefaultImageBaseUrl;
    return root + size + path;
}

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. Row order is the order of streamingPlatforms(), and names must differ by more than case
// because the lookup stops at the first match.
const QList<ApiConstants::StreamingPlatform>& ApiConstants::streamingPlatformTable() {
    static const QList<StreamingPlatform> table{
        {QStringLiteral("Netflix"), QStringLiteral("213"), QStringLiteral("8")},
        {QStringLiteral("Amazon Prime"), QStringLiteral("1024"), QStringLiteral("119")},
        {QStringLiteral("JioCinema"), QStringLiteral("4008"), QStringLiteral("220")},
        {QStringLiteral("Crunchyroll"), QStringLiteral("1112"), QStringLiteral("283")},
        {QStringLiteral("SonyLIV"), QStringLiteral("2646"), QStringLiteral("237")},
        {QStringLiteral("ZEE5"), QStringLiteral("2590"), QStringLiteral("232")},
        {QStringLiteral("Alt Balaji"), QStringLiteral("2112"), QStringLiteral("319")},
        {QStringLiteral("ULLU"), QStringLiteral("2902"), QStringLiteral("1765")},
    };
    return table;
}

QStringList ApiConstants::streamingPlatforms() {
    QStringList names;
    for (const StreamingPlatform& platform : streamingPlatformTable())
        names.append(platform.name);
    return names;
}

// Gives year-month-day with padded month and day: 7 March 2024 becomes "2024-03-07". An invalid
// QDate yields "0-00-00", so pass a valid one.
QString ApiConstants::dateText(QDate date) {
    return QString::number(date.year()) + u'-' + twoDigits(date.month()) + u'-' +
           twoDigits(date.day());
}

QString ApiConstants::trending() {
    return baseUrl() + QStringLiteral("/trending/movie/day");
}

// In these filters "|" separates alternatives, so a film needs just one of the listed release
// types. The upper date limit keeps out films dated after today.
QString ApiConstants::popularMovies(QDate today) {
    return baseUrl() +
           QStringLiteral("/discover/movie?with_origin_country=IN&with_original_language=") +
           kIndianLanguages +
           QStringLiteral("&sort_by=popularity.desc&primary_release_date.gte=2018-01-01"
                          "&primary_release_date.lte=") +
           dateText(today) + QStringLiteral("&with_release_type=2|3|4|5|6&vote_count.gte=20");
}

QString ApiConstants::popularSeries(QDate today) {
    return baseUrl() +
           QStringLiteral("/discover/tv?with_origin_country=IN&with_original_language=") +
           kIndianLanguages + QStringLiteral("&with_networks=") + kTvNetworkIds +
           QStringLiteral("&without_genres=") + kExcludedTvGenres +
           QStringLiteral("&first_air_date.gte=2016-01-01&first_air_date.lte=") + dateText(today) +
           QStringLiteral("&sort_by=popularity.desc&vote_count.gte=5");
}

// Unlike popularMovies(), this sets no earliest date, release type or minimum vote count, and it
// names page 1 outright.
QString ApiConstants::indiaTopMovies(QDate today) {
    return baseUrl() +
           QStringLiteral("/discover/movie?with_origin_country=IN&with_original_language=") +
           kIndianLanguages + QStringLiteral("&sort_by=popularity.desc&primary_release_date.lte=") +
           dateText(today) + QStringLiteral("&page=1");
}

// Any mediaType other than "tv" takes the movie branch, whereas discoverByNetwork() treats
// anything other than "movie" as a series. Pass exactly one of these two words.
QString ApiConstants::discoverByGenre(int genreId, int page, const QString& mediaType,
                                      QDate today) {
    if (mediaType == QLatin1StringView("tv")) {
        // Series use other ids for two of the movie genres: 28 becomes 10759 and 878 becomes
        // 10765, while 35, say, stays 35.
        const int seriesGenre = genreId == 28 ? 10759 : genreId == 878 ? 10765 : genreId;
        // The query starts with "?&": the catalogue ignores the empty parameter.
        return baseUrl() + QStringLiteral("/discover/tv?&with_networks=") + kTvNetworkIds +
               QStringLiteral("&without_genres=") + kExcludedTvGenres +
               QStringLiteral("&with_genres=") + QString::number(seriesGenre) +
               QStringLiteral("&first_air_date.gte=2015-01-01&first_air_date.lte=") +
               dateText(today) + QStringLiteral("&sort_by=popularity.desc&vote_count.gte=3&page=") +
               QString::number(page);
    }
    return baseUrl() + QStringLiteral("/discover/movie?&with_genres=") + QString::number(genreId) +
           QStringLiteral("&primary_release_date.lte=") + dateText(today) +
           QStringLiteral("&with_release_type=2|3|4|5|6&sort_by=popularity.desc&vote_count.gte=3"
                          "&page=") +
           QString::number(page);
}

// The id has a different meaning in each branch: a watch provider for movies, a network for
// series. Take it from networkIdFromTitle() with the same mediaType. It is inserted without
// escaping.
QString ApiConstants::discoverByNetwork(const QString& id, int page, const QString& mediaType,
                                        QDate today) {
    if (mediaType == QLatin1StringView("movie")) {
        return baseUrl() + QStringLiteral("/discover/movie?with_watch_providers=") + id +
               QStringLiteral("&watch_region=IN&primary_release_date.lte=") + dateText(today) +
               QStringLiteral("&sort_by=popularity.desc&page=") + QString::number(page);
    }
    return baseUrl() + QStringLiteral("/discover/tv?with_networks=") + id +
           QStringLiteral("&first_air_date.lte=") + dateText(today) +
           QStringLiteral("&sort_by=popularity.desc&page=") + QString::number(page);
}

// Matches the whole name without regard to case. An unknown name gives an empty string, which the
// caller should catch, since discoverByNetwork() would put it in as an empty filter value.
QString ApiConstants::networkIdFromTitle(const QString& name, const QString& mediaType) {
    const QString wanted = name.toLower();
    for (const StreamingPlatform& platform : streamingPlatformTable()) {
        if (platform.name.toLower() == wanted)
            return mediaType == QLatin1StringView("tv") ? platform.tvNetworkId
                                                        : platform.movieProviderId;
    }
    return {};
}

QString ApiConstants::customHistoryRecommendations(const QList<int>& genreIds, int seedId,
                                                   std::optional<int> castId,
                                                   const QString& mediaType, QDate today) {
    // Two consecutive genres that rotate with the seed, so related pages differ.
    QList<int> chosen = genreIds;
    // With one or two genres there is nothing to rotate, so they are used as they are; an empty
    // list leaves the genre filter out.
    if (genreIds.size() >= 3) {
        const qint64 span = genreIds.size() - 1;
        // Adding span before the second remainder keeps start non-negative. With four genres span
        // is 3: seed 7 gives start 1, and seed -1 gives 2. The largest start is size - 2, so mid()
        // finds two genres.
        const qsizetype start = qsizetype(((qint64(seedId) % span) + span) % span);
        chosen = genreIds.mid(start, 2);
    }
    QStringList genreTexts;
    for (const int id : chosen)
        genreTexts.append(QString::number(id));

    const bool tv = mediaType == QLatin1StringView("tv");
    // An absent, zero or negative cast id means no cast filter.
    const bool withCast = castId && *castId > 0;
    // Movies are sorted by vote average whatever the seed; series switch to popularity when the
    // seed is even.
    const QString sortBy = tv && seedId % 2 == 0 ? QStringLiteral("popularity.desc")
                                                 : QStringLiteral("vote_average.desc");
    // Positive seeds spread over pages 1 to 3: seed 7 gives 7 % 3 + 1 = 2. Seeds of zero or less
    // are held at page 1, as a seed of -1 would otherwise give page 0.
    const int page = (withCast || seedId <= 0) ? 1 : seedId % 3 + 1;

    // mediaType becomes part of the path, so it must be "tv" or "movie". Both branches below begin
    // with "&", which leaves an empty first parameter after the "?".
    QString url = baseUrl() + QStringLiteral("/discover/") + mediaType + u'?';
    if (tv) {
        url += QStringLiteral("&with_networks=213|1024|3919|2739|3559|3543|3662|6185|3186|2486"
                              "&without_genres=10764,10767,10766,10763,10759"
                              "&vote_count.gte=5&first_air_date.lte=") +
               dateText(today);
    } else {
        url += QStringLiteral("&primary_release_date.gte=2010-01-01&primary_release_date.lte=") +
               dateText(today) + QStringLiteral("&with_release_type=2|3|4|5|6&vote_count.gte=5");
    }
    // Joined with "|" so that a title needs just one of the genres: 35 and 80 become "35|80".
    if (!genreTexts.isEmpty())
        url += QStringLiteral("&with_genres=") + genreTexts.join(u'|');
    if (withCast)
        url += QStringLiteral("&with_cast=") + QString::number(*castId);
    url += QStringLiteral("&sort_by=") + sortBy + QStringLiteral("&page=") + QString::number(page);
    return url;
}

QString ApiConstants::searchMulti(const QString& query, int page) {
    // Encoded as a URI component: everything but letters, digits and -_.!~*'() is escaped, so
    // "&" or "=" in the query cannot add a parameter.
    const QByteArray encoded = QUrl::toPercentEncoding(query, QByteArrayLiteral("!*'()"));
    // The query arrives as plain text and must not be escaped beforehand: "a&b" is sent as
    // "a%26b", but "a%26b" would become "a%2526b".
    return baseUrl() + QStringLiteral("/search/multi?query=") + QString::fromLatin1(encoded) +
           QStringLiteral("&page=") + QString::number(page) +
           QStringLiteral("&include_adult=false");
}

QString ApiConstants::movieDetails(int id) {
    return baseUrl() + QStringLiteral("/movie/") + QString::number(id) +
           QStringLiteral("?append_to_response=credits");
}

// The appended credits put the cast in the same answer, where SeriesDetailsModel::fromJson() looks
// for it; without them a second request would be needed.
QString ApiConstants::seriesDetails(int id) {
    return baseUrl() + QStringLiteral("/tv/") + QString::number(id) +
           QStringLiteral("?append_to_response=credits");
}

QString ApiConstants::seriesSeasons(int id) {
    return baseUrl() + QStringLiteral("/tv/") + QString::number(id) +
           QStringLiteral("?append_to_response=seasons");
}

// Takes the season's number within its series, not the season's id.
QString ApiConstants::tvSeasonDetails(int seriesId, int seasonNumber) {
    return baseUrl() + QStringLiteral("/tv/") + QString::number(seriesId) +
           QStringLiteral("/season/") + QString::number(seasonNumber);
}

// combined_credits covers film and television work together, so one request serves both.
QString ApiConstants::personDetails(int id) {
    return baseUrl() + QStringLiteral("/person/") + QString::number(id) +
           QStringLiteral("?append_to_response=combined_credits");
}

} // namespace tavelo
