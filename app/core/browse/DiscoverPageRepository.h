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

// What the genre and network repositories share: one discover page, always fresh from the
// catalogue, keeping the titles that have a poster.
//
// An answer without titles is an empty page. A request that fails (no answer, a refusal, an
// unreadable body) throws, so that a caller can tell the end of the list from a page to ask for
// again.
class DiscoverPageRepository {
public:
    // One GET with the given cache options; throws on any failure. Lets tests answer without a
    // server.
    using Fetch = std::function<QCoro::Task<ApiResponse>(QString url, CacheOptions cache)>;

    explicit DiscoverPageRepository(ApiClient& client);
    explicit DiscoverPageRepository(Fetch fetch);
    virtual ~DiscoverPageRepository() = default;
    DiscoverPageRepository(const DiscoverPageRepository&) = delete;
    DiscoverPageRepository& operator=(const DiscoverPageRepository&) = delete;

    // The titles of one discover answer that have a poster, typed `mediaType` when they carry no
    // type. Throws JsonReadError for a malformed answer.
    static QList<MediaListModel> postersOnly(const QJsonValue& body, const QString& mediaType);

protected:
    DiscoverPageRepository() = default;

    // The page at `url`, uncached; anything but a 200 with a body is an empty page.
    QCoro::Task<QList<MediaListModel>> fetchPosterPage(QString url, QString mediaType);

private:
    Fetch fetch_;
};

} // namespace tavelo
