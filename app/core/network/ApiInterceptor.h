#pragma once

#include "network/ApiError.h"
#include "network/ApiRequest.h"
#include "network/ApiResponse.h"

#include <optional>

namespace tavelo {

// One link of an ApiClient's chain. Requests pass the links in the order they were added, answers
// and errors pass them in reverse. A link keeps no state between requests.
class ApiInterceptor {
public:
    virtual ~ApiInterceptor() = default;

    // May change the request. Returning an answer ends the request here: later links and the
    // network are skipped, earlier links see the answer in onResponse.
    virtual std::optional<ApiResponse> onRequest(ApiRequest& request) {
        Q_UNUSED(request);
        return std::nullopt;
    }
    virtual void onResponse(const ApiRequest& request, ApiResponse& response) {
        Q_UNUSED(request);
        Q_UNUSED(response);
    }
    // Returning an answer replaces the error; earlier links then see it in onResponse.
    virtual std::optional<ApiResponse> onError(const ApiRequest& request, const ApiError& error) {
        Q_UNUSED(request);
        Q_UNUSED(error);
        return std::nullopt;
    }
};

} // namespace tavelo
