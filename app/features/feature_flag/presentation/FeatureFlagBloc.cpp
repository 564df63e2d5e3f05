/*
 * Keeps the flag map as bloc state and answers lookups from it. A fetch event first emits the
 * stored flags, or the loading state when there are none, and then the fetched list replaces them.
 */
#include "feature_flag/presentation/FeatureFlagBloc.h"

#include "foundation/Logging.h"

namespace {
Q_LOGGING_CATEGORY(lcFeatureFlagBloc, "tavelo.services.FeatureFlagBloc")
} // namespace

namespace tavelo {

FeatureFlagBloc::FeatureFlagBloc(FeatureFlagRepository& repository, QObject* parent)
    : Bloc(FeatureFlagInitial{}, parent)
    , repository_(repository) {}

bool FeatureFlagBloc::isFeatureEnabled(const QString& key, bool defaultValue) const {
    // In the initial, loading and error states, as for an unknown key, the caller's default
    // decides.
    if (const auto* loaded = std::get_if<FeatureFlagLoaded>(&state())) {
        const auto it = loaded->flags.constFind(key);
        if (it != loaded->flags.cend())
            return *it;
    }
    return defaultValue;
}

QCoro::Task<> FeatureFlagBloc::handle(FetchFeatureFlagsEvent) {
    auto guard = alive();
    try {
        const QList<FeatureFlagModel> local = FeatureFlagRepository::getLocalCachedFlags();
        if (!local.isEmpty())
            emitState(FeatureFlagLoaded{FeatureFlagModel::toMap(local)});
        else
            emitState(FeatureFlagLoading{});
        const QList<FeatureFlagModel> fetched = co_await repository_.fetchFeatureFlags();
        // The bloc may be destroyed while the fetch is suspended, so the guard is checked before
        // emitting.
        if (!guard)
            co_return;
        emitState(FeatureFlagLoaded{FeatureFlagModel::toMap(fetched)});
    } catch (const std::exception& e) {
        qCWarning(lcFeatureFlagBloc) << "Loading the flags failed:" << e.what();
        if (guard)
            emitState(FeatureFlagError{});
    }
}

} // namespace tavelo
