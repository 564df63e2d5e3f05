#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <qcoro/qcorotask.h>
#include <type_traits>

namespace tavelo {

// The count to the next episode in the last seconds of an episode. It follows playback: it starts
// within the last ten seconds when there is a next episode, and a seek back out of them cancels it
// for the rest of this stream. At its end it asks for the next episode (due()); passGate() is the
// app's advertising gate, awaited before the next episode starts however it was asked for.
class NextEpisodeCountdown : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a player screen")
    Q_PROPERTY(bool active READ isActive NOTIFY changed)
    Q_PROPERTY(int seconds READ seconds NOTIFY changed)
public:
    static constexpr qint64 kWindowMs = 10000;
    static constexpr int kSeconds = 10;

    explicit NextEpisodeCountdown(QObject* parent = nullptr);

    void setTickMs(int ms) { timer_.setInterval(ms); }
    // Awaited by passGate(); none by default.
    void setAdGate(std::function<QCoro::Task<>()> gate) { gate_ = std::move(gate); }

    bool isActive() const { return active_; }
    bool isCancelled() const { return cancelled_; }
    int seconds() const { return seconds_; }

    // Where playback is now, and whether an episode follows this one. `hasNext` is a bool or a
    // callable giving one, asked only within the last seconds: positions come every frame.
    template <typename HasNext>
    void follow(qint64 positionMs, qint64 durationMs, HasNext&& hasNext) {
        if (durationMs <= 0)
            return;
        const qint64 remaining = durationMs - positionMs;
        if (positionMs < durationMs && remaining <= kWindowMs && !active_ && !cancelled_ &&
            ask(hasNext))
            start();
        else if (remaining > kWindowMs && active_)
            cancel();
    }
    // A new stream: stopped, and no longer cancelled.
    void reset();
    // Stopped where it was (an error, the back sequence).
    void stop();
    // Stopped and not started again for this stream.
    void cancel();
    // The advertising gate; a gate that fails never keeps the viewer from the next episode.
    QCoro::Task<> passGate();

Q_SIGNALS:
    void changed();
    // The count reached its end.
    void due();

private:
    template <typename HasNext> static bool ask(HasNext& hasNext) {
        if constexpr (std::is_invocable_r_v<bool, HasNext&>)
            return hasNext();
        else
            return bool(hasNext);
    }
    void start();
    void tick();

    QTimer timer_;
    std::function<QCoro::Task<>()> gate_;
    bool active_ = false;
    bool cancelled_ = false;
    int seconds_ = kSeconds;
};

} // namespace tavelo
