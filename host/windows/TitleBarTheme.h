// The title bar follows the Windows "app mode" setting: dark when apps are set to dark.
#pragma once

#include <windows.h>

#include <optional>

namespace tavelo::win32 {

// What to do with the title bar for a value of AppsUseLightTheme: nothing when it could not be
// read, dark exactly when it is 0, light otherwise.
std::optional<bool> darkTitleBarFor(std::optional<DWORD> appsUseLightTheme);

// AppsUseLightTheme of the current user; empty when it cannot be read.
std::optional<DWORD> readAppsUseLightTheme();

// Reads the setting and applies it to `window`'s title bar (left alone when unreadable).
void applyTitleBarTheme(HWND window);

// True for the colourisation change, after which the theme is applied again.
bool isThemeChangeMessage(UINT message);

} // namespace tavelo::win32
