/*
 * Answers GET requests from a ResponseCacheStore and keeps that store up to date. onRequest either
 * ends the request with a fresh entry or adds validators and lets it go out. The outcome then
 * arrives in onResponse, which stores or drops the entry, or in onError, which takes both 304
 * replies and real failures. Lookups and writes agree because they build their key with keyFor.
 */
#include "network/ResponseCacheInterceptor.h"

#include "network/HttpCacheRules.h"

namespace tavelo {

ResponseCacheInterceptor::ResponseCacheInterceptor(std::shared_ptr<ResponseCacheStore> store)
    : store_(std::move(store)) {}

// A fragment is never sent to the server, so /a#x and /a#y share one entry; the query stays part
// of the key.
QString ResponseCacheInterceptor::keyFor(const QUrl& url) {
    return url.adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
}

bool ResponseCacheInterceptor::isCacheable(const ApiRequest& request) {
    return request.method == "GET" && request.cache.policy == CacheOptions::Policy::Request;
}

ApiResponse ResponseCacheInterceptor::answerFrom(const CachedResponse& entry, const QUrl& url) {
    return ApiResponse(entry.statusCode, url, entry.headers, entry.body, true);
}

CachedResponse ResponseCacheInterceptor::entryFor(const ApiRequest& request, int statusCode,
                                                  HttpHeaders headers, QByteArray body) const {
    CachedResponse entry;
    entry.key = keyFor(request.url);
    entry.statusCode = statusCode;
    entry.responseTime = store_->now();
    entry.freshUntil = HttpCacheRules::freshUntil(headers, entry.responseTime);
    // maxStale counts from the end of freshness, not from the response: freshUntil 10000 with a
    // maxStale of 60 gives keepUntil 70000. Without it keepUntil stays unset and purgeExpired
    // leaves the entry alone.
    if (request.cache.maxStale)
        entry.keepUntil = entry.freshUntil + qint64(request.cache.maxStale->count()) * 1000;
    // Cookies belong to the exchange that set them, never to a stored copy.
    headers.remove("Set-Cookie");
    entry.headers = std::move(headers);
    entry.body = std::move(body);
    return entry;
}

std::optional<ApiResponse> ResponseCacheInterceptor::onRequest(ApiRequest& request) {
    if (!isCacheable(request))
        return std::nullopt;
    const auto entry = store_->find(keyFor(request.url));
    if (!entry)
        return std::nullopt;
    if (entry->isFresh(store_->now()))
        return answerFrom(*entry, request.url);
    // Stale: ask the server whether the stored copy still holds (unless the caller asks itself).
    const QByteArray etag = entry->headers.value("ETag");
    const QByteArray lastModified = entry->headers.value("Last-Modified");
    if (!etag.isEmpty() && !request.headers.contains("If-None-Match"))
        request.headers.set("If-None-Match", etag);
    if (!lastModified.isEmpty() && !request.headers.contains("If-Modified-Since"))
        request.headers.set("If-Modified-Since", lastModified);
    return std::nullopt;
}

void ResponseCacheInterceptor::onResponse(const ApiRequest& request, ApiResponse& response) {
    // An answer from the store must not be stored again: entryFor would stamp it with the current
    // time as if the server had just sent it.
    if (!isCacheable(request) || response.isFromCache())
        return;
    const QString key = keyFor(request.url);
    if (response.statusCode() != 200 || !HttpCacheRules::isStorable(response.headers())) {
        store_->remove(key);
        return;
    }
    store_->put(entryFor(request, response.statusCode(), response.headers(), response.body()));
}

std::optional<ApiResponse> ResponseCacheInterceptor::answerNotModified(const ApiRequest& request,
                                                                       const HttpHeaders& update) {
    auto entry = store_->find(keyFor(request.url));
    if (!entry)
        return std::nullopt;
    // Status and body come from the old entry, since a 304 carries no body; the response time is
    // now and the freshness follows the merged headers.
    CachedResponse renewed =
        entryFor(request, entry->statusCode, HttpCacheRules::merge(entry->headers, update),
                 std::move(entry->body));
    store_->put(renewed);
    return answerFrom(renewed, request.url);
}

std::optional<ApiResponse> ResponseCacheInterceptor::onError(const ApiRequest& request,
                                                             const ApiError& error) {
    if (!isCacheable(request) || error.kind() == ApiError::Kind::Cancelled)
        return std::nullopt;
    if (error.statusCode() == 304)
        return answerNotModified(request, error.headers());
    const auto& except = request.cache.serveFromCacheOnErrorExcept;
    // Without a list, errors are passed on. With 401 listed, a 401 reaches the caller, while a 500
    // or a failure without a response is answered from the store, even by a stale entry.
    if (!except || (error.hasResponse() && except->contains(error.statusCode())))
        return std::nullopt;
    const auto entry = store_->find(keyFor(request.url));
    if (!entry)
        return std::nullopt;
    return answerFrom(*entry, request.url);
}

} // namespace tavelo
