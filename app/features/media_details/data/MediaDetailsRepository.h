#pragma once

#include "models/EpisodeModel.h"
#include "models/MediaListModel.h"
#include "models/MovieDetailsModel.h"
#include "models/SeriesDetailsModel.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace tavelo {

class ApiClient;

// The catalogue side of a title page: the film or series record with its cast, one season's
// episodes and the similar titles. Lives for the process (registry singleton).
//
// Only the two record fetches throw (std::runtime_error with "Failed to fetch movie details: " or
// "Failed to fetch TV series details: " and the cause); episodes and similar titles give an empty
// list on any failure.
class MediaDetailsRepository {
public:
    // One GET whose answer is read as JSON; throws on any failure. Lets tests answer without a
    // server.
    using JsonFetch = std::function<QCoro::Task<QJsonValue>(QString url)>;

    // Below this many recommendations with a cast filter, a cast-free query fills the row.
    static constexpr qsizetype kMinSimilarsBeforeFallback = 5;

    explicit MediaDetailsRepository(ApiClient& client);
    explicit MediaDetailsRepository(JsonFetch fetch);

    QCoro::Task<MovieDetailsModel> getMovieDetails(int id);
    QCoro::Task<SeriesDetailsModel> getSeriesDetails(int id);
    QCoro::Task<QList<EpisodeModel>> getSeasonEpisodes(int seasonNumber, int seriesId);
    // `castId` is the first cast member's id, nothing for a title without cast; `type` ("movie"
    // or "tv") types entries that carry no media type. The title `id` itself is never returned.
    QCoro::Task<QList<MediaListModel>> getSimilars(int id, QList<int> genreIds,
                                                   std::optional<int> castId, QString type);

private:
    QCoro::Task<QJsonValue> fetchJson(QString url);
    // The "results" list of one recommendation query.
    QCoro::Task<QJsonArray> fetchResults(QString url);

    ApiClient* client_ = nullptr;
    JsonFetch fetch_;
};

} // namespace tavelo
