#pragma once

#include <QtGlobal>

namespace tavelo {

// Replaces the toolkit's error hook: warnings the UI toolkit reports while building, laying out
// or painting views are discarded in release builds and written to the debug log in debug builds.
// The app's own log categories ("tavelo.*") always pass.
class ToolkitLogFilter {
public:
    static void install();
    static bool isToolkitCategory(const char* category);
};

} // namespace tavelo
