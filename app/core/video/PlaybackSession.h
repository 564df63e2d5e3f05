#pragma once

#include "video/Player.h"
#include "video/PlayerFactory.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

// One viewer's playback on a Player, shared by the native player screens. It makes the player
// (with the injected factory, else libmpv), opens one stream at a time, and follows it:
// position, length, the buffered end and buffering each with a change signal of their own (the
// views hear of position and buffer moves when they cross a step of 250 ms and 1 s); the
// stream's first play; its failure, including a stall (nothing delivered while buffering for
// a set time, not while paused); and progress ticks every five seconds once the stream plays
// from its start position. Positions before a stream plays belong to nothing and are dropped.
//
// In the background (a suspended application) failures are only marked, not reported, progress
// is not ticked, and a zero position (the player going idle) is not taken as the viewer's.
class PlaybackSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a player screen")
    Q_PROPERTY(tavelo::Player* player READ player NOTIFY playerChanged)
    Q_PROPERTY(qint64 positionMs READ positionMs NOTIFY positionChanged)
    Q_PROPERTY(qint64 durationMs READ durationMs NOTIFY durationChanged)
    Q_PROPERTY(qint64 bufferedMs READ bufferedMs NOTIFY bufferedChanged)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY playingChanged)
    Q_PROPERTY(bool buffering READ isBuffering NOTIFY bufferingChanged)
public:
    static constexpr qint64 kPositionViewStepMs = 250;
    static constexpr qint64 kBufferedViewStepMs = 1000;
    static constexpr qint64 kProgressStepMs = 5000;

    explicit PlaybackSession(QObject* parent = nullptr);
    ~PlaybackSession() override;

    // What makes the player; libmpv (titled `mpvTitle`) when none is set.
    void setFactory(PlayerFactory* factory) { factory_ = factory; }
    void setMpvTitle(const QString& title) { mpvTitle_ = title; }
    void setStallMs(int ms) { stallTimer_.setInterval(ms); }
    int stallMs() const { return stallTimer_.interval(); }

    // Makes the player (again: the old one goes, with nothing open).
    void createPlayer();
    Player* player() const { return player_; }

    // A new stream will start at `startMs` (0: from the beginning): whatever is open stops, the
    // position is that start, and progress waits until the stream plays there.
    void prepare(qint64 startMs);
    // Opens the prepared stream.
    void open(const QUrl& url, const QVariantMap& headers);
    // Takes a stream that cannot be opened as failed, without reporting it.
    void markFailed();
    // Whether the player has `url` (or the same address with another query) open, unbroken.
    bool hasOpen(const QString& url) const;
    // A new item with no position yet (the next episode before its stream is known).
    void clearPosition();
    // The screen is going: the player's news is no longer followed.
    void close();
    void setInBackground(bool background);

    qint64 positionMs() const { return positionMs_; }
    qint64 durationMs() const { return durationMs_; }
    qint64 bufferedMs() const { return bufferedMs_; }
    bool isPlaying() const { return playing_; }
    bool isBuffering() const { return buffering_; }
    bool hasStarted() const { return started_; }
    bool hasFailed() const { return failed_; }
    bool startReached() const { return !awaitingStart_; }
    qint64 lastTickedMs() const { return lastTickedMs_; }

    // Whether two stream addresses name the same stream: the same text, or the same address but
    // for the query and fragment (signed links change their query on every answer).
    static bool sameStream(const QString& a, const QString& b);

Q_SIGNALS:
    void playerChanged();
    void positionChanged();
    void durationChanged();
    void bufferedChanged();
    void playingChanged();
    void bufferingChanged();
    // Every position the player reports for the stream once it plays (the views' signal is
    // positionChanged).
    void positionUpdated(qint64 positionMs);
    // The stream broke (`neverStarted`: it failed to open), or delivered nothing while buffering
    // for the stall time.
    void failed(const QString& message, bool neverStarted);
    void stalled();
    // The opened stream has loaded (its tracks are known).
    void streamLoaded();
    void progressTick(qint64 positionMs, double progress);

private:
    void listen();
    void dispose();
    void onPlaying();
    void onPosition();
    void onDuration();
    void onBuffered();
    void onBuffering();
    void onError(const QString& message);
    void onStalled();
    void updateStallWatch();
    // Announces positionChanged / bufferedChanged when the value crossed a step (or always).
    void announce(bool force);

    QPointer<PlayerFactory> factory_;
    QString mpvTitle_;
    QPointer<Player> player_;
    QList<QMetaObject::Connection> connections_;
    QTimer stallTimer_;

    bool closed_ = false;
    bool background_ = false;
    bool started_ = false;
    bool failed_ = false;
    bool awaitingStart_ = false;
    bool playing_ = false;
    bool buffering_ = false;
    qint64 positionMs_ = 0;
    qint64 durationMs_ = 0;
    qint64 bufferedMs_ = 0;
    qint64 lastTickedMs_ = 0;
    qint64 shownPositionMs_ = -1;
    qint64 shownBufferedMs_ = -1;
};

} // namespace tavelo
