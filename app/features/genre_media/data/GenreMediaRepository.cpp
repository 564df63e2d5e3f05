#include "genre_media/data/GenreMediaRepository.h"

#include "foundation/Logging.h"
#include "network/ApiClient.h"
#include "network/ApiConstants.h"
#include "json/JsonReadError.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
Q_LOGGING_CATEGORY(lcGenreMediaRepository, "tavelo.catalogue.GenreMediaRepository")
} // namespace

namespace tavelo {

GenreMediaRepository::GenreMediaRepository(ApiClient& client)
    : fetch_([&client](QString url, CacheOptions cache) {
        return client.get(url, ApiRequestOptions(std::move(cache)));
    }) {}

GenreMediaRepository::GenreMediaRepository(Fetch fetch)
    : fetch_(std::move(fetch)) {}

QList<MediaListModel> GenreMediaRepository::postersOnly(const QJsonValue& body,
                                                        const QString& mediaType) {
    if (!body.isObject())
        throw JsonReadError(QString(), QStringLiteral("a JSON object"));
    QList<MediaListModel> out;
    const QJsonArray results = JsonReader(body.toObject()).array("results");
    for (const QJsonValue& value : results) {
        if (!value.isObject())
            throw JsonReadError(QStringLiteral("results"),
                                QStringLiteral("a list of JSON objects"));
        const JsonReader entry(value.toObject());
        if (entry.optText("poster_path"))
            out.append(MediaListModel::fromJson(entry, mediaType));
    }
    return out;
}

QCoro::Task<QList<MediaListModel>> GenreMediaRepository::fetchMediaByGenre(int genreId, int page,
                                                                           QString mediaType) {
    const QString url = ApiConstants::discoverByGenre(genreId, page, mediaType);
    qCDebug(lcGenreMediaRepository).noquote()
        << "Fetching Genre Media | Genre ID: " + QString::number(genreId) +
               " | Type: " + mediaType + " | Page: " + QString::number(page) + " | URL: " + url;
    try {
        const ApiResponse answer = co_await fetch_(url, CacheOptions::noCache());
        if (answer.statusCode() != 200 || answer.body().isEmpty())
            co_return QList<MediaListModel>{};
        co_return postersOnly(answer.json(), mediaType);
    } catch (const std::exception& error) {
        qCDebug(lcGenreMediaRepository).noquote()
            << "Error fetching media for Genre ID: " + QString::number(genreId) << error.what();
        throw;
    }
}

} // namespace tavelo
