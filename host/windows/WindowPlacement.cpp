/*
 * Finds a monitor's DPI and scales logical window rectangles by it. When the DPI cannot be found,
 * dpiOfMonitorNearest() gives kBaseDpi, which scaledForDpi() turns into a factor of 1.
 */
#include "WindowPlacement.h"

#include <windows.h>

#include <shellscalingapi.h>

namespace tavelo::win32 {

WindowRect scaledForDpi(WindowRect logical, unsigned dpi) {
    const double factor = dpi == 0 ? 1.0 : static_cast<double>(dpi) / kBaseDpi;
    // The cast drops the fraction: at a factor of 1.5, 101 becomes 151.
    auto scale = [factor](int value) { return static_cast<int>(value * factor); };
    return {scale(logical.x), scale(logical.y), scale(logical.width), scale(logical.height)};
}

unsigned dpiOfMonitorNearest(int x, int y) {
    const HMONITOR monitor = MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST);
    // Shcore (Windows 8.1 and later) is looked up at run time so the host still starts without it.
    const HMODULE shcore = LoadLibraryW(L"Shcore.dll");
    if (shcore == nullptr)
        return kBaseDpi;
    using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, MONITOR_DPI_TYPE, UINT*, UINT*);
    const auto getDpi = reinterpret_cast<GetDpiForMonitorFn>(
        reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")));
    UINT dpiX = kBaseDpi;
    UINT dpiY = kBaseDpi;
    const bool ok =
        getDpi != nullptr && SUCCEEDED(getDpi(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY));
    // getDpi points into this library, so it is released only after the call.
    FreeLibrary(shcore);
    return ok && dpiX != 0 ? dpiX : kBaseDpi;
}

} // namespace tavelo::win32
