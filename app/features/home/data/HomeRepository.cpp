/*
 * Fetches the home page's rows through the shared client and turns each answer into a list of
 * titles. Each row operation only describes its request; fetchRow performs it, has readRow parse
 * the body, and converts every standard exception into a HomeFeedError with a text for the user.
 * getHomeData runs the four rows side by side through settle, which parks the first failure in a
 * shared slot until all rows have ended.
 */
#include "home/data/HomeRepository.h"

#include "foundation/Logging.h"
#include "home/data/HomeFeedError.h"
#include "models/MediaListResponse.h"
#include "network/ApiClient.h"
#include "network/ApiConstants.h"

#include <QJsonObject>
#include <chrono>
#include <exception>
#include <memory>

namespace {
Q_LOGGING_CATEGORY(lcHomeRepository, "tavelo.catalogue.HomeRepository")
} // namespace

namespace tavelo {

namespace {
constexpr std::chrono::seconds kRowMaxStale{86400};

// Runs one row to its end and keeps its rows, or records its failure when it is the first one to
// arrive; never throws, so the caller can wait for every row before deciding.
QCoro::Task<QList<MediaListModel>> settle(QCoro::Task<QList<MediaListModel>> row,
                                          std::shared_ptr<std::exception_ptr> firstFailure) {
    try {
        co_return co_await std::move(row);
    } catch (...) {
        // Later failures are dropped, so the user sees one message. The slot is held through a
        // shared pointer, so each row keeps it alive independently of the caller.
        if (!*firstFailure)
            *firstFailure = std::current_exception();
    }
    // A placeholder for the failed row; getHomeData rethrows before such a list could be returned.
    co_return QList<MediaListModel>{};
}
} // namespace

HomeRepository::HomeRepository(ApiClient& client)
    : client_(&client) {}

QCoro::Task<HomeData> HomeRepository::getHomeData() {
    auto firstFailure = std::make_shared<std::exception_ptr>();
    // Tasks start running when made: all four requests are on the wire before the first await.
    auto trending = settle(getTrending(), firstFailure);
    auto indiaTop = settle(getIndiaTopMovies(), firstFailure);
    auto popularMovies = settle(getPopularMovies(), firstFailure);
    auto popularSeries = settle(getPopularSeries(), firstFailure);
    HomeData data;
    // The rows are already running, so awaiting them in turn takes about as long as the slowest
    // one, not the sum of the four.
    data.trending = co_await std::move(trending);
    data.indiaTopMovies = co_await std::move(indiaTop);
    data.popularMovies = co_await std::move(popularMovies);
    data.popularSeries = co_await std::move(popularSeries);
    // Looked at only after the last await, since any row may fail until then.
    if (*firstFailure)
        std::rethrow_exception(*firstFailure);
    co_return data;
}

QCoro::Task<QList<MediaListModel>> HomeRepository::getTrending() {
    return fetchRow({ApiConstants::trending(), MediaListModel::kMovie, true, kTrendingFailed});
}

QCoro::Task<QList<MediaListModel>> HomeRepository::getIndiaTopMovies() {
    return fetchRow(
        {ApiConstants::indiaTopMovies(), MediaListModel::kMovie, true, kTrendingFailed});
}

QCoro::Task<QList<MediaListModel>> HomeRepository::getPopularMovies() {
    return fetchRow(
        {ApiConstants::popularMovies(), MediaListModel::kMovie, false, kPopularMoviesFailed});
}

QCoro::Task<QList<MediaListModel>> HomeRepository::getPopularSeries() {
    return fetchRow(
        {ApiConstants::popularSeries(), MediaListModel::kTv, false, kPopularSeriesFailed});
}

QList<MediaListModel> HomeRepository::readRow(const QJsonValue& body, const QString& defaultType,
                                              bool moviesAndSeriesOnly) {
    // An array, a null or any other non-object body is refused here, before toObject() could turn
    // it into an empty object and hide the problem.
    if (!body.isObject())
        throw std::runtime_error("the answer is not a JSON object");
    QList<MediaListModel> results =
        MediaListResponse::fromJson(body.toObject(), defaultType).results();
    if (moviesAndSeriesOnly) {
        results.removeIf([](const MediaListModel& entry) {
            return entry.mediaType() != MediaListModel::kMovie &&
                   entry.mediaType() != MediaListModel::kTv;
        });
    }
    return results;
}

QCoro::Task<QList<MediaListModel>> HomeRepository::fetchRow(Row row) {
    // Starts as the row's own text and is replaced only when an error answer brings a status
    // message that is not empty.
    QString failure = row.failureMessage;
    try {
        // The protected default constructor leaves client_ null. The throw lands in the handler
        // below, so this too reaches the caller as a HomeFeedError.
        if (!client_)
            throw std::logic_error("HomeRepository has no client");
        const ApiResponse response =
            co_await client_->get(row.url, CacheOptions::errorsPassedOn(kRowMaxStale));
        // Parsed inside the try, so an unreadable answer counts as a failure of the row just like
        // a network error.
        co_return readRow(response.json(), row.defaultType, row.moviesAndSeriesOnly);
    } catch (const ApiError& error) {
        qCWarning(lcHomeRepository).noquote() << row.failureMessage << "-" << error.message();
        // The catalogue explains its own refusals (a bad key, an unknown page).
        const QString explained = error.hasResponse() ? error.statusMessage() : QString();
        if (!explained.isEmpty())
            failure = explained;
    } catch (const std::exception& error) {
        qCWarning(lcHomeRepository).noquote() << row.failureMessage << "-" << error.what();
    }
    // Reached only from the handlers, because success returns inside the try. The original cause
    // remains in the log alone.
    throw HomeFeedError(failure);
}

} // namespace tavelo
