#pragma once

#include "services/AnalyticsEvent.h"

#include <qcoro/qcorotask.h>

namespace tavelo {

// Where features report usage events. The reporting never disturbs the caller: sendEvent() may be
// dropped unawaited and never fails.
class Analytics {
public:
    virtual ~Analytics() = default;
    virtual QCoro::Task<> sendEvent(AnalyticsEvent event, AnalyticsDetails details = {}) = 0;
};

} // namespace tavelo
