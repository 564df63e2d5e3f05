#pragma once

namespace tavelo {

// The system interface style (status and navigation bars). Desktops have neither, so the chosen
// style is only recorded.
class SystemUiService {
public:
    struct Style {
        bool transparentStatusBar = false;
        bool transparentNavigationBar = false;
        bool lightStatusBarIcons = false;
    };
    static void setStyle(const Style& style);
    static Style style();
};

} // namespace tavelo
