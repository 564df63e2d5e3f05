#pragma once

#include "models/MediaListModel.h"
#include "network/ApiResponse.h"
#include "network/CacheOptions.h"

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

namespace tavelo {

class ApiClient;

// Multi-search over the catalogue: films, series and people in one list. Lives for the process
// (registry singleton).
//
//     const QList<MediaListModel> found = co_await repository.search("dune");
//
// Never throws: a failed page contributes nothing, so a search that fails entirely gives an
// empty list (the pages show it as "no results").
class SearchRepository {
public:
    // One GET with the given cache options; throws on any failure (a status outside 200-299
    // included). Lets tests answer without a server.
    using Fetch = std::function<QCoro::Task<ApiResponse>(QString url, CacheOptions cache)>;
    // The moment release dates are compared with.
    using Clock = std::function<QDateTime()>;

    // Queries up to this long may be answered from the response cache.
    static constexpr qsizetype kMaxCachedQueryLength = 3;

    explicit SearchRepository(ApiClient& client, Clock now = {});
    explicit SearchRepository(Fetch fetch, Clock now = {});
    virtual ~SearchRepository() = default;
    SearchRepository(const SearchRepository&) = delete;
    SearchRepository& operator=(const SearchRepository&) = delete;

    // Pages 1 and 2 of the catalogue's multi-search for `query` (sent as given; an empty or blank
    // query sends nothing), page 1's entries first.
    virtual QCoro::Task<QList<MediaListModel>> search(QString query);

    // The entries of one answer worth showing: films, series and people with a picture, and
    // titles already released at `now`. Throws JsonReadError for a malformed answer.
    static QList<MediaListModel> keptResults(const QJsonValue& body, const QDateTime& now);
    // A person of the search as a catalogue entry of type "person".
    static MediaListModel personEntry(const JsonReader& json);

private:
    QCoro::Task<QList<MediaListModel>> fetchPage(QString query, int page, CacheOptions cache);

    Fetch fetch_;
    Clock now_;
};

} // namespace tavelo
