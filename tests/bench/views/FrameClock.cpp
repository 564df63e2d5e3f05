/*
 * Stamps each frame swap with a running clock and turns the stamps into gap statistics. The swap
 * handler appends while other threads may read, so both sides take the mutex. restart() drops the
 * stamps but leaves the clock running, so all times stay on one scale.
 */
#include "FrameClock.h"

#include "../BenchSupport.h"

#include <QMutexLocker>
#include <QQuickWindow>
#include <algorithm>

namespace tavelo::bench {

FrameClock::FrameClock(QQuickWindow& window) {
    clock_.start();
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [this] {
            // Runs on the thread that emits the signal. Reading the clock under the lock keeps the
            // list sorted, as firstFrameAfter() needs.
            const QMutexLocker lock(&mutex_);
            frames_.push_back(double(clock_.nsecsElapsed()) / 1e6);
        },
        Qt::DirectConnection);
}

void FrameClock::restart() {
    const QMutexLocker lock(&mutex_);
    frames_.clear();
}

double FrameClock::nowMs() const {
    return double(clock_.nsecsElapsed()) / 1e6;
}

std::vector<double> FrameClock::frames() const {
    const QMutexLocker lock(&mutex_);
    return frames_;
}

double FrameClock::firstFrameAfter(double afterMs) const {
    const QMutexLocker lock(&mutex_);
    const auto at = std::upper_bound(frames_.begin(), frames_.end(), afterMs);
    return at == frames_.end() ? -1 : *at;
}

FrameClock::Gaps FrameClock::gaps() const {
    // frames() takes the mutex, which is not recursive, so it must not be held here.
    const std::vector<double> times = frames();
    Gaps out;
    out.frames = times.size();
    if (times.size() < 2)
        return out;
    std::vector<double> gaps;
    for (size_t i = 1; i < times.size(); ++i)
        gaps.push_back(times[i] - times[i - 1]);
    out.medianMs = median(gaps);
    out.p95Ms = percentile(gaps, 0.95);
    out.maxMs = *std::max_element(gaps.begin(), gaps.end());
    // Frames at 0, 16 and 50 ms give gaps of 16 and 34, so one is counted.
    out.over33 = size_t(std::count_if(gaps.begin(), gaps.end(), [](double g) { return g > 33.4; }));
    return out;
}

} // namespace tavelo::bench
