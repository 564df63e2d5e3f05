#pragma once

#include "network/ApiInterceptor.h"
#include "network/ResponseCacheStore.h"

#include <memory>

namespace tavelo {

// The first link of every ApiClient: answers GETs from the shared on-disk store under the
// request's CacheOptions. A fresh entry is answered without the network; a stale one is
// revalidated with If-None-Match / If-Modified-Since and a 304 is answered from the store; a
// failed GET is answered from the store unless its status is excepted (or the request passes
// errors on); a cancelled request never is. POST is never cached.
class ResponseCacheInterceptor : public ApiInterceptor {
public:
    explicit ResponseCacheInterceptor(std::shared_ptr<ResponseCacheStore> store);

    std::optional<ApiResponse> onRequest(ApiRequest& request) override;
    void onResponse(const ApiRequest& request, ApiResponse& response) override;
    std::optional<ApiResponse> onError(const ApiRequest& request, const ApiError& error) override;

    static QString keyFor(const QUrl& url);

private:
    static bool isCacheable(const ApiRequest& request);
    static ApiResponse answerFrom(const CachedResponse& entry, const QUrl& url);
    CachedResponse entryFor(const ApiRequest& request, int statusCode, HttpHeaders headers,
                            QByteArray body) const;
    std::optional<ApiResponse> answerNotModified(const ApiRequest& request,
                                                 const HttpHeaders& update);

    std::shared_ptr<ResponseCacheStore> store_;
};

} // namespace tavelo
