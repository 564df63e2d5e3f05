#pragma once

#include "services/AnalyticsEvent.h"

#include <QJsonObject>
#include <qcoro/qcorotask.h>

namespace tavelo {

class ApiClient;

// Builds and posts one usage event to the product backend (POST /api/app/analytics) through the
// registry's shared ApiClient. The answer is not read.
class AnalyticsApiService {
public:
    static inline const QString kPath = QStringLiteral("/api/app/analytics");

    explicit AnalyticsApiService(ApiClient& client);

    // Throws ApiError (or ConfigError before the configuration is loaded).
    QCoro::Task<> sendEvent(QString appVersion, AnalyticsEvent event, QString installationId,
                            AnalyticsDetails details);

    // installationId and event always; every other key only when its text is not empty.
    static QJsonObject buildBody(const QString& appVersion, AnalyticsEvent event,
                                 const QString& installationId, const AnalyticsDetails& details);

private:
    ApiClient& client_;
};

} // namespace tavelo
