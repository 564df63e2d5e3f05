#pragma once

#include "home/data/HomeData.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

namespace tavelo {

class ApiClient;

// The four catalogue rows of the home page, fetched through the shared ApiClient and its
// response cache (a day's staleness allowed; errors are passed on, never answered from the
// cache). Lives for the process (registry singleton).
//
//     const HomeData rows = co_await repository.getHomeData();
//
// Every operation throws HomeFeedError on failure: the catalogue's "status_message" when an
// error answer carries one, else the row's own text ("Failed to fetch popular movies").
class HomeRepository {
public:
    static inline const QString kTrendingFailed =
        QStringLiteral("Failed to fetch trending content");
    static inline const QString kPopularMoviesFailed =
        QStringLiteral("Failed to fetch popular movies");
    static inline const QString kPopularSeriesFailed =
        QStringLiteral("Failed to fetch popular TV series");

    explicit HomeRepository(ApiClient& client);
    virtual ~HomeRepository() = default;
    HomeRepository(const HomeRepository&) = delete;
    HomeRepository& operator=(const HomeRepository&) = delete;

    // Starts the four row fetches at once and waits for all of them; when any failed, throws the
    // first failure that arrived (no partial rows).
    virtual QCoro::Task<HomeData> getHomeData();
    // Films and series of the day; people are dropped.
    QCoro::Task<QList<MediaListModel>> getTrending();
    // Films and series only.
    QCoro::Task<QList<MediaListModel>> getIndiaTopMovies();
    QCoro::Task<QList<MediaListModel>> getPopularMovies();
    // Entries without a type are series.
    QCoro::Task<QList<MediaListModel>> getPopularSeries();

    // One row's answer: `results` read with `defaultType`, keeping only films and series when
    // `moviesAndSeriesOnly`. Throws JsonReadError or std::runtime_error when it cannot be read.
    static QList<MediaListModel> readRow(const QJsonValue& body, const QString& defaultType,
                                         bool moviesAndSeriesOnly);

protected:
    // For test doubles that override getHomeData(); the row operations need a client.
    HomeRepository() = default;

private:
    struct Row {
        QString url;
        QString defaultType;
        bool moviesAndSeriesOnly;
        QString failureMessage;
    };
    QCoro::Task<QList<MediaListModel>> fetchRow(Row row);

    ApiClient* client_ = nullptr;
};

} // namespace tavelo
