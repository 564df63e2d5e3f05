#include "network_media/data/NetworkMediaRepository.h"

#include "foundation/Logging.h"
#include "network/ApiClient.h"
#include "network/ApiConstants.h"
#include "json/JsonReadError.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
Q_LOGGING_CATEGORY(lcNetworkMediaRepository, "tavelo.catalogue.NetworkMediaRepository")
} // namespace

namespace tavelo {

NetworkMediaRepository::NetworkMediaRepository(ApiClient& client)
    : fetch_([&client](QString url, CacheOptions cache) {
        return client.get(url, ApiRequestOptions(std::move(cache)));
    }) {}

NetworkMediaRepository::NetworkMediaRepository(Fetch fetch)
    : fetch_(std::move(fetch)) {}

QList<MediaListModel> NetworkMediaRepository::postersOnly(const QJsonValue& body,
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

QCoro::Task<QList<MediaListModel>>
NetworkMediaRepository::fetchMediaByNetwork(QString name, int page, QString mediaType) {
    const QString networkId = ApiConstants::networkIdFromTitle(name, mediaType);
    const QString url = ApiConstants::discoverByNetwork(networkId, page, mediaType);
    qCDebug(lcNetworkMediaRepository).noquote()
        << "Fetching Network Media | Network ID: " + networkId + " | Type: " + mediaType +
               " | Page: " + QString::number(page) + " | URL: " + url;
    try {
        const ApiResponse answer = co_await fetch_(url, CacheOptions::noCache());
        if (answer.statusCode() != 200 || answer.body().isEmpty())
            co_return QList<MediaListModel>{};
        co_return postersOnly(answer.json(), mediaType);
    } catch (const std::exception& error) {
        qCDebug(lcNetworkMediaRepository).noquote()
            << "Error fetching media for Network ID: " + networkId << error.what();
        throw;
    }
}

} // namespace tavelo
