#pragma once

#include <QString>
#include <array>

namespace tavelo {

// One of the four top-level sections. The same list, in this order, feeds the phone bar, the
// desktop rail and the television header.
struct NavSection {
    int index = 0;
    QString label;
    QString path;
    QString icon; // icon role, see AppIcon.qml
};

inline const std::array<NavSection, 4>& navSections() {
    static const std::array<NavSection, 4> sections{{
        {0, QStringLiteral("Home"), QStringLiteral("/"), QStringLiteral("house")},
        {1, QStringLiteral("Search"), QStringLiteral("/search"), QStringLiteral("magnifier")},
        {2, QStringLiteral("Watchlist"), QStringLiteral("/library/watchlist"),
         QStringLiteral("bookmark")},
        {3, QStringLiteral("Library"), QStringLiteral("/library"), QStringLiteral("video_library")},
    }};
    return sections;
}

} // namespace tavelo
