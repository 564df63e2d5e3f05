/*
 * Stands between a Player and the screens and turns the player's raw signals into filtered ones.
 * createPlayer() makes the player and connects it; prepare() then clears the last stream's state
 * and sets the start position, which open() hands to the player, so prepare() has to come first.
 * The handlers convert times to milliseconds, while started_, failed_ and awaitingStart_ decide
 * what is passed on. After close() the player's news is ignored.
 */
#include "video/PlaybackSession.h"

#include "foundation/Logging.h"
#include "video/MpvBackend.h"
#include "video/MpvPlayer.h"
#include "video/PlayerFactory.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
Q_LOGGING_CATEGORY(lcPlaybackSession, "tavelo.playback.PlaybackSession")
} // namespace

namespace tavelo {

namespace {
qint64 toMs(double seconds) {
    // Rounds to the nearest millisecond: 1.2346 s becomes 1235, where a plain cast would cut it to
    // 1234.
    return qint64(std::llround(seconds * 1000.0));
}
} // namespace

PlaybackSession::PlaybackSession(QObject* parent)
    : QObject(parent) {
    stallTimer_.setSingleShot(true);
    stallTimer_.setInterval(30000);
    connect(&stallTimer_, &QTimer::timeout, this, &PlaybackSession::onStalled);
}

PlaybackSession::~PlaybackSession() {
    stallTimer_.stop();
    dispose();
}

void PlaybackSession::createPlayer() {
    dispose();
    Player* player = nullptr;
    if (factory_) {
        player = factory_->create(this);
    } else {
        MpvOptions options = MpvBackend::defaultOptions();
        if (!mpvTitle_.isEmpty())
            options.title = mpvTitle_;
        player = new MpvPlayer(options, this);
    }
    player_ = player;
    started_ = false;
    failed_ = false;
    playing_ = false;
    buffering_ = false;
    listen();
    Q_EMIT playerChanged();
}

void PlaybackSession::listen() {
    Player* p = player_;
    connections_ = {
        connect(p, &Player::playingChanged, this, &PlaybackSession::onPlaying),
        connect(p, &Player::positionChanged, this, &PlaybackSession::onPosition),
        connect(p, &Player::durationChanged, this, &PlaybackSession::onDuration),
        connect(p, &Player::bufferedPositionChanged, this, &PlaybackSession::onBuffered),
        connect(p, &Player::bufferingChanged, this, &PlaybackSession::onBuffering),
        connect(p, &Player::pausedChanged, this, &PlaybackSession::updateStallWatch),
        connect(p, &Player::fileLoaded, this,
                [this] {
                    if (!closed_)
                        Q_EMIT streamLoaded();
                }),
        connect(p, &Player::errorOccurred, this, &PlaybackSession::onError),
    };
}

// The connections go before the player does. deleteLater() keeps the old player alive until the
// event loop runs, and anything it still emitted would reach handlers that use player_ without a
// null check.
void PlaybackSession::dispose() {
    for (const QMetaObject::Connection& connection : connections_)
        disconnect(connection);
    connections_.clear();
    if (Player* old = player_.data()) {
        player_ = nullptr;
        // The video item lets go of it first; an MpvPlayer stops its own thread when deleted.
        old->deleteLater();
    }
}

void PlaybackSession::prepare(qint64 startMs) {
    stallTimer_.stop();
    positionMs_ = startMs;
    lastTickedMs_ = startMs;
    // A new stream has its own length; the old one's would place anything that uses it wrongly.
    durationMs_ = 0;
    bufferedMs_ = 0;
    // From 1 ms up there is a start to wait for, and progress ticks are held back until playback
    // clears the flag.
    awaitingStart_ = startMs >= 1;
    // While this is false onPosition() drops what it hears, so late positions of the old stream
    // cannot overwrite the new start.
    started_ = false;
    failed_ = false;
    announce(true);
    Q_EMIT durationChanged();
    if (player_)
        player_->stop();
}

void PlaybackSession::open(const QUrl& url, const QVariantMap& headers) {
    if (!player_ || closed_)
        return;
    // The player takes seconds: a prepared start of 90500 ms is passed as 90.5.
    player_->open(url, headers, awaitingStart_ ? double(positionMs_) / 1000.0 : 0.0);
}

void PlaybackSession::markFailed() {
    failed_ = true;
    stallTimer_.stop();
}

bool PlaybackSession::hasOpen(const QString& url) const {
    if (!player_ || failed_)
        return false;
    const QString open = player_->source().toString(QUrl::FullyEncoded);
    return !open.isEmpty() && sameStream(url, open);
}

void PlaybackSession::clearPosition() {
    positionMs_ = 0;
    durationMs_ = 0;
    bufferedMs_ = 0;
    lastTickedMs_ = 0;
    awaitingStart_ = false;
    announce(true);
    Q_EMIT durationChanged();
}

void PlaybackSession::close() {
    closed_ = true;
    stallTimer_.stop();
}

void PlaybackSession::setInBackground(bool background) {
    background_ = background;
    updateStallWatch();
}

bool PlaybackSession::sameStream(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (a == b)
        return true;
    const QUrl left(a);
    const QUrl right(b);
    // Addresses without a path match by identical text only, as little but the query would be left
    // to tell them apart.
    if (!left.isValid() || !right.isValid() || left.path().isEmpty())
        return false;
    // Scheme, host and path must still agree: film.mp4?t=1 and film.mp4?t=2 on one host match,
    // film.mp4 and other.mp4 do not.
    const auto bare = QUrl::RemoveQuery | QUrl::RemoveFragment;
    return left.adjusted(bare) == right.adjusted(bare);
}

void PlaybackSession::onPlaying() {
    if (closed_)
        return;
    playing_ = player_->isPlaying();
    if (playing_) {
        // A stream that plays again after an error or a stall counts as unbroken, which also lets
        // the stall watch run again.
        failed_ = false;
        // The start position was applied by the player as it opened the stream.
        started_ = true;
        awaitingStart_ = false;
    }
    // Playing and buffering are separate: a player resumed with an empty cache is both.
    if (const bool buffering = player_->isBuffering(); buffering != buffering_) {
        buffering_ = buffering;
        Q_EMIT bufferingChanged();
    }
    // Has to follow the updates above, since it reads both buffering_ and failed_.
    updateStallWatch();
    Q_EMIT playingChanged();
}

void PlaybackSession::onPosition() {
    if (closed_ || !started_)
        return;
    const qint64 position = toMs(player_->position());
    if (background_ && position == 0)
        return;
    positionMs_ = position;
    announce(false);
    Q_EMIT positionUpdated(position);
    // The distance is absolute, so a seek back can tick too. With the last tick at 60000, a
    // position of 65000 is still too near and 65001 ticks.
    if (durationMs_ <= 0 || background_ || awaitingStart_ ||
        std::llabs(positionMs_ - lastTickedMs_) <= kProgressStepMs)
        return;
    lastTickedMs_ = positionMs_;
    // A position slightly past the reported length, say 100200 of 100000, gives 1.0 rather than
    // 1.002.
    Q_EMIT progressTick(positionMs_,
                        std::clamp(double(positionMs_) / double(durationMs_), 0.0, 1.0));
}

void PlaybackSession::onDuration() {
    if (closed_)
        return;
    const qint64 duration = toMs(player_->duration());
    // A length of 0 or less is ignored, so the known one stays and the division in onPosition()
    // keeps a positive divisor.
    if (duration <= 0)
        return;
    durationMs_ = duration;
    announce(true);
    Q_EMIT durationChanged();
}

void PlaybackSession::onBuffered() {
    if (closed_)
        return;
    bufferedMs_ = toMs(player_->bufferedPosition());
    announce(false);
}

void PlaybackSession::onBuffering() {
    if (closed_)
        return;
    buffering_ = player_->isBuffering();
    updateStallWatch();
    Q_EMIT bufferingChanged();
}

void PlaybackSession::onError(const QString& message) {
    if (closed_)
        return;
    qCWarning(lcPlaybackSession) << "Player error:" << message;
    const bool neverStarted = !started_;
    // Set before the signal goes out, so a slot asking hasOpen() already gets false and can open
    // the same address anew.
    failed_ = true;
    stallTimer_.stop();
    Q_EMIT failed(message, neverStarted);
}

// A timer already running is left alone: repeated signals during one wait must not push the
// deadline back. Pausing stops the watch, and resuming while still buffering starts the full
// interval again.
void PlaybackSession::updateStallWatch() {
    const bool waiting = player_ && buffering_ && !player_->isPaused() && !failed_ && !closed_;
    if (!waiting)
        stallTimer_.stop();
    else if (!stallTimer_.isActive())
        stallTimer_.start();
}

void PlaybackSession::onStalled() {
    if (closed_ || !player_)
        return;
    qCWarning(lcPlaybackSession) << "Stream stalled: nothing arrived for"
                                 << stallTimer_.interval() / 1000 << "s";
    // Keeps updateStallWatch() from arming the timer again until the flag is cleared, so one stall
    // is reported once.
    failed_ = true;
    Q_EMIT stalled();
}

void PlaybackSession::announce(bool force) {
    // Integer division numbers the steps: with a size of 250, positions 250 and 499 are both step
    // 1 and 500 is step 2. Negative values map to -1, so the initial shown value of -1 differs
    // from a real 0 and the first announcement goes out.
    const auto step = [](qint64 ms, qint64 size) { return ms < 0 ? -1 : ms / size; };
    const bool positionMoved =
        step(positionMs_, kPositionViewStepMs) != step(shownPositionMs_, kPositionViewStepMs);
    const bool bufferedMoved =
        step(bufferedMs_, kBufferedViewStepMs) != step(shownBufferedMs_, kBufferedViewStepMs);
    if (force || positionMoved) {
        // Stored before the signal, so a slot that leads back here compares against the new value.
        shownPositionMs_ = positionMs_;
        Q_EMIT positionChanged();
    }
    if (force || bufferedMoved) {
        shownBufferedMs_ = bufferedMs_;
        Q_EMIT bufferedChanged();
    }
}

} // namespace tavelo
