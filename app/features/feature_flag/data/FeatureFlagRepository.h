#pragma once

#include "feature_flag/data/FeatureFlagModel.h"

#include <QList>
#include <memory>
#include <qcoro/qcorotask.h>

namespace tavelo {

class ApiClient;

// The product backend's feature flags with the last good list kept in `feature_flags_box`, so
// that it applies at once on the next start and whenever the backend cannot be reached. Lives for
// the process (registry singleton) with its own ApiClient.
class FeatureFlagRepository {
public:
    static inline const QString kCacheKey = QStringLiteral("cached_features_list");
    static inline const QString kPath = QStringLiteral("/api/app/feature-flags");

    explicit FeatureFlagRepository(std::unique_ptr<ApiClient> client);
    ~FeatureFlagRepository();

    // The backend's list, stored raw as the local copy; the local copy when the backend fails,
    // answers anything but `success: true`, or sends a list that does not parse. Never throws.
    QCoro::Task<QList<FeatureFlagModel>> fetchFeatureFlags();
    // The stored list; empty when nothing is stored or the copy cannot be read. Never throws.
    static QList<FeatureFlagModel> getLocalCachedFlags();

private:
    std::unique_ptr<ApiClient> client_;
};

} // namespace tavelo
