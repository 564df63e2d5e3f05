#pragma once

#include <QElapsedTimer>
#include <QMutex>
#include <vector>

class QQuickWindow;

namespace tavelo::bench {

// The times at which a window put its frames on screen (from the render thread), and what they
// say about smoothness: the gaps between frames while something moved.
class FrameClock {
public:
    explicit FrameClock(QQuickWindow& window);

    // Forgets the frames so far.
    void restart();
    // Milliseconds since the clock was made.
    double nowMs() const;
    // The times of the frames since restart(), in milliseconds of nowMs().
    std::vector<double> frames() const;
    // The monotonic clock's reading (ms) when the clock was made: the frames' times plus this are
    // the times that log lines show as %{time boot}.
    qint64 startedAtMs() const { return clock_.msecsSinceReference(); }
    // The first frame after `afterMs`, or -1.
    double firstFrameAfter(double afterMs) const;

    struct Gaps {
        size_t frames = 0;
        double medianMs = 0, p95Ms = 0, maxMs = 0;
        size_t over33 = 0; // gaps longer than two frames at 60 Hz: a frame dropped
    };
    // The gaps between the frames since restart().
    Gaps gaps() const;

private:
    QElapsedTimer clock_;
    mutable QMutex mutex_;
    std::vector<double> frames_;
};

} // namespace tavelo::bench
