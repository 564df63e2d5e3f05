/*
 * Writes debug lines as requests, answers and errors go by and changes none of them: both hooks
 * that could supply an answer return nullopt.
 */
#include "network/ApiRequestLogger.h"

#include "foundation/Logging.h"

namespace {
Q_LOGGING_CATEGORY(lcApiClient, "tavelo.network.ApiClient")
} // namespace

namespace tavelo {

namespace {
QString shown(const QUrl& url) {
    return url.toDisplayString(QUrl::RemoveUserInfo);
}
} // namespace

std::optional<ApiResponse> ApiRequestLogger::onRequest(ApiRequest& request) {
    // With if constexpr on a constant, a release build does not even build the address text.
    if constexpr (enabled())
        qCDebug(lcApiClient).noquote() << "-->" << request.method << shown(request.url);
    return std::nullopt;
}

void ApiRequestLogger::onResponse(const ApiRequest& request, ApiResponse& response) {
    if constexpr (enabled())
        qCDebug(lcApiClient).noquote()
            << "<--" << response.statusCode() << request.method << shown(request.url);
}

std::optional<ApiResponse> ApiRequestLogger::onError(const ApiRequest& request,
                                                     const ApiError& error) {
    // An error without an answer prints status 0, as in "<-- timeout 0 GET" and the address.
    if constexpr (enabled())
        qCDebug(lcApiClient).noquote()
            << "<--" << ApiError::kindName(error.kind()) << error.statusCode() << request.method
            << shown(request.url);
    return std::nullopt;
}

} // namespace tavelo
