#pragma once

#include <QString>

namespace tavelo {

// Flag keys the client asks for, with the defaults their callers pass.
namespace FeatureFlagKeys {
inline const QString showAds = QStringLiteral("show_ads");              // default false
inline const QString server1Player = QStringLiteral("server_1_player"); // default true
inline const QString server2Player = QStringLiteral("server_2_player"); // default true
inline const QString mediaDownload = QStringLiteral("media_download");  // default false
} // namespace FeatureFlagKeys

// The remote feature flags as features read them.
class FeatureFlags {
public:
    virtual ~FeatureFlags() = default;
    // The flag's value once loaded and listed, else `defaultValue`.
    virtual bool isFeatureEnabled(const QString& key, bool defaultValue) const = 0;
};

} // namespace tavelo
