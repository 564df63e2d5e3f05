#pragma once

#include "network/ApiCancelToken.h"
#include "network/CacheOptions.h"
#include "network/HttpHeaders.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <optional>

namespace tavelo {

// What a caller may add to one request:
//     client.get(url, CacheOptions::noCache());
//     client.get(url, ApiRequestOptions().withQuery("page", "2").withCancelToken(&token));
struct ApiRequestOptions {
    ApiRequestOptions() = default;
    // The request's own cache options instead of the global ones.
    ApiRequestOptions(CacheOptions cacheOptions)
        : cache(std::move(cacheOptions)) {}

    // Appended to the URL's own query, each name and value percent-encoded.
    QList<QPair<QString, QString>> query;
    // Sent in addition to (or instead of) the client's default headers.
    HttpHeaders headers;
    // std::nullopt: the global cache options.
    std::optional<CacheOptions> cache;
    // Optional; a destroyed token cancels nothing.
    QPointer<ApiCancelToken> cancelToken;

    ApiRequestOptions& withQuery(const QString& name, const QString& value) & {
        query.append({name, value});
        return *this;
    }
    ApiRequestOptions&& withQuery(const QString& name, const QString& value) && {
        return std::move(withQuery(name, value));
    }
    ApiRequestOptions& withHeader(const QByteArray& name, const QByteArray& value) & {
        headers.set(name, value);
        return *this;
    }
    ApiRequestOptions&& withHeader(const QByteArray& name, const QByteArray& value) && {
        return std::move(withHeader(name, value));
    }
    ApiRequestOptions& withCancelToken(ApiCancelToken* token) & {
        cancelToken = token;
        return *this;
    }
    ApiRequestOptions&& withCancelToken(ApiCancelToken* token) && {
        return std::move(withCancelToken(token));
    }
};

} // namespace tavelo
