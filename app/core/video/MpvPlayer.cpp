/*
 * Turns player requests into mpv properties and commands for a controller on another thread, and
 * mirrors what mpv reports back. Setters such as setVolume() update the local state at once, then
 * queue the matching request through forward(); later reports arrive in onPropertyChanged(), which
 * changes only the local state. open() and stop() raise generation_, and signals about a file
 * starting, closing or failing are ignored unless they carry the current number. If start-up
 * fails, the object still exists, and its open() reports the stored error.
 */
#include "video/MpvPlayer.h"

#include "foundation/Logging.h"
#include "video/MpvBackend.h"
#include "video/MpvController.h"
#include "video/MpvTlsTrust.h"

#include <QStringList>
#include <algorithm>
#include <optional>

namespace {
Q_LOGGING_CATEGORY(lcMpvPlayer, "tavelo.playback.MpvPlayer")
} // namespace

namespace tavelo {
namespace {

using Property = MpvController::Property;

// What mpv is given to open: a local path, or an address of a protocol the player may use.
std::optional<QString> mpvTarget(const QUrl& url) {
    if (url.isLocalFile())
        return url.toLocalFile();
    // An address without a scheme, such as "/media/a.mkv", is taken as a plain path.
    if (url.scheme().isEmpty())
        return url.path().isEmpty() ? std::nullopt : std::optional(url.path());
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"),
                                     QStringLiteral("data"), QStringLiteral("udp"),
                                     QStringLiteral("rtp")};
    // mpv knows more protocols than these; anything not listed is refused here, before it reaches
    // mpv.
    if (!schemes.contains(url.scheme().toLower()))
        return std::nullopt;
    return url.toString(QUrl::FullyEncoded);
}

// mpv reports a selected track as its number, and none as "no" (or "auto" before loading).
int trackId(const QVariant& value) {
    // "2" gives 2, while "no", "auto" and an invalid value fail to parse and give 0, the number
    // this class uses for no track.
    bool isNumber = false;
    const int id = value.toString().toInt(&isNumber);
    return isNumber && id > 0 ? id : 0;
}

// Fixed notation with a point and three decimals, whatever the locale: 12.5 becomes "12.500".
QString seconds(double value) {
    return QString::number(value, 'f', 3);
}

} // namespace

MpvPlayer::MpvPlayer(QObject* parent)
    : MpvPlayer(MpvBackend::defaultOptions(), parent) {}

MpvPlayer::MpvPlayer(const MpvOptions& options, QObject* parent)
    : Player(parent) {
    // On failure controller_ stays null, so forward() drops each later request and open() reports
    // startError_.
    try {
        MpvBackend::ensureInitialized();
    } catch (const VideoBackendError& e) {
        startError_ = QString::fromUtf8(e.what());
        qCWarning(lcMpvPlayer) << "Video back-end unavailable:" << startError_;
        return;
    }
    MpvOptions resolved = options;
    if (resolved.tlsVerify && resolved.tlsCaFile.isEmpty())
        resolved.tlsCaFile = MpvTlsTrust::caFile();
    controller_ = new MpvController(resolved);
    controller_->moveToThread(thread_.get());
    // Qt still carries out deferred deletions when a thread finishes, so the controller is
    // destroyed on the thread it lives on.
    connect(thread_.get(), &QThread::finished, controller_, &QObject::deleteLater);
    thread_.start();

    // The only wait on the controller: the core must exist before the video item asks for it.
    QString error;
    // Needs the thread to be running already, and must not be called from that thread, where it
    // would wait for itself for ever.
    QMetaObject::invokeMethod(controller_, &MpvController::initialize, Qt::BlockingQueuedConnection,
                              &error);
    if (!error.isEmpty()) {
        startError_ = error;
        qCWarning(lcMpvPlayer) << "Could not start libmpv:" << error;
        return;
    }
    // Read only after the blocking call, when initialize() is done. The reference is weak, so this
    // object does not keep the core alive.
    core_ = controller_->core();

    connect(controller_, &MpvController::propertyChanged, this, &MpvPlayer::onPropertyChanged);
    // A signal queued for generation 3 can arrive after open() has moved on to 4, hence the first
    // test. mpv also restarts playback after a seek; the test of opening_ lets fileLoaded() go out
    // once per opened media.
    connect(controller_, &MpvController::playbackRestarted, this, [this](quint64 generation) {
        if (generation != generation_ || !opening_)
            return;
        opening_ = false;
        updateLoaded(true);
        refreshBuffering();
        Q_EMIT fileLoaded();
    });
    connect(controller_, &MpvController::fileClosed, this,
            [this](quint64 generation, bool reachedEnd) {
                if (generation != generation_)
                    return;
                // Reaching the end leaves the media marked as loaded, so play() can seek back to
                // its start.
                if (reachedEnd)
                    updateEof(true);
                else
                    updateLoaded(false);
            });
    connect(controller_, &MpvController::fileFailed, this,
            [this](quint64 generation, const QString& message) {
                if (generation != generation_)
                    return;
                // The state is settled before errorOccurred() goes out, so a handler sees the
                // final values and may call open() itself.
                opening_ = false;
                updateLoaded(false);
                refreshBuffering();
                qCWarning(lcMpvPlayer).noquote() << "Playback failed:" << message;
                Q_EMIT errorOccurred(message);
            });
}

MpvPlayer::~MpvPlayer() {
    // The controller is deleted on its own thread as it finishes; that stops playback and lets
    // go of the core (the video renderer may hold it until its render context is freed).
    thread_.stop();
}

QVariantMap MpvPlayer::fileOptions(double startSeconds, const QVariantMap& headers) {
    // Options given to loadfile hold for that stream only, whatever was set before.
    QVariantMap options{{QStringLiteral("aid"), QStringLiteral("auto")}};
    // A start of 0 or less leaves the option out; 90 is passed as "90.000".
    if (startSeconds > 0)
        options.insert(QStringLiteral("start"), seconds(startSeconds));
    const QString headerFields = MpvController::headerFieldsOption(headers);
    if (!headerFields.isEmpty())
        options.insert(QStringLiteral("http-header-fields"), headerFields);
    return options;
}

// Queues the request on the controller's thread. Requests made from one thread run in the order
// they were made, which open() and play() rely on. The request runs after the caller has returned,
// so it must capture its data by value and not touch this object's members.
void MpvPlayer::forward(std::function<void(MpvController*)> request) {
    if (!controller_)
        return;
    QMetaObject::invokeMethod(
        controller_,
        [controller = controller_, request = std::move(request)] { request(controller); },
        Qt::QueuedConnection);
}

void MpvPlayer::setMpvProperty(const QString& name, const QVariant& value) {
    forward([name, value](MpvController* c) { c->setMpvProperty(name, value); });
}

// The error is queued with this object as its context, so it is dropped if the player is destroyed
// first.
void MpvPlayer::failLater(const QString& message) {
    opening_ = false;
    refreshBuffering();
    qCWarning(lcMpvPlayer).noquote() << "Playback failed:" << message;
    // Reported like any other failure: after open() has returned.
    QMetaObject::invokeMethod(
        this, [this, message] { Q_EMIT errorOccurred(message); }, Qt::QueuedConnection);
}

void MpvPlayer::setSurfaceReady(bool ready) {
    // Repeated notices must stop here: a second `false` could overwrite the remembered track with
    // 0, once mpv has reported the track as gone.
    if (ready == isReady())
        return;
    updateReady(ready);
    forward([ready](MpvController* c) { c->setRenderReady(ready); });
    // libmpv drops the video track of the open media when its surface goes (a screen rebuilt
    // around a living player); a new surface brings it back.
    if (!ready) {
        // With track 2 showing, losing the surface stores 2; when a surface returns, "vid" is set
        // to 2 and the store is cleared. The request goes out after setRenderReady(), so the
        // controller knows of the surface first. With no source there is nothing to restore.
        trackLostWithSurface_ = source().isEmpty() ? 0 : videoTrack();
    } else if (trackLostWithSurface_ > 0) {
        setMpvProperty(QStringLiteral("vid"), trackLostWithSurface_);
        trackLostWithSurface_ = 0;
    }
}

void MpvPlayer::open(const QUrl& url, const QVariantMap& headers, double startSeconds) {
    // Raised before anything else, so news of the previous media still in the queue no longer
    // matches, even if this call fails below.
    ++generation_;
    // The number belongs to the previous media and could name another track, or none, in the new
    // one.
    trackLostWithSurface_ = 0;
    updateSource(url);
    updateEof(false);
    updateLoaded(false);
    if (!startError_.isEmpty()) {
        failLater(QStringLiteral("The video player could not start: ") + startError_);
        return;
    }
    const std::optional<QString> target = mpvTarget(url);
    if (!target) {
        failLater(url.isEmpty() ? QStringLiteral("No media address given")
                                : QStringLiteral("Unsupported media address: ") + url.scheme());
        return;
    }
    const QVariantMap options = fileOptions(startSeconds, headers);
    // Copied because the request runs on the controller's thread, by which time generation_ may
    // have changed.
    const quint64 generation = generation_;
    opening_ = true;
    refreshBuffering();
    // A paused player (or one held at the end of the previous media) plays the new media.
    updatePaused(false);
    // Queued ahead of the load, so the controller handles the unpause first.
    setMpvProperty(QStringLiteral("pause"), false);
    forward([target = *target, options, generation](MpvController* c) {
        c->load(target, options, generation);
    });
}

void MpvPlayer::play() {
    // At the end of the media there is nothing left to play, so the seek to the start is queued
    // before the unpause.
    if (isEof())
        seek(0);
    updatePaused(false);
    setMpvProperty(QStringLiteral("pause"), false);
}

void MpvPlayer::pause() {
    updatePaused(true);
    setMpvProperty(QStringLiteral("pause"), true);
}

// The local position is not touched here; it follows mpv's reports. Negative positions become 0,
// since mpv counts a negative absolute time from the end: -5 is sent as "0.000".
void MpvPlayer::seek(double position) {
    forward([position](MpvController* c) {
        c->command(
            {QStringLiteral("seek"), seconds(std::max(0.0, position)), QStringLiteral("absolute")});
    });
}

void MpvPlayer::setVolume(double percent) {
    // mpv itself accepts more than 100 and amplifies; here 130 becomes 100.
    const double volume = std::clamp(percent, 0.0, 100.0);
    updateVolume(volume);
    setMpvProperty(QStringLiteral("volume"), volume);
}

void MpvPlayer::setMuted(bool muted) {
    updateMuted(muted);
    setMpvProperty(QStringLiteral("mute"), muted);
}

void MpvPlayer::setSpeed(double speed) {
    // mpv's own bounds.
    const double rate = std::clamp(speed, 0.01, 100.0);
    updateSpeed(rate);
    setMpvProperty(QStringLiteral("speed"), rate);
}

void MpvPlayer::setAudioTrack(int id) {
    // An id of 0 or less turns audio off: the local state holds 0 and mpv is sent "no", which
    // trackId() turns back into 0 when reported.
    updateAudioTrack(std::max(id, 0));
    setMpvProperty(QStringLiteral("aid"), id > 0 ? QVariant(id) : QVariant(QStringLiteral("no")));
}

void MpvPlayer::setSubtitleTrack(int id) {
    updateSubtitleTrack(std::max(id, 0));
    // Clears the line on display at once instead of leaving it until mpv reports a change.
    if (id <= 0)
        updateSubtitleText({});
    setMpvProperty(QStringLiteral("sid"), id > 0 ? QVariant(id) : QVariant(QStringLiteral("no")));
}

void MpvPlayer::setVideoTrack(int id) {
    updateVideoTrack(std::max(id, 0));
    setMpvProperty(QStringLiteral("vid"), id > 0 ? QVariant(id) : QVariant(QStringLiteral("no")));
}

void MpvPlayer::addExternalSubtitle(const QUrl& url, const QString& title, const QString& lang) {
    const std::optional<QString> target = mpvTarget(url);
    if (!target) {
        qCWarning(lcMpvPlayer) << "Unsupported subtitle address:" << url.scheme();
        return;
    }
    // sub-add takes its arguments by position: address, flag, title, language. "select" makes the
    // new track the active one.
    forward([args = QVariantList{QStringLiteral("sub-add"), *target, QStringLiteral("select"),
                                 title, lang}](MpvController* c) { c->command(args); });
}

void MpvPlayer::setAspectOverride(const QString& ratio) {
    updateAspectOverride(ratio);
    // An empty ratio means no override. mpv is sent "-1" for it, while the local state keeps the
    // empty string.
    setMpvProperty(QStringLiteral("video-aspect-override"),
                   ratio.isEmpty() ? QStringLiteral("-1") : ratio);
}

void MpvPlayer::stop() {
    // News of the stopped media is dropped from here on, so its closing will not reset the state;
    // the lines below do that directly.
    ++generation_;
    opening_ = false;
    updateSource({});
    updateLoaded(false);
    updateEof(false);
    refreshBuffering();
    forward([](MpvController* c) { c->stop(); });
}

// Has to be called after a change to any of the three flags. They overlap: when a seek ends while
// the cache is still filling, buffering stays on.
void MpvPlayer::refreshBuffering() {
    updateBuffering(opening_ || pausedForCache_ || seeking_);
}

// Width and height are reported separately, so each call pairs the new value with the last known
// other one. From 0 by 0, a width of 1920 alone still gives an invalid size; the height of 1080
// then completes it.
void MpvPlayer::refreshVideoSize(int width, int height) {
    displayWidth_ = width;
    displayHeight_ = height;
    updateVideoSize(width > 0 && height > 0 ? QSize(width, height) : QSize());
}

// Uses the update functions and not the public setters, which would send each reported value back
// to mpv as a new request.
void MpvPlayer::onPropertyChanged(int property, const QVariant& value) {
    switch (Property(property)) {
    case Property::TimePos:
        updatePosition(value.toDouble());
        break;
    case Property::Duration:
        updateDuration(value.toDouble());
        break;
    case Property::CacheTime:
        updateBufferedPosition(value.toDouble());
        break;
    // An invalid value would read as false or 0. For pause, volume, mute and speed it is skipped,
    // so the last known setting stays; position and duration do fall to 0.
    case Property::Pause:
        if (value.isValid())
            updatePaused(value.toBool());
        break;
    case Property::PausedForCache:
        pausedForCache_ = value.toBool();
        refreshBuffering();
        break;
    case Property::Seeking:
        seeking_ = value.toBool();
        refreshBuffering();
        break;
    case Property::EofReached:
        updateEof(value.toBool());
        break;
    case Property::Volume:
        if (value.isValid())
            updateVolume(value.toDouble());
        break;
    case Property::Mute:
        if (value.isValid())
            updateMuted(value.toBool());
        break;
    case Property::Speed:
        if (value.isValid())
            updateSpeed(value.toDouble());
        break;
    case Property::TrackList: {
        QList<MediaTrack> tracks;
        for (const QVariant& entry : value.toList()) {
            const MediaTrack track = MediaTrack::fromMpvEntry(entry.toMap());
            // 0 stands for no track throughout this class, so an entry without a positive id could
            // not be selected.
            if (track.id > 0)
                tracks << track;
        }
        updateTracks(tracks);
        break;
    }
    case Property::AudioId:
        updateAudioTrack(trackId(value));
        break;
    case Property::SubtitleId:
        updateSubtitleTrack(trackId(value));
        break;
    case Property::VideoId:
        updateVideoTrack(trackId(value));
        break;
    case Property::SubtitleText:
        updateSubtitleText(value.toString());
        break;
    case Property::DisplayWidth:
        refreshVideoSize(value.toInt(), displayHeight_);
        break;
    case Property::DisplayHeight:
        refreshVideoSize(displayWidth_, value.toInt());
        break;
    }
}

} // namespace tavelo
