#pragma once

#include "services/Analytics.h"

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace tavelo {

class AnalyticsApiService;

// Owns the anonymous installation identifier (kept in `analytics_box`) and reports usage events
// without ever disturbing the caller: sendEvent() is fire-and-forget and swallows every failure.
// Lives for the process (registry singleton).
//
//     analytics.sendEvent(AnalyticsEvent::search, {.query = text});
class AnalyticsRepository : public Analytics {
public:
    static inline const QString kInstallationIdKey = QStringLiteral("installation_id");

    explicit AnalyticsRepository(AnalyticsApiService& service);

    // Takes the open `analytics_box` and loads the identifier, creating and storing one on the
    // first run (that run also reports the app's version). Throws BoxError.
    void init();
    // The identifier, loading it first when needed. Throws BoxError.
    QString getInstallationId();
    // Starts the post and returns at once; callers may drop the task. Never fails: a lost event
    // is only logged at debug level.
    QCoro::Task<> sendEvent(AnalyticsEvent event, AnalyticsDetails details = {}) override;

    // "tav_" + milliseconds since the epoch + "_" + 32 lower-case hex digits of secure randomness.
    static QString newInstallationId();

private:
    AnalyticsApiService& service_;
    QString installationId_;
    // Known only in the run that created the identifier.
    QString appVersion_;
};

} // namespace tavelo
