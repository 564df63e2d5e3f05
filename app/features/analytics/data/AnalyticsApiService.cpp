/*
 * Builds the JSON body for a usage event and posts it to the backend. Exceptions from building the
 * address or posting pass through sendEvent() to whoever awaits it.
 */
#include "analytics/data/AnalyticsApiService.h"

#include "network/ApiClient.h"
#include "network/ApiConstants.h"

namespace tavelo {

AnalyticsApiService::AnalyticsApiService(ApiClient& client)
    : client_(client) {}

// The arguments are taken by value so that they live in the coroutine frame and stay valid if the
// caller's own copies go away during the post.
QCoro::Task<> AnalyticsApiService::sendEvent(QString appVersion, AnalyticsEvent event,
                                             QString installationId, AnalyticsDetails details) {
    const QJsonObject body = buildBody(appVersion, event, installationId, details);
    co_await client_.post(ApiConstants::backendUrl() + kPath, body);
}

QJsonObject AnalyticsApiService::buildBody(const QString& appVersion, AnalyticsEvent event,
                                           const QString& installationId,
                                           const AnalyticsDetails& details) {
    QJsonObject body{{QStringLiteral("installationId"), installationId},
                     {QStringLiteral("event"), analyticsWireName(event)}};
    // Leaves a key out instead of sending an empty string. A search with only the query set and no
    // app version gives installationId, event and query.
    const auto addIfSet = [&body](const QString& key, const QString& value) {
        if (!value.isEmpty())
            body.insert(key, value);
    };
    addIfSet(QStringLiteral("mediaId"), details.mediaId);
    addIfSet(QStringLiteral("mediaType"), details.mediaType);
    addIfSet(QStringLiteral("query"), details.query);
    addIfSet(QStringLiteral("serverId"), details.serverId);
    addIfSet(QStringLiteral("appVersion"), appVersion);
    return body;
}

} // namespace tavelo
