#pragma once

#include "models/MediaListModel.h"
#include "network/ApiResponse.h"
#include "network/CacheOptions.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

namespace tavelo {

class ApiClient;

// One page of a streaming platform's titles, films or series, always fresh from the catalogue.
// Lives for the process (registry singleton).
//
//     const QList<MediaListModel> page = co_await repository.fetchMediaByNetwork("Netflix", 2,
//     "tv");
//
// An answer without titles is an empty page. A request that fails (no answer, a refusal, an
// unreadable body) throws, so that a caller can tell the end of the list from a page to ask for
// again.
class NetworkMediaRepository {
public:
    // One GET with the given cache options; throws on any failure. Lets tests answer without a
    // server.
    using Fetch = std::function<QCoro::Task<ApiResponse>(QString url, CacheOptions cache)>;

    explicit NetworkMediaRepository(ApiClient& client);
    explicit NetworkMediaRepository(Fetch fetch);
    virtual ~NetworkMediaRepository() = default;
    NetworkMediaRepository(const NetworkMediaRepository&) = delete;
    NetworkMediaRepository& operator=(const NetworkMediaRepository&) = delete;

    // `name` is the platform's name; its catalogue id depends on the type (a network for series,
    // a watch provider for films), and a name outside the platform table gives an empty id.
    virtual QCoro::Task<QList<MediaListModel>> fetchMediaByNetwork(QString name, int page,
                                                                   QString mediaType);

    // The titles of one discover answer that have a poster, typed `mediaType` when they carry no
    // type. Throws JsonReadError for a malformed answer.
    static QList<MediaListModel> postersOnly(const QJsonValue& body, const QString& mediaType);

protected:
    NetworkMediaRepository() = default;

private:
    Fetch fetch_;
};

} // namespace tavelo
