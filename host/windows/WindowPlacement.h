// Where the main window opens: a fixed logical origin and size, in physical pixels of the monitor
// it opens on.
#pragma once

namespace tavelo::win32 {

struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The window's logical origin and size (96 DPI pixels).
inline constexpr WindowRect kInitialWindow{10, 10, 1280, 720};
inline constexpr unsigned kBaseDpi = 96;

// Scales a logical rectangle by dpi / 96 (truncating, as Windows' own scaling does).
WindowRect scaledForDpi(WindowRect logical, unsigned dpi);

// The DPI of the monitor nearest to (x, y) in physical pixels; 96 when it cannot be read.
unsigned dpiOfMonitorNearest(int x, int y);

} // namespace tavelo::win32
