#pragma once

#include "bloc/Bloc.h"
#include "feature_flag/data/FeatureFlagRepository.h"
#include "services/FeatureFlags.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <variant>

namespace tavelo {

struct FeatureFlagInitial {};
struct FeatureFlagLoading {};
struct FeatureFlagLoaded {
    QHash<QString, bool> flags;
};
struct FeatureFlagError {};
using FeatureFlagState =
    std::variant<FeatureFlagInitial, FeatureFlagLoading, FeatureFlagLoaded, FeatureFlagError>;

struct FetchFeatureFlagsEvent {};

// The application-wide feature flags. The root builds one at once and sends it
// FetchFeatureFlagsEvent: the stored list applies at once, then the backend's answer replaces it.
// Views ask isFeatureEnabled() whenever they build; they do not follow flag changes.
class FeatureFlagBloc : public Bloc<FeatureFlagState, FetchFeatureFlagsEvent>, public FeatureFlags {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The root view owns the feature flags")
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY stateChanged)
public:
    explicit FeatureFlagBloc(FeatureFlagRepository& repository, QObject* parent = nullptr);

    bool isLoaded() const { return std::holds_alternative<FeatureFlagLoaded>(state()); }
    // The flag's value once loaded and listed, else `defaultValue`.
    Q_INVOKABLE bool isFeatureEnabled(const QString& key, bool defaultValue = false) const override;
    Q_INVOKABLE void fetch() { add(FetchFeatureFlagsEvent{}); }

protected:
    QCoro::Task<> handle(FetchFeatureFlagsEvent event) override;

private:
    FeatureFlagRepository& repository_;
};

} // namespace tavelo
