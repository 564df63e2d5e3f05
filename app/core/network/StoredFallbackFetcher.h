#pragma once

#include "network/CacheOptions.h"
#include "json/JsonKey.h"

#include <QJsonArray>
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <exception>
#include <optional>
#include <qcoro/qcorotask.h>

namespace tavelo {

class ApiClient;

// A list the product backend answers as {"success": true, "<list>": [...]}, with the last good
// list kept in a box exactly as received, so that it applies whenever the backend cannot help:
//   - `success` exactly true and a list that parses: the list is stored (a failed write is only
//     logged) and its records returned;
//   - `success` anything else, a failed request, or a list that does not parse: the stored copy,
//     which stays as it was;
//   - nothing stored, or a stored copy that does not parse: an empty list.
// Log lines go to the owner's category.
//
//     const StoredFallbackFetcher flags({.log = lcFeatureFlagRepository, ...});
//     co_return co_await flags.fetch(client, &FeatureFlagModel::listFromJson);
class StoredFallbackFetcher {
public:
    struct Source {
        const QLoggingCategory& (*log)(); // lcAdRepository
        QString path;                     // on the product backend: "/api/app/ad-links"
        CacheOptions cache;               // the request's own cache options
        JsonKey listKey;                  // the answer's list: "ads"
        QString boxName;                  // the box of the stored copy
        QString storeKey;                 // the stored copy's key in it
        QString itemsNoun;                // for "Could not store the <itemsNoun>:"
    };
    // Reads a whole list; one bad element fails it (throws).
    template <typename T> using ListReader = QList<T> (*)(const QJsonArray&);

    explicit StoredFallbackFetcher(Source source)
        : source_(std::move(source)) {}

    // The backend's list, else the stored copy (see above). Never throws. The fetcher is copied
    // into the coroutine and `client` is not touched after the request, so the owner of both may
    // go away meanwhile (destroying the client cancels the request: the stored copy answers).
    template <typename T> QCoro::Task<QList<T>> fetch(ApiClient& client, ListReader<T> read) const {
        return fetchCopy(*this, client, read);
    }
    // The stored copy; empty when nothing is stored or the copy cannot be read. Never throws.
    template <typename T> QList<T> stored(ListReader<T> read) const;

private:
    template <typename T>
    static QCoro::Task<QList<T>> fetchCopy(StoredFallbackFetcher self, ApiClient& client,
                                           ListReader<T> read);
    // The list of a successful answer; nothing when `success` is not true. Throws on any failure.
    QCoro::Task<std::optional<QJsonArray>> request(ApiClient& client) const;
    // The stored list as plain JSON; nothing when none is stored. Throws when it is not a list.
    std::optional<QJsonArray> storedList() const;
    // Logs a failed write.
    void store(const QJsonArray& list) const;
    void warnNoSuccess() const;
    void warnFetchFailed(const std::exception& e) const;
    void warnUnreadableCopy(const std::exception& e) const;

    Source source_;
};

template <typename T>
QCoro::Task<QList<T>> StoredFallbackFetcher::fetchCopy(const StoredFallbackFetcher self,
                                                       ApiClient& client, ListReader<T> read) {
    try {
        const std::optional<QJsonArray> list = co_await self.request(client);
        if (!list) {
            self.warnNoSuccess();
            co_return self.stored(read);
        }
        QList<T> items = read(*list);
        self.store(*list);
        co_return items;
    } catch (const std::exception& e) {
        self.warnFetchFailed(e);
    }
    co_return self.stored(read);
}

template <typename T> QList<T> StoredFallbackFetcher::stored(ListReader<T> read) const {
    try {
        if (const std::optional<QJsonArray> list = storedList())
            return read(*list);
    } catch (const std::exception& e) {
        warnUnreadableCopy(e);
    }
    return {};
}

} // namespace tavelo
