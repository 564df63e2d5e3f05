/*
 * Fetches one page of titles past the cache and turns its JSON into list models, dropping entries
 * without a poster. fetchPosterPage() awaits the fetch function, whether built on ApiClient or
 * passed in, and hands a 200 answer to postersOnly(). Errors thrown on the way reach the caller
 * through the awaited task.
 */
#include "browse/DiscoverPageRepository.h"

#include "network/ApiClient.h"
#include "json/JsonReadError.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tavelo {

// The client is captured by reference, so it must outlive this repository.
DiscoverPageRepository::DiscoverPageRepository(ApiClient& client)
    : fetch_([&client](QString url, CacheOptions cache) {
        return client.get(url, ApiRequestOptions(std::move(cache)));
    }) {}

DiscoverPageRepository::DiscoverPageRepository(Fetch fetch)
    : fetch_(std::move(fetch)) {}

QList<MediaListModel> DiscoverPageRepository::postersOnly(const QJsonValue& body,
                                                          const QString& mediaType) {
    if (!body.isObject())
        throw JsonReadError(QString(), QStringLiteral("a JSON object"));
    QList<MediaListModel> out;
    const QJsonArray results = JsonReader(body.toObject()).array("results");
    for (const QJsonValue& value : results) {
        // One entry that is not an object fails the whole page instead of being skipped.
        if (!value.isObject())
            throw JsonReadError(QStringLiteral("results"),
                                QStringLiteral("a list of JSON objects"));
        const JsonReader entry(value.toObject());
        if (entry.optText("poster_path"))
            out.append(MediaListModel::fromJson(entry, mediaType));
    }
    return out;
}

QCoro::Task<QList<MediaListModel>> DiscoverPageRepository::fetchPosterPage(QString url,
                                                                           QString mediaType) {
    const ApiResponse answer = co_await fetch_(url, CacheOptions::noCache());
    if (answer.statusCode() != 200 || answer.body().isEmpty())
        co_return QList<MediaListModel>{};
    co_return postersOnly(answer.json(), mediaType);
}

} // namespace tavelo
