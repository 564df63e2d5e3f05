#pragma once

#include "models/ScraperServer.h"
#include "player/data/ScraperSource.h"
#include "player/presentation/PlayerBloc.h"
#include "router/RoutePage.h"
#include "video/ControlsVisibility.h"
#include "video/NextEpisodeCountdown.h"
#include "video/PlaybackSession.h"
#include "video/Player.h"
#include "video/PlayerFactory.h"
#include "video/PlayerLabels.h"
#include "video/PlayerWindowMode.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace tavelo {

// Everything the scraper player screen decides: it follows the route's PlayerBloc, plays each
// ready stream on one Player with the scraper backend's headers, reports a stream that does not
// start within the loading watchdog, resumes once from the stored position, reports progress to
// the watch history, counts down to the next episode and runs the back sequence. Offline files
// play through it as well. The QML screen only lays out what this object says.
//
//     VideoPlayerScreenController { id: screen; args: route.args; bloc: route.controller }
//     MpvVideoItem { player: screen.player }
class VideoPlayerScreenController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    // Inputs, set before the screen starts.
    Q_PROPERTY(QVariantMap args READ args WRITE setArgs NOTIFY argsChanged)
    Q_PROPERTY(QObject* bloc READ bloc WRITE setBloc NOTIFY blocChanged)
    // The page's route: the screen attaches itself to it before it starts (see RoutePage::attach).
    Q_PROPERTY(tavelo::RoutePage* route READ route WRITE setRoute NOTIFY routeChanged)
    // What makes the player; libmpv when none is set. Set before start().
    Q_PROPERTY(tavelo::PlayerFactory* playerFactory READ playerFactory WRITE setPlayerFactory NOTIFY
                   playerFactoryChanged)

    Q_PROPERTY(tavelo::Player* player READ player NOTIFY playerChanged)
    Q_PROPERTY(tavelo::ControlsVisibility* controls READ controls CONSTANT)
    Q_PROPERTY(tavelo::PlayerWindowMode* windowMode READ windowMode CONSTANT)
    Q_PROPERTY(tavelo::PlaybackSession* session READ session CONSTANT)

    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY stateChanged)
    Q_PROPERTY(QString mediaType READ mediaType NOTIFY stateChanged)
    Q_PROPERTY(int seasonNumber READ seasonNumber NOTIFY stateChanged)
    Q_PROPERTY(int episodeNumber READ episodeNumber NOTIFY stateChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY stateChanged)
    Q_PROPERTY(bool isBuffering READ isBuffering NOTIFY stateChanged)
    // The spinner's other reason: a stream is being swapped in.
    Q_PROPERTY(bool isLoading READ isSwitching NOTIFY stateChanged)
    Q_PROPERTY(bool isResolving READ isResolving NOTIFY stateChanged)
    Q_PROPERTY(QString resolvingMessage READ resolvingMessage NOTIFY stateChanged)
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY stateChanged)
    Q_PROPERTY(bool drawerOpen READ drawerOpen NOTIFY stateChanged)
    Q_PROPERTY(bool tvSettingsOpen READ tvSettingsOpen NOTIFY stateChanged)
    Q_PROPERTY(bool isClosing READ isClosing NOTIFY stateChanged)
    Q_PROPERTY(bool isSwitching READ isSwitching NOTIFY stateChanged)
    Q_PROPERTY(bool countdownActive READ countdownActive NOTIFY stateChanged)
    Q_PROPERTY(int countdownSeconds READ countdownSeconds NOTIFY stateChanged)
    Q_PROPERTY(bool seekBackBadge READ seekBackBadge NOTIFY stateChanged)
    Q_PROPERTY(bool seekForwardBadge READ seekForwardBadge NOTIFY stateChanged)
    Q_PROPERTY(bool isTv READ isTv NOTIFY stateChanged)
    Q_PROPERTY(bool hasNextEpisode READ hasNextEpisode NOTIFY stateChanged)
    Q_PROPERTY(bool loadTimedOut READ loadTimedOut NOTIFY stateChanged)
    Q_PROPERTY(double playbackSpeed READ playbackSpeed NOTIFY stateChanged)
    Q_PROPERTY(QString aspectRatio READ aspectRatio NOTIFY stateChanged)
    Q_PROPERTY(QString settingsPage READ settingsPage NOTIFY stateChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    // The transient notice ("" when none shows); an error notice is drawn on red.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(bool noticeIsError READ noticeIsError NOTIFY noticeChanged)
    // The subtitle lines due now, non-blank lines joined by line breaks; "" when none.
    Q_PROPERTY(QString subtitleLines READ subtitleLines NOTIFY subtitleLinesChanged)

    Q_PROPERTY(qint64 positionMs READ positionMs NOTIFY positionChanged)
    Q_PROPERTY(qint64 durationMs READ durationMs NOTIFY positionChanged)
    Q_PROPERTY(qint64 bufferedMs READ bufferedMs NOTIFY positionChanged)

    // Choice lists for the controls, each entry a map (see choicesChanged).
    Q_PROPERTY(QVariantList servers READ servers NOTIFY choicesChanged)
    Q_PROPERTY(QVariantList sources READ sources NOTIFY choicesChanged)
    Q_PROPERTY(QStringList qualityLabels READ qualityLabels NOTIFY choicesChanged)
    Q_PROPERTY(QString currentQualityLabel READ currentQualityLabel NOTIFY choicesChanged)
    // The current video track's title ("" when the player reports no video track).
    Q_PROPERTY(QString currentVideoTrackTitle READ currentVideoTrackTitle NOTIFY choicesChanged)
    Q_PROPERTY(QVariantList audioTracks READ audioTracks NOTIFY choicesChanged)
    Q_PROPERTY(QVariantList subtitleTracks READ subtitleTracks NOTIFY choicesChanged)
    // The chosen subtitle track; 0 when subtitles are off.
    Q_PROPERTY(int selectedSubtitleTrack READ selectedSubtitleTrack NOTIFY choicesChanged)
    // The drawer tiles' values.
    Q_PROPERTY(QString serverTileValue READ serverTileValue NOTIFY choicesChanged)
    Q_PROPERTY(QString sourceTileValue READ sourceTileValue NOTIFY choicesChanged)
    Q_PROPERTY(QString audioTileValue READ audioTileValue NOTIFY choicesChanged)
    Q_PROPERTY(QString subtitleTileValue READ subtitleTileValue NOTIFY choicesChanged)

public:
    struct ProgressTick {
        int mediaId = 0;
        double progress = 0;
        qint64 positionMs = 0;
        std::optional<int> seasonNumber;
        std::optional<int> episodeNumber;
    };
    // Timer lengths, shortened by tests.
    struct Intervals {
        // The controls hide after this long without activity: with the remote, and with a
        // pointer or a finger.
        int controlsHideMs = 4000;
        int pointerControlsHideMs = 3000;
        int countdownTickMs = 1000;
        int seekBadgeMs = 600;
        int backFirstMs = 300;
        int backSecondMs = 50;
        // A stream that neither plays nor knows its length this long after opening is reported.
        int loadWatchdogMs = 15000;
        int timeoutNoticeMs = 4000;
        int errorNoticeMs = 4000;
    };

    static constexpr int kSeekStepSeconds = 10;
    static inline const QString kUserAgent = QStringLiteral(
        "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/122.0.0.0 Safari/537.36");
    static inline const QString kTimeoutNotice =
        QStringLiteral("Stream is taking too long to load. Trying recovery...");

    explicit VideoPlayerScreenController(QObject* parent = nullptr);
    ~VideoPlayerScreenController() override;

    void setIntervals(const Intervals& intervals);
    // The scraper backend's origin ("https://host[:port]") sent as Origin and, with "/", as
    // Referer; by default the configured scraper address's scheme and host.
    void setScraperOrigin(const QString& origin) { scraperOrigin_ = origin; }
    QString scraperOrigin() const;
    // The Server tile's and page's names of a server; the server's own name by default.
    void setServerNames(std::function<QString(const ScraperServer*)> names) {
        serverNames_ = std::move(names);
    }

    // Starts the screen (QML does it when the component is complete).
    void start();

    // The controller's states.
    void applyState(const PlayerState& state);
    // A ready state written as a map (views under test, previews): streamUrl, title, subtitle,
    // seasonNumber, episodeNumber; `servers` as {id, name, scraper} and `sources` as {id, orgUri,
    // quality, label}, with `serverIndex` and `sourceIndex` naming the current ones (0 when
    // absent); seasonEpisodeCounts as {"<season>": count}.
    Q_INVOKABLE void applyReadyMap(const QVariantMap& ready);

    // Actions of the controls.
    Q_INVOKABLE void toggleControls();
    Q_INVOKABLE void back();
    Q_INVOKABLE void togglePlayPause();
    Q_INVOKABLE void seekBy(int seconds);
    Q_INVOKABLE void seekTo(qint64 ms);
    Q_INVOKABLE void keepControlsAlive();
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
    Q_INVOKABLE void playNextEpisode();
    // Indexes into `servers` and `sources`.
    Q_INVOKABLE void selectServer(int index);
    Q_INVOKABLE void selectSource(int index);
    Q_INVOKABLE void selectQuality(const QString& label);
    Q_INVOKABLE void selectAudioTrack(int id);
    // 0 turns subtitles off.
    Q_INVOKABLE void selectSubtitleTrack(int id);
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

    QString title() const { return title_; }
    QString subtitle() const { return subtitle_.value_or(QString()); }
    QString mediaType() const { return mediaType_; }
    int seasonNumber() const { return season_.value_or(0); }
    int episodeNumber() const { return episode_.value_or(0); }
    bool isPlaying() const { return session_.isPlaying(); }
    bool isBuffering() const { return session_.isBuffering() && !bufferingCleared_; }
    bool isResolving() const { return isResolving_; }
    QString resolvingMessage() const { return resolvingMessage_; }
    bool controlsVisible() const { return controls_.isVisible(); }
    bool drawerOpen() const { return drawerOpen_; }
    bool tvSettingsOpen() const { return tvSettingsOpen_; }
    bool isClosing() const { return isClosing_; }
    bool isSwitching() const { return isSwitching_; }
    bool countdownActive() const { return countdown_.isActive(); }
    bool countdownCancelled() const { return countdown_.isCancelled(); }
    int countdownSeconds() const { return countdown_.seconds(); }
    bool seekBackBadge() const { return seekBackBadge_; }
    bool seekForwardBadge() const { return seekForwardBadge_; }
    bool isTv() const { return isTv_; }
    bool hasNextEpisode() const { return nextEpisodeTarget().has_value(); }
    std::optional<PlayerLabels::Episode> nextEpisodeTarget() const;
    bool loadTimedOut() const { return loadTimedOut_; }
    double playbackSpeed() const { return speed_; }
    QString aspectRatio() const { return aspectRatio_; }
    QString settingsPage() const { return settingsPage_; }
    double volume() const { return volume_; }
    QString notice() const { return notice_; }
    bool noticeIsError() const { return noticeIsError_; }
    QString subtitleLines() const { return subtitleLines_; }
    qint64 positionMs() const { return session_.positionMs(); }
    qint64 durationMs() const { return session_.durationMs(); }
    qint64 bufferedMs() const { return session_.bufferedMs(); }
    bool initialSeekDone() const { return initialSeekDone_; }
    QString currentUrl() const { return url_; }
    const std::optional<ScraperServer>& currentServer() const { return currentServer_; }
    const std::optional<ScraperSource>& currentSource() const { return currentSource_; }

    QVariantList servers() const;
    QVariantList sources() const;
    QStringList qualityLabels() const;
    QString currentQualityLabel() const;
    QString currentVideoTrackTitle() const;
    QVariantList audioTracks() const;
    QVariantList subtitleTracks() const;
    int selectedSubtitleTrack() const { return selectedSubtitle_; }
    QString serverTileValue() const;
    QString sourceTileValue() const;
    QString audioTileValue() const;
    QString subtitleTileValue() const;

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
    void noticeChanged();
    void subtitleLinesChanged();
    void positionChanged();
    // The servers, sources, tracks or current choices changed. Entries of servers:
    // {index, id, name, displayName, current}; sources: {index, id, label, current}; audioTracks
    // and subtitleTracks: {id, label, current}.
    void choicesChanged();

    // Requests to the stream controller.
    void initializeRequested(const tavelo::PlayerInitializeRequested& request);
    void changeServerRequested(const tavelo::ScraperServer& server);
    void changeSourceRequested(const tavelo::ScraperSource& source);
    void playbackFailedRequested();
    // To the watch history.
    void progressTick(const tavelo::VideoPlayerScreenController::ProgressTick& tick);
    // The back sequence has finished: the page leaves.
    void leaveRequested();

private:
    void createPlayer();
    void listenToSession();
    void linkBloc();
    void applyReady(const PlayerStreamReady& ready);
    void applyError(const PlayerStreamError& error);
    void takeChoices(const PlayerStateBase& state);
    // Stops what plays and opens the current stream from its start.
    void switchStream();
    void loadCurrentStream();
    void startLoadWatchdog();
    void onLoadWatchdog();
    void handleStreamLoadTimeout();
    void onPlayingChanged();
    void onTracksChanged();
    void onSubtitleText();
    void showNotice(const QString& text, bool error, int ms);
    // The controls stay while nothing plays, a menu is open or the screen switches or closes.
    void updateControlsHold();
    void showSeekBadge(bool forward);
    void stopAllTimers();
    void notify() { Q_EMIT stateChanged(); }

    QVariantMap args_;
    QPointer<QObject> bloc_;
    // Parent of the connections to the bloc: deleting it cuts them.
    QPointer<QObject> link_;
    QPointer<RoutePage> route_;
    QPointer<PlayerFactory> playerFactory_;
    bool started_ = false;
    Intervals intervals_;
    QString scraperOrigin_;
    std::function<QString(const ScraperServer*)> serverNames_;

    // The title and stream.
    int mediaId_ = 0;
    QString mediaType_ = QStringLiteral("movie");
    QString title_;
    std::optional<QString> subtitle_;
    std::optional<int> season_;
    std::optional<int> episode_;
    std::optional<qint64> startPositionMs_;
    bool offline_ = false;
    QString url_;
    QMap<int, int> seasonEpisodeCounts_;
    bool initialSeekDone_ = true;

    // The controller's choices.
    QList<ScraperServer> servers_;
    std::optional<ScraperServer> currentServer_;
    QList<ScraperSource> sources_;
    std::optional<ScraperSource> currentSource_;
    // The viewer's track choices: 0 for none.
    int selectedAudio_ = 0;
    int selectedSubtitle_ = 0;
    QString subtitleLines_;

    bool isResolving_ = false;
    QString resolvingMessage_;
    bool drawerOpen_ = false;
    bool tvSettingsOpen_ = false;
    bool isClosing_ = false;
    bool isSwitching_ = false;
    bool loadTimedOut_ = false;
    // Set by an error: what the stalled player still says about buffering is no longer shown.
    bool bufferingCleared_ = false;
    bool seekBackBadge_ = false;
    bool seekForwardBadge_ = false;
    bool isTv_ = false;
    double speed_ = 1.0;
    QString aspectRatio_;
    QString settingsPage_ = QStringLiteral("main");
    double volume_ = 0.5;
    double volumeBeforeMute_ = 0.5;
    QString notice_;
    bool noticeIsError_ = false;

    ControlsVisibility controls_;
    PlayerWindowMode windowMode_;
    NextEpisodeCountdown countdown_;
    QTimer seekBadgeTimer_;
    QTimer loadWatchdog_;
    QTimer noticeTimer_;
    QTimer backTimer_;
    // Declared last: its player goes first, before anything the player's news reaches.
    PlaybackSession session_;
};

} // namespace tavelo
