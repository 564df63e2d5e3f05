/*
 * Fetches streams, subtitles and season sizes for a title and turns the JSON answers into typed
 * lists and maps. The fetching methods share one pattern: build the request, await the client,
 * check the status and the shape of the body, then skip unusable items. Failures are caught inside
 * and end in an empty result, so a caller can't tell "none found" from "request failed". Streams
 * are also sorted before they are returned, and they and the season counts go through a client
 * with its own timeouts, while subtitles use the general one.
 */
#include "moviebox_player/data/MovieBoxStreamingRepository.h"

#include "foundation/Logging.h"
#include "models/SeasonEpisodeCounts.h"
#include "network/ApiConstants.h"
#include "json/JsonReader.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>
#include <climits>

namespace {
Q_LOGGING_CATEGORY(lcMovieBoxStreamingRepository, "tavelo.playback.MovieBoxStreamingRepository")
} // namespace

namespace tavelo {

namespace {

// Used for the log line only; the requests leave a missing number out.
QString optionalText(std::optional<int> value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

// "{1: 10, 2: 8}", the form the log lines show.
bool isTv(const QString& mediaType) {
    return mediaType == QLatin1String("tv");
}

} // namespace

MovieBoxStreamingRepository::MovieBoxStreamingRepository() = default;

// Without a stream client, one is derived from the general client's settings, so client must not
// be null in that case.
MovieBoxStreamingRepository::MovieBoxStreamingRepository(std::unique_ptr<ApiClient> client,
                                                         std::unique_ptr<ApiClient> streamClient)
    : client_(std::move(client))
    , streamClient_(std::move(streamClient)) {
    if (!streamClient_) {
        // The settings are copied and just the two timeouts replaced, so the stream client
        // otherwise behaves like the general one.
        ApiClientSettings settings = client_->settings();
        settings.connectTimeout = kStreamConnectTimeout;
        settings.receiveTimeout = kStreamReceiveTimeout;
        streamClient_ = std::make_unique<ApiClient>(std::move(settings));
    }
}

MovieBoxStreamingRepository::~MovieBoxStreamingRepository() = default;

QCoro::Task<QList<MovieBoxSource>>
MovieBoxStreamingRepository::getStreams(int tmdbId, QString mediaType, std::optional<int> season,
                                        std::optional<int> episode) {
    qCInfo(lcMovieBoxStreamingRepository).noquote()
        << QStringLiteral("Fetching "
                          "MovieBox streams: tmdbId=%1, type=%2, "
                          "season=%3, episode=%4")
               .arg(QString::number(tmdbId), mediaType, optionalText(season),
                    optionalText(episode));
    // Nothing of `this` is touched after the request but the log: a repository destroyed
    // meanwhile only cancels it.
    try {
        ApiRequestOptions options;
        options.withQuery(QStringLiteral("tmdbId"), QString::number(tmdbId))
            .withQuery(QStringLiteral("type"), mediaType);
        // Season and episode are sent for series only; for a film they are ignored even when
        // given. Each is left out on its own when it has no value.
        if (isTv(mediaType)) {
            if (season)
                options.withQuery(QStringLiteral("season"), QString::number(*season));
            if (episode)
                options.withQuery(QStringLiteral("episode"), QString::number(*episode));
        }
        // The media type was taken by value and the options are moved in, so neither depends on
        // the caller's variables while the request is pending.
        const ApiResponse answer = co_await streamClient_->get(
            ApiConstants::movieUrl() + kStreamsPath, std::move(options));
        if (answer.statusCode() != 200) {
            qCWarning(lcMovieBoxStreamingRepository)
                << "MovieBox API returned HTTP" << answer.statusCode();
            co_return {};
        }
        const QJsonValue body = answer.json();
        // toObject() on a body that is no object gives an empty object, and the lookup then gives
        // undefined. That is why the shape can be checked afterwards, in one condition.
        const QJsonValue streams = body.toObject().value(QLatin1String("streams"));
        if (!body.isObject() || !streams.isArray() || streams.toArray().isEmpty())
            co_return {};
        QList<MovieBoxSource> sources;
        for (const QJsonValue& item : streams.toArray()) {
            // A malformed item is skipped on its own and the others are kept.
            if (!item.isObject())
                continue;
            MovieBoxSource source = MovieBoxSource::fromJson(item.toObject());
            // A source without a url can't be played, so one that is empty or only blanks is
            // dropped. The count logged below is therefore that of the usable streams.
            if (!source.url.trimmed().isEmpty())
                sources.append(std::move(source));
        }
        qCInfo(lcMovieBoxStreamingRepository).noquote()
            << QStringLiteral("MovieBox returned %1 streams").arg(sources.size());
        co_return sortSources(std::move(sources));
    } catch (const ApiError& e) {
        // A bad status can arrive as an exception as well as an answer, so it is logged here with
        // the same wording as above.
        if (e.kind() == ApiError::Kind::BadStatus)
            qCWarning(lcMovieBoxStreamingRepository)
                << "MovieBox API returned HTTP" << e.statusCode();
        else
            qCWarning(lcMovieBoxStreamingRepository) << "Error fetching MovieBox "
                                                        "streams:"
                                                     << e.what();
    } catch (const std::exception& e) {
        qCWarning(lcMovieBoxStreamingRepository) << "Error fetching MovieBox streams:" << e.what();
    }
    // Reached after a caught exception, because co_await isn't needed here and the handlers above
    // only log.
    co_return {};
}

QCoro::Task<QList<SubtitleSource>>
MovieBoxStreamingRepository::getSubtitles(int tmdbId, QString mediaType, std::optional<int> season,
                                          std::optional<int> episode) {
    try {
        // Gives a path such as "/tv/100/2/5" for season 2, episode 5 of title 100, and
        // "/movie/100" for a film. An episode without a season is left out, as its number would
        // land in the season's place.
        QString url = ApiConstants::subtitleUrl() + QLatin1Char('/') + mediaType +
                      QLatin1Char('/') + QString::number(tmdbId);
        // An episode's files; a series request without its numbers asks for the series'
        // (never for a season called "null").
        if (isTv(mediaType) && season) {
            url += QLatin1Char('/') + QString::number(*season);
            if (episode)
                url += QLatin1Char('/') + QString::number(*episode);
        }
        const ApiResponse answer = co_await client_->get(url);
        if (answer.statusCode() != 200)
            co_return {};
        const QJsonValue body = answer.json();
        const QJsonValue list = body.toObject().value(QLatin1String("subtitles"));
        if (!body.isObject() || !list.isArray())
            co_return {};
        QList<SubtitleSource> subtitles;
        for (const QJsonValue& item : list.toArray()) {
            if (!item.isObject())
                continue;
            SubtitleSource subtitle = SubtitleSource::fromJson(item.toObject());
            // Entries without a usable url are dropped; the rest keep the order of the answer.
            if (!subtitle.url.trimmed().isEmpty())
                subtitles.append(std::move(subtitle));
        }
        co_return subtitles;
    } catch (const std::exception& e) {
        // A malformed score, fps or framerate spoils the whole list too.
        qCWarning(lcMovieBoxStreamingRepository) << "Error fetching subtitles:" << e.what();
    }
    co_return {};
}

QCoro::Task<QList<MovieBoxSource>>
MovieBoxStreamingRepository::filterPlayableSources(QList<MovieBoxSource> sources) {
    // The players find out for themselves: a stream that fails is retried and then replaced, so
    // no probe request is spent here.
    co_return sources;
}

QCoro::Task<QMap<int, int>> MovieBoxStreamingRepository::getSeasonEpisodeCounts(int tmdbId) {
    try {
        const ApiResponse answer = co_await streamClient_->get(ApiConstants::seriesSeasons(tmdbId));
        // 304 is let through as well, and its body is then read like that of a 200.
        if (answer.statusCode() != 200 && answer.statusCode() != 304) {
            qCWarning(lcMovieBoxStreamingRepository)
                << "TMDB season API returned HTTP" << answer.statusCode();
            co_return {};
        }
        const std::optional<QMap<int, int>> found =
            SeasonEpisodeCounts::fromSeriesBody(answer.json());
        // A body that gives no counts ends in an empty map, the same result as a failed request.
        if (!found)
            co_return {};
        const QMap<int, int>& counts = *found;
        qCInfo(lcMovieBoxStreamingRepository).noquote()
            << QStringLiteral("TMDB returned season episode "
                              "counts: ") +
                   SeasonEpisodeCounts::text(counts);
        co_return counts;
    } catch (const ApiError& e) {
        // Only a bad status is logged; other failures just lead to the empty map below.
        if (e.kind() == ApiError::Kind::BadStatus)
            qCWarning(lcMovieBoxStreamingRepository)
                << "TMDB season API returned HTTP" << e.statusCode();
    } catch (const std::exception&) {
    }
    co_return {};
}

// Puts "hindi" providers first, in any letter case, and sorts by falling quality within each
// group. Providers "A" 1080P, "Hindi" 720P and "Hindi" 1080P come out as "Hindi" 1080P, "Hindi"
// 720P, "A" 1080P.
QList<MovieBoxSource> MovieBoxStreamingRepository::sortSources(QList<MovieBoxSource> sources) {
    const auto isHindi = [](const MovieBoxSource& s) {
        return s.provider.toLower().contains(QLatin1String("hindi"));
    };
    // The stable sort keeps the backend's order among equals. The comparison has to stay strict:
    // with >= two equal sources would each come before the other, which the algorithm doesn't
    // allow.
    std::stable_sort(sources.begin(), sources.end(),
                     [&](const MovieBoxSource& a, const MovieBoxSource& b) {
                         const bool hindiA = isHindi(a);
                         const bool hindiB = isHindi(b);
                         if (hindiA != hindiB)
                             return hindiA;
                         return qualityValue(a.quality) > qualityValue(b.quality);
                     });
    return sources;
}

// Takes the first run of digits, so "1080P" gives 1080. Text without digits gives 0 and sorts
// behind the numbered qualities of its group.
int MovieBoxStreamingRepository::qualityValue(const QString& quality) {
    // Static, so the pattern is built once and not again for every comparison of the sort.
    static const QRegularExpression digits(QStringLiteral("([0-9]+)"));
    const QRegularExpressionMatch match = digits.match(quality);
    if (!match.hasMatch())
        return 0;
    bool ok = false;
    // A run of digits too large for int makes toInt fail, and the quality then counts as 0.
    const int value = match.captured(1).toInt(&ok);
    return ok ? value : 0;
}

} // namespace tavelo
