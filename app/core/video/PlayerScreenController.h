#pragma once

#include "router/RoutePage.h"
#include "video/ControlsVisibility.h"
#include "video/NextEpisodeCountdown.h"
#include "video/PlaybackSession.h"
#include "video/Player.h"
#include "video/PlayerFactory.h"
#include "video/PlayerLabels.h"
#include "video/PlayerWindowMode.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QTimer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <utility>

namespace tavelo {

// What both native player screens share: the route's inputs, one Player in a PlaybackSession, the
// controls' hide timer, volume, speed, aspect ratio and seeking, the settings drawer, the
// next-episode countdown, the progress reported to the watch history and the back sequence. Each
// road adds how it gets and switches its streams, its errors and its choice lists.
class PlayerScreenController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of the player screens")
    Q_INTERFACES(QQmlParserStatus)

    // Inputs, set before the screen starts.
    Q_PROPERTY(QVariantMap args READ args WRITE setArgs NOTIFY argsChanged)
    Q_PROPERTY(QObject* bloc READ bloc WRITE setBloc NOTIFY blocChanged)
    // The page's route: the screen attaches itself to it before it starts (see RoutePage::attach).
    Q_PROPERTY(tavelo::RoutePage* route READ route WRITE setRoute NOTIFY routeChanged)
    // What makes the player; libmpv when none is set. Set before start().
    Q_PROPERTY(tavelo::PlayerFactory* playerFactory READ playerFactory WRITE setPlayerFactory NOTIFY
                   playerFactoryChanged)

    // The title, as the route and then the controller name it.
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY stateChanged)
    Q_PROPERTY(QString mediaType READ mediaType NOTIFY stateChanged)
    Q_PROPERTY(int seasonNumber READ seasonNumber NOTIFY stateChanged)
    Q_PROPERTY(int episodeNumber READ episodeNumber NOTIFY stateChanged)
    Q_PROPERTY(bool hasNextEpisode READ hasNextEpisode NOTIFY stateChanged)
    Q_PROPERTY(bool countdownActive READ countdownActive NOTIFY stateChanged)
    Q_PROPERTY(int countdownSeconds READ countdownSeconds NOTIFY stateChanged)

    // The playback, as the session follows it.
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY stateChanged)
    Q_PROPERTY(bool isBuffering READ isBuffering NOTIFY stateChanged)
    Q_PROPERTY(qint64 positionMs READ positionMs NOTIFY positionChanged)
    Q_PROPERTY(qint64 durationMs READ durationMs NOTIFY positionChanged)
    Q_PROPERTY(qint64 bufferedMs READ bufferedMs NOTIFY positionChanged)
    // The subtitle lines due now, non-blank lines joined by line breaks; "" when none.
    Q_PROPERTY(QString subtitleLines READ subtitleLines NOTIFY subtitleLinesChanged)

    // What the controls show.
    Q_PROPERTY(bool isResolving READ isResolving NOTIFY stateChanged)
    Q_PROPERTY(QString resolvingMessage READ resolvingMessage NOTIFY stateChanged)
    Q_PROPERTY(bool isSwitching READ isSwitching NOTIFY stateChanged)
    Q_PROPERTY(bool isClosing READ isClosing NOTIFY stateChanged)
    Q_PROPERTY(bool isTv READ isTv NOTIFY stateChanged)
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY stateChanged)
    Q_PROPERTY(bool drawerOpen READ drawerOpen NOTIFY stateChanged)
    Q_PROPERTY(QString settingsPage READ settingsPage NOTIFY stateChanged)
    Q_PROPERTY(bool seekBackBadge READ seekBackBadge NOTIFY stateChanged)
    Q_PROPERTY(bool seekForwardBadge READ seekForwardBadge NOTIFY stateChanged)
    Q_PROPERTY(double playbackSpeed READ playbackSpeed NOTIFY stateChanged)
    Q_PROPERTY(QString aspectRatio READ aspectRatio NOTIFY stateChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)

    // The player; the controls' one hide timer (the overlays poke it on activity), what the
    // player turns on about the window, and the playback: player, position, length, buffering.
    Q_PROPERTY(tavelo::Player* player READ player NOTIFY playerChanged)
    Q_PROPERTY(tavelo::ControlsVisibility* controls READ controls CONSTANT)
    Q_PROPERTY(tavelo::PlayerWindowMode* windowMode READ windowMode CONSTANT)
    Q_PROPERTY(tavelo::PlaybackSession* session READ session CONSTANT)

public:
    // Which title and episode, where in it and how far through.
    struct ProgressTick {
        int mediaId = 0;
        std::optional<int> seasonNumber;
        std::optional<int> episodeNumber;
        qint64 positionMs = 0;
        double progress = 0;
    };
    // Timer lengths, shortened by tests; each road adds its own.
    struct Intervals {
        // The controls hide after this long without activity: with the remote, and with a
        // pointer or a finger.
        int controlsHideMs = 4000;
        int pointerControlsHideMs = 3000;
        int countdownTickMs = 1000;
        int seekBadgeMs = 600;
        int backFirstMs = 300;
        int backSecondMs = 50;
    };

    static constexpr int kSeekStepSeconds = 10;

    ~PlayerScreenController() override;

    // Starts the screen (QML does it when the component is complete).
    void start();

    // Actions of the controls.
    Q_INVOKABLE void toggleControls();
    Q_INVOKABLE void back();
    Q_INVOKABLE virtual void togglePlayPause();
    Q_INVOKABLE void seekBy(int seconds);
    Q_INVOKABLE void seekTo(qint64 ms);
    // The remote's activity keeps the controls up.
    Q_INVOKABLE virtual void keepControlsAlive();
    Q_INVOKABLE void volumeUp();
    Q_INVOKABLE void volumeDown();
    Q_INVOKABLE void setVolume(double volume);
    // Mutes, or brings back the volume from before muting.
    Q_INVOKABLE void toggleMute();
    // A key on the pointer overlay, through the app's key map; whether it did something.
    Q_INVOKABLE bool handleKey(int key, int modifiers);
    Q_INVOKABLE void cycleAspectRatio();
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void closeSettings();
    // The drawer has closed, however it was closed.
    Q_INVOKABLE void drawerClosed();
    Q_INVOKABLE virtual void playNextEpisode() = 0;
    Q_INVOKABLE void setPlaybackSpeed(double speed);
    Q_INVOKABLE void setSettingsPage(const QString& page);
    // A light tap for actions of the controls that do nothing else here.
    Q_INVOKABLE void hapticTap();
    Q_INVOKABLE QString formatDuration(qint64 ms) const { return PlayerLabels::formatDuration(ms); }
    Q_INVOKABLE QString speedText(double speed) const { return PlayerLabels::speedText(speed); }
    Q_INVOKABLE QString speedLabel(double speed) const { return PlayerLabels::speedLabel(speed); }

    QVariantMap args() const { return args_; }
    void setArgs(const QVariantMap& args);
    QObject* bloc() const { return bloc_; }
    void setBloc(QObject* bloc);
    RoutePage* route() const { return route_; }
    void setRoute(RoutePage* route);
    PlayerFactory* playerFactory() const { return playerFactory_; }
    void setPlayerFactory(PlayerFactory* factory);
    Player* player() const { return session_.player(); }
    PlaybackSession* session() { return &session_; }
    ControlsVisibility* controls() { return &controls_; }
    PlayerWindowMode* windowMode() { return &windowMode_; }

    // The title.
    QString title() const { return title_; }
    QString subtitle() const { return subtitle_.value_or(QString()); }
    QString mediaType() const { return mediaType_; }
    int seasonNumber() const { return season_.value_or(0); }
    int episodeNumber() const { return episode_.value_or(0); }
    QString currentUrl() const { return url_; }
    std::optional<PlayerLabels::Episode> nextEpisodeTarget() const;
    bool hasNextEpisode() const { return nextEpisodeTarget().has_value(); }
    bool countdownActive() const { return countdown_.isActive(); }
    bool countdownCancelled() const { return countdown_.isCancelled(); }
    int countdownSeconds() const { return countdown_.seconds(); }

    // The playback.
    bool isPlaying() const { return session_.isPlaying(); }
    virtual bool isBuffering() const { return session_.isBuffering(); }
    qint64 positionMs() const { return session_.positionMs(); }
    qint64 durationMs() const { return session_.durationMs(); }
    qint64 bufferedMs() const { return session_.bufferedMs(); }
    QString subtitleLines() const { return subtitleLines_; }

    // The controls.
    bool controlsVisible() const { return controls_.isVisible(); }
    bool isResolving() const { return isResolving_; }
    QString resolvingMessage() const { return resolvingMessage_; }
    bool isSwitching() const { return isSwitching_; }
    bool isClosing() const { return isClosing_; }
    bool isTv() const { return isTv_; }
    bool drawerOpen() const { return drawerOpen_; }
    QString settingsPage() const { return settingsPage_; }
    bool seekBackBadge() const { return seekBackBadge_; }
    bool seekForwardBadge() const { return seekForwardBadge_; }
    double playbackSpeed() const { return speed_; }
    QString aspectRatio() const { return aspectRatio_; }
    double volume() const { return volume_; }

    void classBegin() override {}
    void componentComplete() override { start(); }

Q_SIGNALS:
    void argsChanged();
    void blocChanged();
    void routeChanged();
    void playerChanged();
    void playerFactoryChanged();
    void stateChanged();
    void volumeChanged();
    void subtitleLinesChanged();
    void positionChanged();
    // The streams, tracks or current choices changed (each road lists its own).
    void choicesChanged();
    // To the watch history.
    void progressTick(const tavelo::PlayerScreenController::ProgressTick& tick);
    // The back sequence has finished: the page leaves.
    void leaveRequested();

protected:
    explicit PlayerScreenController(QObject* parent = nullptr);

    // The common timer lengths (the controls' depends on the form factor known at start).
    void setCommonIntervals(const Intervals& intervals);
    // The screen is going: its timers and the player's news stop reaching it. Each road calls it
    // first in its destructor, before anything the player's news reaches is gone.
    void shutDown();

    // What each road adds to start(): its own arguments, before the player exists, and its first
    // stream, once the player exists.
    virtual void readRoadArgs() {}
    virtual void startFirstStream() {}
    virtual void onApplicationState(Qt::ApplicationState state) = 0;
    // Connects the screen to a bloc of its road, once started.
    virtual void linkBloc() = 0;
    // The player is new: the road follows what else it needs of it.
    virtual void onPlayerCreated(Player* /*player*/) {}
    // The stream has started playing.
    virtual void onStreamPlays() {}
    virtual void onBufferingChanged();
    // Whether the countdown follows the position now, and whether a tick reaches the history.
    virtual bool followsPosition() const = 0;
    virtual bool reportsProgress() const { return true; }
    // Holds the controls beyond what both roads hold them for.
    virtual bool holdsControls() const { return false; }
    // The settings on a television (no drawer there).
    virtual void openTvSettings() {}
    virtual void closeTvSettings() { controls_.keepAlive(); }
    virtual void stopAllTimers();

    // Makes the session's player (again) with this screen's volume, speed and ratio.
    void createPlayer();
    // The controls stay while nothing plays, a menu is open or the screen switches or closes.
    void updateControlsHold();
    void onTracksChanged();
    void notify() { Q_EMIT stateChanged(); }

    QVariantMap args_;
    QPointer<QObject> bloc_;
    // Parent of the connections to the bloc: deleting it cuts them.
    QPointer<QObject> link_;
    QPointer<RoutePage> route_;
    QPointer<PlayerFactory> playerFactory_;
    bool started_ = false;

    // The title and stream.
    int mediaId_ = 0;
    QString mediaType_ = QStringLiteral("movie");
    std::optional<int> season_;
    std::optional<int> episode_;
    QMap<int, int> seasonEpisodeCounts_;
    QString title_;
    std::optional<QString> subtitle_;
    QString url_;
    QString subtitleLines_;

    bool isResolving_ = false;
    QString resolvingMessage_;
    bool isSwitching_ = false;
    bool isClosing_ = false;
    bool isTv_ = false;
    bool drawerOpen_ = false;
    QString settingsPage_ = QStringLiteral("main");
    bool seekBackBadge_ = false;
    bool seekForwardBadge_ = false;
    double speed_ = 1.0;
    QString aspectRatio_;
    double volume_ = 0.5;
    double volumeBeforeMute_ = 0.5;

    ControlsVisibility controls_;
    PlayerWindowMode windowMode_;
    NextEpisodeCountdown countdown_;
    QTimer seekBadgeTimer_;
    // Declared last: its player goes first, before anything the player's news reaches.
    PlaybackSession session_;

private:
    void listenToSession();
    void onPlayingChanged();
    void onSubtitleText();
    void showSeekBadge(bool forward);

    Intervals intervals_;
    bool shutDown_ = false;
};

} // namespace tavelo
