/*
 * Reads the user's app theme from the registry and passes it to the desktop window manager as a
 * title bar attribute. applyTitleBarTheme() chains the read and the decision, and an empty
 * optional carries a failed read through both, leaving the window as it was.
 */
#include "TitleBarTheme.h"

#include <dwmapi.h>

namespace tavelo::win32 {
namespace {
// DWMWA_USE_IMMERSIVE_DARK_MODE (Windows 10 20H1 and later); older SDKs lack the name.
constexpr DWORD kImmersiveDarkModeAttribute = 20;
constexpr wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kAppsUseLightTheme[] = L"AppsUseLightTheme";
} // namespace

std::optional<bool> darkTitleBarFor(std::optional<DWORD> appsUseLightTheme) {
    if (!appsUseLightTheme)
        return std::nullopt;
    return *appsUseLightTheme == 0;
}

std::optional<DWORD> readAppsUseLightTheme() {
    DWORD value = 0;
    DWORD size = sizeof value;
    // The type flag makes a value that is not a DWORD fail here instead of being misread.
    if (RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kAppsUseLightTheme, RRF_RT_REG_DWORD,
                     nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

void applyTitleBarTheme(HWND window) {
    const std::optional<bool> dark = darkTitleBarFor(readAppsUseLightTheme());
    if (!dark || window == nullptr)
        return;
    // The attribute takes a four-byte BOOL, not a C++ bool. FALSE is sent too, so a dark bar can
    // turn light again.
    const BOOL enable = *dark ? TRUE : FALSE;
    DwmSetWindowAttribute(window, kImmersiveDarkModeAttribute, &enable, sizeof enable);
}

bool isThemeChangeMessage(UINT message) {
    return message == WM_DWMCOLORIZATIONCOLORCHANGED;
}

} // namespace tavelo::win32
