#pragma once

#include <QString>

namespace tavelo {

// How a page enters and leaves its stack.
enum class PageStyle {
    Slide, // slides in from the right edge; an edge back-swipe dismisses it
    Plain, // the platform's default: a short fade and zoom
    Fade,  // the players: fades in over black (300 ms in, 250 ms out)
};

inline QString pageStyleName(PageStyle style) {
    switch (style) {
    case PageStyle::Slide:
        return QStringLiteral("slide");
    case PageStyle::Fade:
        return QStringLiteral("fade");
    case PageStyle::Plain:
        break;
    }
    return QStringLiteral("plain");
}

} // namespace tavelo
