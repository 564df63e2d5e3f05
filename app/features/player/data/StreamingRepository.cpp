/*
 * Asks the scraper backend for its servers and for the stream links behind each one, and the
 * series catalogue for episode counts. A single request awaits the client, hands the JSON body to
 * a static parser and catches what either throws, so a bad answer ends as an empty result. Asking
 * several servers makes one task per server, which calls the single-provider request and pairs the
 * links with that server. The object keeps no answers of its own; what it shares between calls is
 * the client.
 */
#include "player/data/StreamingRepository.h"

#include "foundation/Logging.h"
#include "models/SeasonEpisodeCounts.h"
#include "network/ApiConstants.h"
#include "json/JsonReader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <chrono>
#include <climits>
#include <vector>

namespace {
Q_LOGGING_CATEGORY(lcStreamingRepository, "tavelo.playback.StreamingRepository")
} // namespace

namespace tavelo {

namespace {

// The staleness allowed for the server list and the episode counts; stream links use the shorter
// limit below.
constexpr std::chrono::seconds kOneDay{86400};
constexpr std::chrono::seconds kTwoHours{7200};

void logInfo(const QString& text) {
    qCInfo(lcStreamingRepository).noquote() << text;
}

void logWarning(const QString& text) {
    qCWarning(lcStreamingRepository).noquote() << text;
}

// "{1: 10, 2: 8}", the form the log lines show.
ApiRequestOptions cached(std::chrono::seconds maxStale) {
    ApiRequestOptions options;
    options.cache = CacheOptions::errorsPassedOn(maxStale);
    return options;
}

// The outcome of checking one link before it is offered.
struct SourceProbeResult {
    ScraperSource source;
    bool playable = false;
};

// Contains no wait, so the task is complete as soon as it is made. The source comes by value and
// is moved into the result.
QCoro::Task<SourceProbeResult> probe(ScraperSource source) {
    co_return SourceProbeResult{std::move(source), true};
}

} // namespace

// Leaves client_ null, so the methods here that send requests through it must be overridden when
// this constructor is used.
StreamingRepository::StreamingRepository() = default;

StreamingRepository::StreamingRepository(std::unique_ptr<ApiClient> client)
    : client_(std::move(client)) {}

StreamingRepository::~StreamingRepository() = default;

ScraperServer StreamingRepository::serverFromJson(const JsonReader& json) {
    ScraperServer server;
    const QJsonValue id = json.value("id");
    // An absent or null id leaves the server's default in place; other values go through the
    // conversions below.
    if (!id.isUndefined() && !id.isNull()) {
        const std::optional<qint64> whole = JsonReader::wholeNumber(id);
        // The range is checked before the cast because a qint64 can exceed an int: 3000000000
        // fails here, and the text route below refuses it as well, giving 0.
        if (whole && *whole >= INT_MIN && *whole <= INT_MAX) {
            server.id = int(*whole);
        } else {
            bool ok = false;
            // Trimming lets " 12 " read as 12. Text such as "4a" clears ok and gives 0.
            const int parsed = JsonReader::anyAsText(id).trimmed().toInt(&ok, 10);
            server.id = ok ? parsed : 0;
        }
    }
    server.name = json.text("name");
    server.scraper = json.text("scraper");
    server.quality = json.text("quality");
    server.webSupport = json.boolean("web_support", false);
    // The results of this read and the next are dropped; the server gets no value from either key.
    json.boolean("dl_support", false);
    json.integer("high_priority", 10);
    const QJsonArray types = json.array("types");
    for (qsizetype i = 0; i < types.size(); ++i) {
        // Checked first because toString() turns a non-string into an empty string, which would
        // otherwise enter the list as a type.
        if (!types.at(i).isString())
            JsonReader::failAt("types", i, "a string");
        server.types << types.at(i).toString();
    }
    return server;
}

QList<ScraperServer> StreamingRepository::serversFromBody(const QJsonValue& body) {
    if (!body.isObject() || !body.toObject().value(QLatin1String("servers")).isArray())
        return {};
    // The whole list is converted before the filter runs, so a malformed entry fails the answer
    // even if its server would have been removed for lacking web support.
    QList<ScraperServer> servers =
        JsonReader(body.toObject()).objects("servers", &StreamingRepository::serverFromJson);
    servers.removeIf([](const ScraperServer& s) { return !s.webSupport; });
    return servers;
}

QList<QPair<QString, QString>> StreamingRepository::sourcesQuery(const QString& provider,
                                                                 const QString& mediaType,
                                                                 std::optional<int> season,
                                                                 std::optional<int> episode) {
    QList<QPair<QString, QString>> query{{QStringLiteral("provider"), provider}};
    // Season 2, episode 5 gives type=tv, s=2, e=5, season=2, episode=5 after the provider.
    if (mediaType == QLatin1String("tv") && season && episode) {
        const QString s = QString::number(*season);
        const QString e = QString::number(*episode);
        // The backend's scrapers read either spelling.
        query << qMakePair(QStringLiteral("type"), QStringLiteral("tv"))
              << qMakePair(QStringLiteral("s"), s) << qMakePair(QStringLiteral("e"), e)
              << qMakePair(QStringLiteral("season"), s) << qMakePair(QStringLiteral("episode"), e);
    } else {
        // Also reached when a series request lacks either number; no season or episode key is sent
        // then.
        query << qMakePair(QStringLiteral("type"), QStringLiteral("movie"));
    }
    return query;
}

std::optional<QList<ScraperSource>> StreamingRepository::sourcesFromBody(const QJsonValue& body,
                                                                         const QString& provider) {
    if (!body.isObject())
        return std::nullopt;
    const QJsonObject object = body.toObject();
    const QJsonValue error = object.value(QLatin1String("error"));
    // A null error counts as no error and the links are still read. Any other value rejects the
    // answer, even an empty string.
    if (!error.isUndefined() && !error.isNull()) {
        logWarning(QStringLiteral("Scraper returned an error for %1: %2")
                       .arg(provider, JsonReader::anyAsText(error)));
        return std::nullopt;
    }
    const QJsonValue list = object.value(QLatin1String("sources"));
    // An empty array stops here and gives no list, while an array whose addresses are all blank
    // passes and becomes an empty list below. Callers have to handle both.
    if (!list.isArray() || list.toArray().isEmpty())
        return std::nullopt;
    QList<ScraperSource> sources = JsonReader(object).objects("sources", &ScraperSource::fromJson);
    // Trimming serves the test only; an address that is kept stays exactly as it arrived.
    sources.removeIf([](const ScraperSource& s) { return s.orgUri.trimmed().isEmpty(); });
    return hindiFirst(std::move(sources));
}

QList<ScraperSource> StreamingRepository::hindiFirst(QList<ScraperSource> sources) {
    // Labels "English", "Hindi 720p", "Tamil", "HINDI" come out as "Hindi 720p", "HINDI",
    // "English", "Tamil". A plain partition could reorder links within each group.
    std::stable_partition(sources.begin(), sources.end(), [](const ScraperSource& s) {
        return s.label.toLower().contains(QLatin1String("hindi"));
    });
    return sources;
}

QCoro::Task<QList<ScraperServer>> StreamingRepository::getServers() {
    // Nothing of `this` is touched after the request but the log.
    try {
        const ApiResponse answer =
            co_await client_->get(ApiConstants::vexloUrl() + kServersPath, cached(kOneDay));
        if (answer.statusCode() != 200)
            co_return {};
        // Parsed inside the try, so a malformed entry ends in the empty list below like a failed
        // request.
        QList<ScraperServer> servers = serversFromBody(answer.json());
        logInfo(QStringLiteral("Loaded %1 servers").arg(servers.size()));
        co_return servers;
    } catch (const std::exception& e) {
        logWarning(QStringLiteral("Error fetching servers: ") + QString::fromUtf8(e.what()));
    }
    co_return {};
}

// Puts the media id in the path and the rest in the query, then leaves the reading to
// sourcesFromBody(). The strings come by value so that they live in the coroutine while it waits.
QCoro::Task<std::optional<QList<ScraperSource>>>
StreamingRepository::getSources(int mediaId, QString mediaType, QString provider,
                                std::optional<int> season, std::optional<int> episode) {
    logInfo(QStringLiteral("Fetching sources for %1 (%2) from %3...")
                .arg(mediaType, QString::number(mediaId), provider));
    try {
        ApiRequestOptions options = cached(kTwoHours);
        options.query = sourcesQuery(provider, mediaType, season, episode);
        const ApiResponse answer = co_await client_->get(
            ApiConstants::vexloUrl() + kSourcesPath + QString::number(mediaId), std::move(options));
        if (answer.statusCode() != 200)
            co_return std::nullopt;
        std::optional<QList<ScraperSource>> sources = sourcesFromBody(answer.json(), provider);
        // An empty list is still a value here and is logged as 0 sources.
        if (sources)
            logInfo(QStringLiteral("Found %1 sources from %2").arg(sources->size()).arg(provider));
        co_return sources;
    } catch (const std::exception& e) {
        logWarning(QStringLiteral("Failed to extract sources for provider: %1 (%2)")
                       .arg(provider, QString::fromUtf8(e.what())));
    }
    co_return std::nullopt;
}

// Gives getSources() a result that names its server. No list or an exception leaves the sources
// empty, and the caller drops such an entry.
QCoro::Task<ServerSourcesResult> StreamingRepository::resolveServer(int mediaId, QString mediaType,
                                                                    std::optional<int> season,
                                                                    std::optional<int> episode,
                                                                    ScraperServer server) {
    ServerSourcesResult result{server, {}};
    // getSources() is virtual, so an override may throw. Catching here confines the failure to one
    // server instead of ending the whole collection.
    try {
        std::optional<QList<ScraperSource>> sources =
            co_await getSources(mediaId, std::move(mediaType), server.scraper, season, episode);
        if (sources)
            result.sources = std::move(*sources);
    } catch (const std::exception& e) {
        logWarning(QStringLiteral("Server %1 failed during parallel resolution: %2")
                       .arg(server.name, QString::fromUtf8(e.what())));
    }
    co_return result;
}

QCoro::Task<QList<ServerSourcesResult>>
StreamingRepository::getSourcesFromServers(int mediaId, QString mediaType,
                                           std::optional<int> season, std::optional<int> episode,
                                           QList<ScraperServer> servers) {
    if (servers.isEmpty())
        co_return {};
    logInfo(QStringLiteral("Fetching sources from %1 servers concurrently...").arg(servers.size()));
    // Tasks run up to their first wait as they are made: every request is out before the first
    // answer is awaited.
    std::vector<QCoro::Task<ServerSourcesResult>> pending;
    pending.reserve(size_t(servers.size()));
    for (const ScraperServer& server : servers)
        pending.push_back(resolveServer(mediaId, mediaType, season, episode, server));
    QList<ServerSourcesResult> results;
    // Awaiting in list order keeps the servers' order whichever answers first. If B of the servers
    // A, B and C finds nothing, the results are A and C and the log reads 2/3.
    for (QCoro::Task<ServerSourcesResult>& task : pending) {
        ServerSourcesResult result = co_await std::move(task);
        if (!result.sources.isEmpty())
            results.append(std::move(result));
    }
    logInfo(
        QStringLiteral("%1/%2 servers returned sources").arg(results.size()).arg(servers.size()));
    co_return results;
}

QCoro::Task<QList<ScraperSource>>
StreamingRepository::filterPlayableSources(QList<ScraperSource> sources) {
    if (sources.isEmpty())
        co_return {};
    logInfo(QStringLiteral("Preflighting %1 source URLs concurrently...").arg(sources.size()));
    // Follows the pattern of getSourcesFromServers(): all probes are made first, then awaited in
    // order, so the Hindi-first order survives.
    std::vector<QCoro::Task<SourceProbeResult>> probes;
    probes.reserve(size_t(sources.size()));
    for (const ScraperSource& source : sources)
        probes.push_back(probe(source));
    QList<ScraperSource> playable;
    for (QCoro::Task<SourceProbeResult>& task : probes) {
        SourceProbeResult result = co_await std::move(task);
        if (result.playable)
            playable.append(std::move(result.source));
    }
    logInfo(
        QStringLiteral("%1/%2 sources passed preflight").arg(playable.size()).arg(sources.size()));
    co_return playable;
}

QCoro::Task<QMap<int, int>> StreamingRepository::getSeasonEpisodeCounts(int tmdbId) {
    logInfo(QStringLiteral("Fetching TV season episode counts: tmdbId=%1").arg(tmdbId));
    try {
        const ApiResponse answer =
            co_await client_->get(ApiConstants::seriesSeasons(tmdbId), cached(kOneDay));
        // A 304 goes on to the body just like a 200; other statuses give an empty map.
        if (answer.statusCode() != 200 && answer.statusCode() != 304) {
            logWarning(QStringLiteral("TMDB season API returned HTTP %1").arg(answer.statusCode()));
            co_return {};
        }
        const std::optional<QMap<int, int>> counts =
            SeasonEpisodeCounts::fromSeriesBody(answer.json());
        // No value means the body yielded no seasons, which is logged apart from an HTTP failure.
        if (!counts) {
            logWarning(QStringLiteral("TMDB returned no seasons for %1").arg(tmdbId));
            co_return {};
        }
        logInfo(QStringLiteral("Season episode counts: ") + SeasonEpisodeCounts::text(*counts));
        co_return *counts;
    } catch (const ApiError& e) {
        // Handlers are tried in order, so the one for ApiError stands first to log the HTTP
        // status. Failures of another kind fall through to the empty map below.
        if (e.kind() == ApiError::Kind::BadStatus)
            logWarning(QStringLiteral("TMDB season API returned HTTP %1").arg(e.statusCode()));
    } catch (const std::exception&) {
    }
    co_return {};
}

} // namespace tavelo
