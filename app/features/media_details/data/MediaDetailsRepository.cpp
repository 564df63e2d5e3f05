/*
 * Fetches the records behind a title page and parses them into models. The public methods get
 * their JSON through fetchJson, which uses the supplied fetch_ if there is one and the ApiClient
 * otherwise, and the body must be an object before anything is read from it. Transport and parsing
 * errors are caught together in each public method, which either rethrows them with a prefix or
 * logs them and returns an empty list.
 */
#include "media_details/data/MediaDetailsRepository.h"

#include "foundation/Logging.h"
#include "network/ApiClient.h"
#include "network/ApiConstants.h"
#include "json/JsonReader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <stdexcept>

namespace {
Q_LOGGING_CATEGORY(lcMediaDetailsRepository, "tavelo.catalogue.MediaDetailsRepository")
} // namespace

namespace tavelo {

namespace {

// The check has to come first: QJsonValue::toObject turns any other kind of value into an empty
// object, which would hide a wrong answer.
QJsonObject requireObject(const QJsonValue& body) {
    if (!body.isObject())
        throw JsonReadError(QString(), QStringLiteral("a JSON object"));
    return body.toObject();
}

// Keeps only the text of the cause. Its type is lost, so callers cannot catch a network error
// separately from a parsing error.
std::runtime_error fetchFailure(const char* what, const std::exception& cause) {
    return std::runtime_error(std::string(what) + cause.what());
}

} // namespace

// Leaves fetch_ empty, which is what sends fetchJson to the client. The client is not owned and
// must outlive this repository.
MediaDetailsRepository::MediaDetailsRepository(ApiClient& client)
    : client_(&client) {}

// The function must be callable, since client_ stays null here and fetchJson would turn to it if
// fetch_ were empty.
MediaDetailsRepository::MediaDetailsRepository(JsonFetch fetch)
    : fetch_(std::move(fetch)) {}

QCoro::Task<QJsonValue> MediaDetailsRepository::fetchJson(QString url) {
    if (fetch_)
        co_return co_await fetch_(std::move(url));
    const ApiResponse answer = co_await client_->get(url);
    co_return answer.json();
}

QCoro::Task<MovieDetailsModel> MediaDetailsRepository::getMovieDetails(int id) {
    try {
        const QJsonValue body = co_await fetchJson(ApiConstants::movieDetails(id));
        co_return MovieDetailsModel::fromJson(requireObject(body));
    } catch (const std::exception& e) {
        throw fetchFailure("Failed to fetch movie details: ", e);
    }
}

QCoro::Task<SeriesDetailsModel> MediaDetailsRepository::getSeriesDetails(int id) {
    try {
        const QJsonValue body = co_await fetchJson(ApiConstants::seriesDetails(id));
        co_return SeriesDetailsModel::fromJson(requireObject(body));
    } catch (const std::exception& e) {
        throw fetchFailure("Failed to fetch TV series details: ", e);
    }
}

QCoro::Task<QList<EpisodeModel>> MediaDetailsRepository::getSeasonEpisodes(int seasonNumber,
                                                                           int seriesId) {
    try {
        const QJsonValue body =
            co_await fetchJson(ApiConstants::tvSeasonDetails(seriesId, seasonNumber));
        const JsonReader json(requireObject(body));
        co_return json.objects("episodes",
                               [](const JsonReader& e) { return EpisodeModel::fromJson(e); });
    } catch (const std::exception& e) {
        qCWarning(lcMediaDetailsRepository)
            << "Error fetching season" << seasonNumber << "of" << seriesId << ":" << e.what();
        co_return QList<EpisodeModel>{};
    }
}

QCoro::Task<QJsonArray> MediaDetailsRepository::fetchResults(QString url) {
    const QJsonValue body = co_await fetchJson(std::move(url));
    const JsonReader json(requireObject(body));
    co_return json.array("results");
}

QCoro::Task<QList<MediaListModel>> MediaDetailsRepository::getSimilars(int id, QList<int> genreIds,
                                                                       std::optional<int> castId,
                                                                       QString type) {
    try {
        QJsonArray results = co_await fetchResults(
            ApiConstants::customHistoryRecommendations(genreIds, id, castId, type));
        // With a cast filter and 3 results, the query is repeated without the cast and its entries
        // are appended, so the cast matches stay in front; 5 results are enough to skip this.
        // Without castId the first query was already cast-free, and repeating it would ask the
        // same question.
        if (results.size() < kMinSimilarsBeforeFallback && castId) {
            const QJsonArray more = co_await fetchResults(
                ApiConstants::customHistoryRecommendations(genreIds, id, std::nullopt, type));
            for (const QJsonValue& element : more)
                results.append(element);
        }
        QList<MediaListModel> similars;
        // An upper bound, as the requested title is dropped below. It can be recognised only after
        // parsing, when its id is known.
        similars.reserve(results.size());
        for (qsizetype i = 0; i < results.size(); ++i) {
            const QJsonValue element = results.at(i);
            if (!element.isObject())
                JsonReader::failAt("results", i, "a JSON object");
            MediaListModel item = MediaListModel::fromJson(element.toObject(), type);
            if (item.id() != id)
                similars.append(std::move(item));
        }
        co_return similars;
    } catch (const std::exception& e) {
        qCWarning(lcMediaDetailsRepository)
            << "Error fetching similar titles of" << id << ":" << e.what();
        co_return QList<MediaListModel>{};
    }
}

} // namespace tavelo
