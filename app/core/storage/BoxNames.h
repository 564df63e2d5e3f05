#pragma once

#include <QLatin1String>
#include <array>

namespace tavelo {

// The names of the application's boxes, for Boxes::box(BoxNames::library).
struct BoxNames {
    // Encrypted, opened at start-up in this order (see startup()).
    static constexpr QLatin1String searchHistory{"search_history"};
    static constexpr QLatin1String settings{"settings_box"};
    static constexpr QLatin1String library{"library_box"};
    static constexpr QLatin1String playlists{"playlists_box"};
    static constexpr QLatin1String analytics{"analytics_box"};
    static constexpr QLatin1String featureFlags{"feature_flags_box"};
    static constexpr QLatin1String adLinks{"ad_links_box"};
    // Plain, opened on first use by their repositories (Boxes::openPlain).
    static constexpr QLatin1String watchlist{"watchlist_box"};
    static constexpr QLatin1String downloads{"downloads_box"};

    static constexpr std::array<QLatin1String, 7> startup() {
        return {searchHistory, settings, library, playlists, analytics, featureFlags, adLinks};
    }
};

} // namespace tavelo
