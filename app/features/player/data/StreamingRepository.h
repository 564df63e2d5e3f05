#pragma once

#include "models/ScraperServer.h"
#include "network/ApiClient.h"
#include "player/data/ScraperSource.h"
#include "player/data/ServerSourcesResult.h"

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace tavelo {

class JsonReader;

// The scraper backend's servers and the stream links each of them finds for a film or episode,
// and the episode counts of a series for the next-episode step. Lives for the process (registry
// singleton) with its own client. No operation throws: failures become an empty list, no list
// or an empty map, logged.
class StreamingRepository {
public:
    static inline const QString kServersPath = QStringLiteral("/servers");
    static inline const QString kSourcesPath = QStringLiteral("/sources/");

    explicit StreamingRepository(std::unique_ptr<ApiClient> client);
    virtual ~StreamingRepository();

    // The servers that serve web playback, in the backend's order.
    virtual QCoro::Task<QList<ScraperServer>> getServers();
    // One provider's links, Hindi ones first, blank addresses dropped (possibly leaving an empty
    // list); no list when the server answered an error or nothing usable.
    virtual QCoro::Task<std::optional<QList<ScraperSource>>>
    getSources(int mediaId, QString mediaType, QString provider, std::optional<int> season,
               std::optional<int> episode);
    // Every server asked at once; the servers that found something, in the order given.
    virtual QCoro::Task<QList<ServerSourcesResult>>
    getSourcesFromServers(int mediaId, QString mediaType, std::optional<int> season,
                          std::optional<int> episode, QList<ScraperServer> servers);
    // The links worth trying, in their order. The check makes no request: the player finds a
    // dead link itself (loading watchdog) and moves on, so every link passes.
    virtual QCoro::Task<QList<ScraperSource>> filterPlayableSources(QList<ScraperSource> sources);
    // Season number (1 and up) -> episode count (1 and up) from the catalogue's series record.
    virtual QCoro::Task<QMap<int, int>> getSeasonEpisodeCounts(int tmdbId);

    // The rules of each answer, without a network.
    //
    // A server as listed; `id` also accepts text holding a decimal number (else 0).
    static ScraperServer serverFromJson(const JsonReader& json);
    // The web-capable servers of a /servers body; empty when it has no server list. Throws
    // JsonReadError for an entry of the wrong shape.
    static QList<ScraperServer> serversFromBody(const QJsonValue& body);
    // The query of a sources request: both numbers (under two names each) only for an episode.
    static QList<QPair<QString, QString>> sourcesQuery(const QString& provider,
                                                       const QString& mediaType,
                                                       std::optional<int> season,
                                                       std::optional<int> episode);
    // The links of a /sources body; no list for an `error` body or one without links. Throws
    // JsonReadError for a link of the wrong shape.
    static std::optional<QList<ScraperSource>> sourcesFromBody(const QJsonValue& body,
                                                               const QString& provider);
    // Stable: labels containing "hindi" (any case) first, otherwise the backend's order.
    static QList<ScraperSource> hindiFirst(QList<ScraperSource> sources);

protected:
    // For test doubles that override every network operation.
    StreamingRepository();

private:
    QCoro::Task<ServerSourcesResult> resolveServer(int mediaId, QString mediaType,
                                                   std::optional<int> season,
                                                   std::optional<int> episode,
                                                   ScraperServer server);

    std::unique_ptr<ApiClient> client_;
};

} // namespace tavelo
