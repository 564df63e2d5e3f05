#pragma once

#include "Bloc.h"
#include "FeatureFlagRepository.h"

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
class FeatureFlagBloc : public Bloc<FeatureFlagState, FetchFeatureFlagsEvent> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The root view owns the feature flags")
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY stateChanged)
public:
    explicit FeatureFlagBloc(FeatureFlagRepository& repository, QObject* parent = nullptr);

    bool isLoaded() const { return std::holds_alternative<FeatureFlagLoaded>(state()); }
    // The flag's value once loaded and listed, else `defaultValue`.
    Q_INVOKABLE bool isFeatureEnabled(const QString& key, bool defaultValue = false) const;
    Q_INVOKABLE void fetch() { add(FetchFeatureFlagsEvent{}); }

protected:
    QCoro::Task<> handle(FetchFeatureFlagsEvent event) override;

private:
    FeatureFlagRepository& repository_;
};

// Flag keys the client asks for, with the defaults their callers pass.
namespace FeatureFlagKeys {
inline const QString showAds = QStringLiteral("show_ads");              // default false
inline const QString server1Player = QStringLiteral("server_1_player"); // default true
inline const QString server2Player = QStringLiteral("server_2_player"); // default true
inline const QString mediaDownload = QStringLiteral("media_download");  // default false
} // namespace FeatureFlagKeys

// The flag as the root's FeatureFlagBloc knows it; `defaultValue` when no root view exists yet,
// the flags are not loaded, or the key is unknown.
bool isFeatureEnabled(const QString& key, bool defaultValue = false);

} // namespace tavelo
