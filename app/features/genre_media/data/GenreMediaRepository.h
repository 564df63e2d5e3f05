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

// One page of a genre's titles, films or series, always fresh from the catalogue. Lives for the
// process (registry singleton).
//
//     const QList<MediaListModel> page = co_await repository.fetchMediaByGenre(28, 2, "movie");
//
// An answer without titles is an empty page. A request that fails (no answer, a refusal, an
// unreadable body) throws, so that a caller can tell the end of the list from a page to ask for
// again.
class GenreMediaRepository {
public:
    // One GET with the given cache options; throws on any failure. Lets tests answer without a
    // server.
    using Fetch = std::function<QCoro::Task<ApiResponse>(QString url, CacheOptions cache)>;

    explicit GenreMediaRepository(ApiClient& client);
    explicit GenreMediaRepository(Fetch fetch);
    virtual ~GenreMediaRepository() = default;
    GenreMediaRepository(const GenreMediaRepository&) = delete;
    GenreMediaRepository& operator=(const GenreMediaRepository&) = delete;

    virtual QCoro::Task<QList<MediaListModel>> fetchMediaByGenre(int genreId, int page,
                                                                 QString mediaType);

    // The titles of one discover answer that have a poster, typed `mediaType` when they carry no
    // type. Throws JsonReadError for a malformed answer.
    static QList<MediaListModel> postersOnly(const QJsonValue& body, const QString& mediaType);

protected:
    GenreMediaRepository() = default;

private:
    Fetch fetch_;
};

} // namespace tavelo
