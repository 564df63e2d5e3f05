#pragma once

#include "video/MpvOptions.h"

#include <QHash>
#include <QObject>
#include <QVariant>
#include <atomic>
#include <memory>
#include <mpv/client.h>
#include <optional>

namespace tavelo {

class MpvCore;

// Owns the libmpv core of one MpvPlayer and talks to it from its own thread: sets the fixed
// options, observes the player properties, issues every request asynchronously (tagged, so
// failures can be told apart) and turns libmpv events into Qt signals. libmpv's wakeup callback
// only queues a drain of the event queue on this thread.
//
// Media loads wait until the video surface reports its render context: libmpv gives up on video
// for files opened before one exists.
class MpvController : public QObject {
    Q_OBJECT
public:
    // The observed properties; their mpv names sit in one table in MpvController.cpp.
    enum class Property : int {
        TimePos = 1,
        Duration,
        CacheTime,
        Pause,
        PausedForCache,
        Seeking,
        EofReached,
        Volume,
        Mute,
        Speed,
        TrackList,
        AudioId,
        SubtitleId,
        VideoId,
        SubtitleText,
        DisplayWidth,
        DisplayHeight,
    };
    Q_ENUM(Property)

    explicit MpvController(MpvOptions options);
    ~MpvController() override;

    // Creates and starts the core; "" on success, else what went wrong. Runs once, on the
    // controller's thread, while the owner waits.
    QString initialize();
    // The core, for the video renderer; null before initialize() or when it failed.
    std::weak_ptr<MpvCore> core() const { return core_; }

    // Plays `target` (a path or URL) with per-file options (all values text), replacing the
    // current media; waits for the render context when there is none yet. The file signals of
    // this media carry `generation`, so the owner can drop late news of media it replaced.
    void load(const QString& target, const QVariantMap& fileOptions, quint64 generation);
    void setRenderReady(bool ready);
    void setMpvProperty(const QString& name, const QVariant& value);
    void command(const QVariantList& args);
    // Stops playback and forgets a load still waiting for the render context.
    void stop();

    // The value of mpv's `http-header-fields` list for these headers: "Name: value" items joined
    // with commas, commas inside an item escaped. Headers whose name or value could start a new
    // header line (line breaks, a colon or space in the name) are left out.
    static QString headerFieldsOption(const QVariantMap& headers);
    // The `loadfile` command with named arguments: libmpv 0.38 put an index before the options,
    // so options passed by position are read as that index there.
    static QVariantMap loadCommand(const QString& target, const QVariantMap& fileOptions);

Q_SIGNALS:
    void propertyChanged(int property, const QVariant& value);
    // Playback (re)started after loading or seeking.
    void playbackRestarted(quint64 generation);
    // The media stopped without an error (replaced, stopped, or ended where keep-open does not
    // hold it open).
    void fileClosed(quint64 generation, bool reachedEnd);
    void fileFailed(quint64 generation, const QString& message);

private:
    struct PendingLoad {
        QString target;
        QVariantMap fileOptions;
        quint64 generation = 0;
    };

    struct Failure {
        quint64 generation = 0;
        int error = 0;
    };

    void issueLoad(const PendingLoad& load);
    quint64 tag(const QString& what);
    void drainEvents();
    void handleEvent(const mpv_event& event);
    static void onWakeup(void* controller);

    MpvOptions options_;
    std::shared_ptr<MpvCore> core_;
    mpv_handle* handle_ = nullptr;
    std::atomic_bool drainQueued_{false};
    bool renderReady_ = false;
    std::optional<PendingLoad> pending_;
    quint64 nextTag_ = 1;
    QHash<quint64, QString> requests_; // tag → what was asked, for failure messages
    quint64 loadTag_ = 0;              // the latest loadfile request
    quint64 loadGeneration_ = 0;       // of the latest loadfile request
    quint64 fileGeneration_ = 0;       // of the media mpv has started, which events are about
    QString firstErrorLine_;           // first error mpv logged for the current load
    std::optional<Failure> failure_;   // reported at the end of the current drain
};

} // namespace tavelo
