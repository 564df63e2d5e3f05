#pragma once

#include "video/Player.h"

#include <QStringList>
#include <QVariantList>

namespace tavelo::test {

// Test double for Player (C++ and QML tests): records every call, applies its obvious effect at
// once (open sets the source and starts buffering, pause pauses, setVolume sets the volume, seek
// moves the position), and lets the test drive everything a real player would report.
// Ready from the start.
class FakePlayer : public Player {
    Q_OBJECT

public:
    struct Call {
        QString name;
        QVariantList args;
    };

    explicit FakePlayer(QObject* parent = nullptr);

    void open(const QUrl& url, const QVariantMap& headers = {}, double startSeconds = 0) override;
    void play() override;
    void pause() override;
    void seek(double seconds) override;
    void setVolume(double percent) override;
    void setMuted(bool muted) override;
    void setSpeed(double speed) override;
    void setAudioTrack(int id) override;
    void setSubtitleTrack(int id) override;
    void setVideoTrack(int id) override;
    void addExternalSubtitle(const QUrl& url, const QString& title, const QString& lang) override;
    void setAspectOverride(const QString& ratio) override;
    void stop() override;

    // Recorded calls, oldest first; arguments as passed.
    QList<Call> calls() const { return calls_; }
    Q_INVOKABLE QStringList callNames() const;
    Q_INVOKABLE int callCount(const QString& name) const;
    // Arguments of the latest call of `name`; empty when it was never called.
    Q_INVOKABLE QVariantList lastArguments(const QString& name) const;
    Q_INVOKABLE void clearCalls() { calls_.clear(); }

    // Driving the state as a real player would report it.
    Q_INVOKABLE void simulateReady(bool ready) { updateReady(ready); }
    Q_INVOKABLE void simulatePosition(double seconds) { updatePosition(seconds); }
    Q_INVOKABLE void simulateDuration(double seconds) { updateDuration(seconds); }
    Q_INVOKABLE void simulateBufferedPosition(double seconds) { updateBufferedPosition(seconds); }
    Q_INVOKABLE void simulatePaused(bool paused) { updatePaused(paused); }
    Q_INVOKABLE void simulateBuffering(bool buffering) { updateBuffering(buffering); }
    // The first frame is decoded: loaded, no longer buffering, fileLoaded() emitted.
    Q_INVOKABLE void simulateLoaded();
    Q_INVOKABLE void simulateEof(bool eof = true) { updateEof(eof); }
    // errorOccurred(message); opening ends.
    Q_INVOKABLE void simulateError(const QString& message);
    void simulateTracks(const QList<MediaTrack>& tracks) { updateTracks(tracks); }
    // The same from QML: maps shaped as mpv's track-list entries ({type: "audio", id: 1, ...}).
    Q_INVOKABLE void simulateTrackList(const QVariantList& entries);
    Q_INVOKABLE void simulateAudioTrack(int id) { updateAudioTrack(id); }
    Q_INVOKABLE void simulateSubtitleTrack(int id) { updateSubtitleTrack(id); }
    Q_INVOKABLE void simulateVideoTrack(int id) { updateVideoTrack(id); }
    Q_INVOKABLE void simulateSubtitleText(const QString& text) { updateSubtitleText(text); }
    Q_INVOKABLE void simulateVideoSize(QSize size) { updateVideoSize(size); }

private:
    void record(const QString& name, QVariantList args = {});

    QList<Call> calls_;
};

} // namespace tavelo::test
