#pragma once

#include "video/MediaTrack.h"

#include <QList>
#include <QObject>
#include <QSize>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

// What the player screens need from a media player: typed state with change signals, and the
// operations they call. MpvPlayer plays for real; FakePlayer stands in for it in tests.
//
// Units: times in seconds, volume in percent (0..100), speed as a factor. Track ids are the
// player's own (from 1); 0 means none, so setSubtitleTrack(0) turns subtitles off.
// Operations are requests: the state follows once the player has applied them, and failures
// to open media arrive as errorOccurred().
class Player : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Player is an interface: create an MpvPlayer (or a FakePlayer in tests)")
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)
    Q_PROPERTY(QUrl source READ source NOTIFY sourceChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(double bufferedPosition READ bufferedPosition NOTIFY bufferedPositionChanged)
    Q_PROPERTY(bool paused READ isPaused NOTIFY pausedChanged)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY playingChanged)
    Q_PROPERTY(bool buffering READ isBuffering NOTIFY bufferingChanged)
    Q_PROPERTY(bool eof READ isEof NOTIFY eofChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    Q_PROPERTY(bool muted READ isMuted NOTIFY mutedChanged)
    Q_PROPERTY(double speed READ speed NOTIFY speedChanged)
    Q_PROPERTY(QString aspectOverride READ aspectOverride NOTIFY aspectOverrideChanged)
    Q_PROPERTY(QList<tavelo::MediaTrack> audioTracks READ audioTracks NOTIFY tracksChanged)
    Q_PROPERTY(QList<tavelo::MediaTrack> subtitleTracks READ subtitleTracks NOTIFY tracksChanged)
    Q_PROPERTY(QList<tavelo::MediaTrack> videoTracks READ videoTracks NOTIFY tracksChanged)
    Q_PROPERTY(int audioTrack READ audioTrack NOTIFY audioTrackChanged)
    Q_PROPERTY(int subtitleTrack READ subtitleTrack NOTIFY subtitleTrackChanged)
    Q_PROPERTY(int videoTrack READ videoTrack NOTIFY videoTrackChanged)
    Q_PROPERTY(QString subtitleText READ subtitleText NOTIFY subtitleTextChanged)
    Q_PROPERTY(QSize videoSize READ videoSize NOTIFY videoSizeChanged)

public:
    explicit Player(QObject* parent = nullptr);
    ~Player() override;

    // True once media can start: for MpvPlayer, when its video surface exists. Media opened
    // earlier waits and starts then.
    bool isReady() const { return ready_; }
    // The address last opened (empty after stop()).
    QUrl source() const { return source_; }
    double position() const { return position_; }
    double duration() const { return duration_; }
    // How far the media is buffered ahead, as a position.
    double bufferedPosition() const { return bufferedPosition_; }
    bool isPaused() const { return paused_; }
    // Media is open, its first frame decoded, not paused and not at its end.
    bool isPlaying() const { return loaded_ && !paused_ && !eof_; }
    // Opening, waiting for data or seeking.
    bool isBuffering() const { return buffering_; }
    bool isEof() const { return eof_; }
    double volume() const { return volume_; }
    bool isMuted() const { return muted_; }
    double speed() const { return speed_; }
    // "" for the stream's own ratio, else a ratio such as "16:9".
    QString aspectOverride() const { return aspectOverride_; }
    QList<MediaTrack> audioTracks() const { return audioTracks_; }
    QList<MediaTrack> subtitleTracks() const { return subtitleTracks_; }
    QList<MediaTrack> videoTracks() const { return videoTracks_; }
    int audioTrack() const { return audioTrack_; }
    int subtitleTrack() const { return subtitleTrack_; }
    int videoTrack() const { return videoTrack_; }
    // The subtitle lines due now, for the screen to draw; "" when none.
    QString subtitleText() const { return subtitleText_; }
    QSize videoSize() const { return videoSize_; }

    // Opens `url` and plays it at once, from `startSeconds` when above 0. `headers` (name →
    // text) go with every HTTP request for this media; headers with line breaks are dropped.
    Q_INVOKABLE virtual void open(const QUrl& url, const QVariantMap& headers = {},
                                  double startSeconds = 0) = 0;
    Q_INVOKABLE virtual void play() = 0;
    Q_INVOKABLE virtual void pause() = 0;
    // Absolute position in seconds.
    Q_INVOKABLE virtual void seek(double seconds) = 0;
    Q_INVOKABLE virtual void setVolume(double percent) = 0;
    Q_INVOKABLE virtual void setMuted(bool muted) = 0;
    Q_INVOKABLE virtual void setSpeed(double speed) = 0;
    Q_INVOKABLE virtual void setAudioTrack(int id) = 0;
    Q_INVOKABLE virtual void setSubtitleTrack(int id) = 0;
    Q_INVOKABLE virtual void setVideoTrack(int id) = 0;
    // Loads a subtitle file (local path or URL) as an extra track and selects it.
    Q_INVOKABLE virtual void addExternalSubtitle(const QUrl& url, const QString& title,
                                                 const QString& lang) = 0;
    // "" restores the stream's own ratio.
    Q_INVOKABLE virtual void setAspectOverride(const QString& ratio) = 0;
    // Stops playback and closes the media; the player stays usable.
    Q_INVOKABLE virtual void stop() = 0;

Q_SIGNALS:
    void readyChanged();
    void sourceChanged();
    void positionChanged();
    void durationChanged();
    void bufferedPositionChanged();
    void pausedChanged();
    void playingChanged();
    void bufferingChanged();
    void eofChanged();
    void volumeChanged();
    void mutedChanged();
    void speedChanged();
    void aspectOverrideChanged();
    void tracksChanged();
    void audioTrackChanged();
    void subtitleTrackChanged();
    void videoTrackChanged();
    void subtitleTextChanged();
    void videoSizeChanged();

    // The media's first frame is decoded and playback is under way.
    void fileLoaded();
    // Playback reached the end of the media (eof turned true).
    void endOfFile();
    // The media could not be opened or broke off while playing.
    void errorOccurred(const QString& message);

protected:
    // For implementations: each stores the value and notifies when it changed.
    void updateReady(bool ready);
    void updateSource(const QUrl& source);
    void updatePosition(double seconds);
    void updateDuration(double seconds);
    void updateBufferedPosition(double seconds);
    void updatePaused(bool paused);
    void updateLoaded(bool loaded);
    void updateBuffering(bool buffering);
    void updateEof(bool eof); // emits endOfFile() when it turns true
    void updateVolume(double percent);
    void updateMuted(bool muted);
    void updateSpeed(double speed);
    void updateAspectOverride(const QString& ratio);
    void updateTracks(const QList<MediaTrack>& tracks); // all kinds, in the player's order
    void updateAudioTrack(int id);
    void updateSubtitleTrack(int id);
    void updateVideoTrack(int id);
    void updateSubtitleText(const QString& text);
    void updateVideoSize(QSize size);

private:
    template <typename T, typename Signal> void assign(T& field, const T& value, Signal signal);
    void assignPlayingInputs(bool loaded, bool paused, bool eof);

    bool ready_ = false;
    QUrl source_;
    double position_ = 0;
    double duration_ = 0;
    double bufferedPosition_ = 0;
    bool paused_ = false;
    bool loaded_ = false;
    bool buffering_ = false;
    bool eof_ = false;
    double volume_ = 100;
    bool muted_ = false;
    double speed_ = 1;
    QString aspectOverride_;
    QList<MediaTrack> audioTracks_;
    QList<MediaTrack> subtitleTracks_;
    QList<MediaTrack> videoTracks_;
    int audioTrack_ = 0;
    int subtitleTrack_ = 0;
    int videoTrack_ = 0;
    QString subtitleText_;
    QSize videoSize_;
};

} // namespace tavelo
