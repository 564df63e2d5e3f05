#pragma once

#include "video/BoundedThread.h"
#include "video/MpvOptions.h"
#include "video/Player.h"

#include <functional>
#include <memory>

namespace tavelo {

class MpvController;
class MpvCore;

// The libmpv player. Its core lives on a thread of its own (MpvController); this object mirrors
// the core's properties on the GUI thread and forwards requests to it without waiting. Draw it
// with an MpvVideoItem:
//
//     MpvPlayer { id: player }
//     MpvVideoItem { anchors.fill: parent; player: player }
//
// Media opened before the item has made its render context starts once it has (`ready`).
class MpvPlayer : public Player {
    Q_OBJECT
    QML_ELEMENT

public:
    // With MpvBackend::defaultOptions().
    explicit MpvPlayer(QObject* parent = nullptr);
    explicit MpvPlayer(const MpvOptions& options, QObject* parent = nullptr);
    ~MpvPlayer() override;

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

    // For MpvVideoItem: the core its renderer draws (null when the player failed to start),
    // and the notice that a render context on it now exists or is gone.
    std::shared_ptr<MpvCore> core() const { return core_.lock(); }
    void setSurfaceReady(bool ready);

    // The options loadfile is given for one stream: its start, its request headers, and the
    // stream's own default audio track (a track chosen for the previous stream may not exist in
    // this one, and libmpv would keep its number).
    static QVariantMap fileOptions(double startSeconds, const QVariantMap& headers);

private:
    void forward(std::function<void(MpvController*)> request);
    void setMpvProperty(const QString& name, const QVariant& value);
    void failLater(const QString& message);
    void onPropertyChanged(int property, const QVariant& value);
    void refreshBuffering();
    void refreshVideoSize(int width, int height);

    // Tearing down never holds the GUI thread longer than the thread's bound.
    BoundedThread thread_{QStringLiteral("mpv-controller")};
    MpvController* controller_ = nullptr; // lives on thread_, deleted there when it finishes
    std::weak_ptr<MpvCore> core_;
    QString startError_;
    quint64 generation_ = 0; // of the latest open() or stop(); older media's news is dropped
    bool opening_ = false;   // from open() until playback starts or fails
    bool pausedForCache_ = false;
    bool seeking_ = false;
    int displayWidth_ = 0;
    int displayHeight_ = 0;
    int trackLostWithSurface_ = 0; // video track to restore when a surface comes back
};

} // namespace tavelo
