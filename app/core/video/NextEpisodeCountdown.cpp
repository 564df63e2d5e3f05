/*
 * Counts down on a repeating timer and emits due() at the end. follow() calls start() and cancel()
 * as positions arrive, and reset() makes the object ready for a new stream.
 */
#include "video/NextEpisodeCountdown.h"

#include "foundation/Logging.h"

namespace {
Q_LOGGING_CATEGORY(lcNextEpisodeCountdown, "tavelo.playback.NextEpisodeCountdown")
} // namespace

namespace tavelo {

NextEpisodeCountdown::NextEpisodeCountdown(QObject* parent)
    : QObject(parent) {
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &NextEpisodeCountdown::tick);
}

void NextEpisodeCountdown::start() {
    active_ = true;
    seconds_ = kSeconds;
    timer_.start();
    Q_EMIT changed();
}

void NextEpisodeCountdown::tick() {
    // The count shows no 0: from 10, nine ticks bring it to 1 and the tenth emits due(). active_
    // stays set, so follow() cannot start a second count.
    if (seconds_ < 2) {
        timer_.stop();
        Q_EMIT due();
        return;
    }
    --seconds_;
    Q_EMIT changed();
}

void NextEpisodeCountdown::reset() {
    timer_.stop();
    // Read before the flags are cleared; resetting an idle countdown emits nothing.
    const bool moved = active_ || cancelled_;
    active_ = false;
    cancelled_ = false;
    if (moved)
        Q_EMIT changed();
}

void NextEpisodeCountdown::stop() {
    timer_.stop();
}

void NextEpisodeCountdown::cancel() {
    timer_.stop();
    active_ = false;
    cancelled_ = true;
    Q_EMIT changed();
}

QCoro::Task<> NextEpisodeCountdown::passGate() {
    timer_.stop();
    if (!gate_)
        co_return;
    try {
        co_await gate_();
    } catch (const std::exception& error) {
        qCWarning(lcNextEpisodeCountdown) << "Advertising page failed:" << error.what();
    }
}

} // namespace tavelo
