#pragma once

#include "network/ApiInterceptor.h"

namespace tavelo {

// The last link: in debug builds writes one line per request and per answer (method, URL,
// status; never headers or bodies, so no key or signature); in release builds nothing.
class ApiRequestLogger : public ApiInterceptor {
public:
    std::optional<ApiResponse> onRequest(ApiRequest& request) override;
    void onResponse(const ApiRequest& request, ApiResponse& response) override;
    std::optional<ApiResponse> onError(const ApiRequest& request, const ApiError& error) override;

    // Whether this build writes at all.
    static constexpr bool enabled() {
#ifdef QT_NO_DEBUG
        return false;
#else
        return true;
#endif
    }
};

} // namespace tavelo
