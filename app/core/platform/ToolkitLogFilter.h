#pragma once

#include <QtGlobal>

class QQmlEngine;

namespace tavelo {

// Replaces the toolkit's error hook: warnings the UI toolkit reports while building, laying out
// or painting views are discarded in release builds and written to the debug log in debug builds.
// The app's own log categories ("tavelo.*") always pass.
class ToolkitLogFilter {
public:
    static void install();
    // The same for the QML engine's own error reports (binding, type and component errors),
    // which it would otherwise print itself.
    static void attach(QQmlEngine* engine);
    static bool isToolkitCategory(const char* category);
};

} // namespace tavelo
