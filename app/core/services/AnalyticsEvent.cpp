/*
 * Maps each usage event to the fixed text it travels under.
 */
#include "services/AnalyticsEvent.h"

namespace tavelo {

QString analyticsWireName(AnalyticsEvent event) {
    switch (event) {
    case AnalyticsEvent::appOpen:
        return QStringLiteral("app_open");
    case AnalyticsEvent::search:
        return QStringLiteral("search");
    case AnalyticsEvent::mediaView:
        return QStringLiteral("media_view");
    case AnalyticsEvent::playStart:
        return QStringLiteral("play_start");
    case AnalyticsEvent::playError:
        return QStringLiteral("play_error");
    }
    // Reached only by a value outside the enumerators, such as a cast integer; the result is then
    // a null QString.
    return {};
}

} // namespace tavelo
