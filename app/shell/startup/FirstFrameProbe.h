#pragma once

#include <QString>

class QQuickWindow;

namespace tavelo {

// Watches the root window's first swapped frame: reports it for the start-up benchmark
// (TAVELO_REPORT_FIRST_FRAME=1) and takes the --capture screenshot.
class FirstFrameProbe {
public:
    static void watch(QQuickWindow* window, const QString& capturePath, int captureAfterMs);
    // Reports that start-up reached `step` (with TAVELO_REPORT_FIRST_FRAME=1), so the benchmark
    // can show where the time before the first frame goes.
    static void mark(const char* step);
};

} // namespace tavelo
