/*
 * Keeps the state that player implementations report and turns it into change signals. Single
 * values go through assign(); loaded, paused and end of file go through assignPlayingInputs(),
 * because playing depends on all three. Values are stored before their signals go out, so a slot
 * reads the new state, and reporting an unchanged value emits nothing.
 */
#include "video/Player.h"

namespace tavelo {

Player::Player(QObject* parent)
    : QObject(parent) {}

Player::~Player() = default;

template <typename T, typename Signal>
void Player::assign(T& field, const T& value, Signal signal) {
    // The comparison is exact for doubles too, so even the smallest move of the position is
    // notified.
    if (field == value)
        return;
    field = value;
    Q_EMIT(this->*signal)();
}

// `playing` is derived from three inputs; it is notified only when its value moves.
void Player::assignPlayingInputs(bool loaded, bool paused, bool eof) {
    // Taken before the fields change, since isPlaying() is computed from them. When a playing file
    // ends, eofChanged(), endOfFile() and playingChanged() follow in that order.
    const bool wasPlaying = isPlaying();
    const bool pausedMoved = paused_ != paused;
    const bool eofMoved = eof_ != eof;
    // All three are stored before the first signal; otherwise a pausedChanged() slot could see
    // isPlaying() computed from old and new inputs mixed.
    loaded_ = loaded;
    paused_ = paused;
    eof_ = eof;
    if (pausedMoved)
        Q_EMIT pausedChanged();
    if (eofMoved) {
        Q_EMIT eofChanged();
        if (eof)
            Q_EMIT endOfFile();
    }
    if (wasPlaying != isPlaying())
        Q_EMIT playingChanged();
}

void Player::updateReady(bool ready) {
    assign(ready_, ready, &Player::readyChanged);
}
void Player::updateSource(const QUrl& source) {
    assign(source_, source, &Player::sourceChanged);
}
void Player::updatePosition(double seconds) {
    assign(position_, seconds, &Player::positionChanged);
}
void Player::updateDuration(double seconds) {
    assign(duration_, seconds, &Player::durationChanged);
}
void Player::updateBufferedPosition(double seconds) {
    assign(bufferedPosition_, seconds, &Player::bufferedPositionChanged);
}
void Player::updatePaused(bool paused) {
    // The two inputs that did not move are passed back as they are, here and in the two methods
    // like it.
    assignPlayingInputs(loaded_, paused, eof_);
}
void Player::updateLoaded(bool loaded) {
    assignPlayingInputs(loaded, paused_, eof_);
}
void Player::updateEof(bool eof) {
    assignPlayingInputs(loaded_, paused_, eof);
}
void Player::updateBuffering(bool buffering) {
    assign(buffering_, buffering, &Player::bufferingChanged);
}
void Player::updateVolume(double percent) {
    assign(volume_, percent, &Player::volumeChanged);
}
void Player::updateMuted(bool muted) {
    assign(muted_, muted, &Player::mutedChanged);
}
void Player::updateSpeed(double speed) {
    assign(speed_, speed, &Player::speedChanged);
}
void Player::updateAspectOverride(const QString& ratio) {
    assign(aspectOverride_, ratio, &Player::aspectOverrideChanged);
}

void Player::updateTracks(const QList<MediaTrack>& tracks) {
    // Sorting by kind keeps the player's order within each list. Order counts in the comparison
    // below, so the same tracks rearranged within a kind are announced as a change.
    QList<MediaTrack> audio, subtitles, video;
    for (const MediaTrack& track : tracks) {
        switch (track.kind) {
        case MediaTrack::Kind::Audio:
            audio << track;
            break;
        case MediaTrack::Kind::Subtitle:
            subtitles << track;
            break;
        case MediaTrack::Kind::Video:
            video << track;
            break;
        }
    }
    if (audio == audioTracks_ && subtitles == subtitleTracks_ && video == videoTracks_)
        return;
    // The three lists share one signal, so all are replaced before it goes out.
    audioTracks_ = std::move(audio);
    subtitleTracks_ = std::move(subtitles);
    videoTracks_ = std::move(video);
    Q_EMIT tracksChanged();
}

void Player::updateAudioTrack(int id) {
    assign(audioTrack_, id, &Player::audioTrackChanged);
}
void Player::updateSubtitleTrack(int id) {
    assign(subtitleTrack_, id, &Player::subtitleTrackChanged);
}
void Player::updateVideoTrack(int id) {
    assign(videoTrack_, id, &Player::videoTrackChanged);
}
void Player::updateSubtitleText(const QString& text) {
    assign(subtitleText_, text, &Player::subtitleTextChanged);
}
void Player::updateVideoSize(QSize size) {
    assign(videoSize_, size, &Player::videoSizeChanged);
}

} // namespace tavelo
