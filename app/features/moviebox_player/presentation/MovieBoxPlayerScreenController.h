#pragma once

#include "moviebox_player/presentation/MovieBoxPlayerBloc.h"
#include "moviebox_player/presentation/MovieBoxPlayerLabels.h"
#include "moviebox_player/presentation/StreamChoiceFilter.h"
#include "moviebox_player/presentation/StreamChoiceModel.h"
#include "router/RoutePage.h"
#include "video/ControlsVisibility.h"
#include "video/MediaTrack.h"
#include "video/NextEpisodeCountdown.h"
#include "video/PlaybackSession.h"
#include "video/Player.h"
#include "video/PlayerFactory.h"
#include "video/PlayerWindowMode.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace tavelo {

class MovieBoxPlayerBlocLink;

// Everything the MovieBox player screen decides: it follows the controller's streams, drives one
// Player (replaced when a player left in the background for long is rebuilt), mirrors the player's
// state for the controls, reports progress to the watch history, counts down to the next episode
// and runs the back sequence. The QML screen only lays out what this object says.
//
//     MovieBoxPlayerScreenController { id: screen; args: route.args; bloc: route.controller }
//     MpvVideoItem { player: screen.player }
class MovieBoxPlayerScreenController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    // Inputs, set before the screen starts.
    Q_PROPERTY(QVariantMap args READ args WRITE setArgs NOTIFY argsChanged)
    Q_PROPERTY(QObject* bloc READ bloc WRITE setBloc NOTIFY blocChanged)
    // The page's route: the screen attaches itself to it before it starts (see RoutePage::attach).
    Q_PROPERTY(tavelo::RoutePage* route READ route WRITE setRoute NOTIFY routeChanged)
    // The item the advertising page opens over before the next episode.
    Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY contextChanged)
    // What makes the player; libmpv when none is set. Set before start().
    Q_PROPERTY(tavelo::PlayerFactory* playerFactory READ playerFactory WRITE setPlayerFactory NOTIFY
                   playerFactoryChanged)

    Q_PROPERTY(tavelo::Player* player READ player NOTIFY playerChanged)
    // The controls' one hide timer (the overlays poke it on activity) and what the player turns
    // on about the window.
    Q_PROPERTY(tavelo::ControlsVisibility* controls READ controls CONSTANT)
    Q_PROPERTY(tavelo::PlayerWindowMode* windowMode READ windowMode CONSTANT)
    // The playback: player, position, length, buffering.
    Q_PROPERTY(tavelo::PlaybackSession* session READ session CONSTANT)

    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY stateChanged)
    Q_PROPERTY(QString mediaType READ mediaType NOTIFY stateChanged)
    Q_PROPERTY(int seasonNumber READ seasonNumber NOTIFY stateChanged)
    Q_PROPERTY(int episodeNumber READ episodeNumber NOTIFY stateChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY stateChanged)
    Q_PROPERTY(bool isBuffering READ isBuffering NOTIFY stateChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged)
    Q_PROPERTY(bool isResolving READ isResolving NOTIFY stateChanged)
    Q_PROPERTY(QString resolvingMessage READ resolvingMessage NOTIFY stateChanged)
    Q_PROPERTY(bool controlsVisible READ controlsVisible NOTIFY stateChanged)
    Q_PROPERTY(bool drawerOpen READ drawerOpen NOTIFY stateChanged)
    Q_PROPERTY(bool isClosing READ isClosing NOTIFY stateChanged)
    Q_PROPERTY(bool isSwitching READ isSwitching NOTIFY stateChanged)
    Q_PROPERTY(bool isBackgrounded READ isBackgrounded NOTIFY stateChanged)
    Q_PROPERTY(bool countdownActive READ countdownActive NOTIFY stateChanged)
    Q_PROPERTY(int countdownSeconds READ countdownSeconds NOTIFY stateChanged)
    Q_PROPERTY(bool seekBackBadge READ seekBackBadge NOTIFY stateChanged)
    Q_PROPERTY(bool seekForwardBadge READ seekForwardBadge NOTIFY stateChanged)
    Q_PROPERTY(bool isTv READ isTv NOTIFY stateChanged)
    Q_PROPERTY(bool hasNextEpisode READ hasNextEpisode NOTIFY stateChanged)
    Q_PROPERTY(double playbackSpeed READ playbackSpeed NOTIFY stateChanged)
    Q_PROPERTY(QString aspectRatio READ aspectRatio NOTIFY stateChanged)
    Q_PROPERTY(QString settingsPage READ settingsPage NOTIFY stateChanged)
    Q_PROPERTY(double volume READ volume NOTIFY volumeChanged)
    // The subtitle lines due now, non-blank lines joined by line breaks; "" when none.
    Q_PROPERTY(QString subtitleLines READ subtitleLines NOTIFY subtitleLinesChanged)

    Q_PROPERTY(qint64 positionMs READ positionMs NOTIFY positionChanged)
    Q_PROPERTY(qint64 durationMs READ durationMs NOTIFY positionChanged)
    Q_PROPERTY(qint64 bufferedMs READ bufferedMs NOTIFY positionChanged)
    Q_PROPERTY(int dynamicSeekSeconds READ dynamicSeekSeconds NOTIFY positionChanged)

    // The controller's streams to choose from, the current one marked; and its rows as the
    // settings list them: one per source group, and the qualities of the current group.
    Q_PROPERTY(tavelo::StreamChoiceModel* streamChoices READ streamChoices CONSTANT)
    Q_PROPERTY(tavelo::StreamChoiceFilter* sourceChoices READ sourceChoices CONSTANT)
    Q_PROPERTY(tavelo::StreamChoiceFilter* qualityChoices READ qualityChoices CONSTANT)
    // Other choice lists for the controls; each entry a map (see choicesChanged).
    Q_PROPERTY(QVariantList subtitleFiles READ subtitleFiles NOTIFY choicesChanged)
    Q_PROPERTY(QVariantList audioTrackOptions READ audioTrackOptions NOTIFY choicesChanged)
    Q_PROPERTY(int selectedSubtitleIndex READ selectedSubtitleIndex NOTIFY choicesChanged)
    Q_PROPERTY(int currentAudioTrackId READ currentAudioTrackId NOTIFY choicesChanged)
    Q_PROPERTY(QString currentQualityLabel READ currentQualityLabel NOTIFY choicesChanged)
    Q_PROPERTY(QString audioLabel READ audioLabel NOTIFY choicesChanged)
    Q_PROPERTY(QString subtitleLabel READ subtitleLabel NOTIFY choicesChanged)
    // The drawer's Source tile value: the current stream's provider, or "Auto".
    Q_PROPERTY(QString sourceTileValue READ sourceTileValue NOTIFY choicesChanged)

public:
    // What the screen asks of the controller when it starts a title afresh.
    struct InitializeRequest {
        int mediaId = 0;
        QString mediaType;
        QString title;
        std::optional<QString> subtitle;
        std::optional<int> seasonNumber;
        std::optional<int> episodeNumber;
        std::optional<qint64> startPositionMs;
    };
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
        // A stream that delivers nothing while buffering this long counts as failed.
        int stallMs = 30000;
    };

    static constexpr qint64 kStaleAfterMs = 15 * 60 * 1000;
    static constexpr qint64 kErrorGraceMs = 1499;

    explicit MovieBoxPlayerScreenController(QObject* parent = nullptr);
    ~MovieBoxPlayerScreenController() override;

    // Dependencies, for tests; set before start().
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }
    // Awaited before the next episode starts (the app's advertising gate); none by default.
    void setAdGate(std::function<QCoro::Task<>()> gate) { countdown_.setAdGate(std::move(gate)); }
    void setIntervals(const Intervals& intervals);

    // Starts the screen (QML does it when the component is complete).
    void start();

    // The controller's states.
    void applyResolving();
    void applyReady(const MovieBoxPlayerReady& ready);
    // Keeps the current stream when the state names none.
    void applyError(const MovieBoxPlayerError& error);
    // A ready state written as a map (views under test, previews): the fields of
    // MovieBoxPlayerReady, with `sources` and `subtitles` as lists of the records' JSON objects,
    // `currentIndex` into `sources` and `seasonEpisodeCounts` as {"<season>": count}.
    Q_INVOKABLE void applyReadyMap(const QVariantMap& ready);

    // Application lifecycle: only a suspended application is in the background. A minimised or
    // hidden desktop window keeps playing, saving progress and showing errors. The screen
    // follows the application's state by itself once started.
    Q_INVOKABLE void setAppInBackground(bool background);
    static bool isBackgroundState(Qt::ApplicationState state) {
        return state == Qt::ApplicationSuspended;
    }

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
    // One of the controller's streams (a row's `stream` in `streamChoices`); others are ignored.
    Q_INVOKABLE void selectStream(const tavelo::MovieBoxSource& stream);
    Q_INVOKABLE void selectAudioTrack(int id);
    // An index into `subtitleFiles`; -1 turns subtitles off.
    Q_INVOKABLE void selectExternalSubtitle(int index);
    Q_INVOKABLE void setPlaybackSpeed(double speed);
    Q_INVOKABLE void setSettingsPage(const QString& page);
    // A light tap for actions of the controls that do nothing else here.
    Q_INVOKABLE void hapticTap();
    // The error panel's "Try another source".
    Q_INVOKABLE void tryAnotherSource();
    Q_INVOKABLE QString formatDuration(qint64 ms) const {
        return MovieBoxPlayerLabels::formatDuration(ms);
    }
    Q_INVOKABLE QString speedText(double speed) const {
        return MovieBoxPlayerLabels::speedText(speed);
    }
    Q_INVOKABLE QString speedLabel(double speed) const {
        return MovieBoxPlayerLabels::speedLabel(speed);
    }

    // Whether two stream addresses name the same stream: the same text, or the same address but
    // for the query and fragment (signed links change their query on every answer).
    static bool sameStream(const QString& a, const QString& b);

    QVariantMap args() const { return args_; }
    void setArgs(const QVariantMap& args);
    QObject* bloc() const { return bloc_; }
    void setBloc(QObject* bloc);
    RoutePage* route() const { return route_; }
    void setRoute(RoutePage* route);
    QQuickItem* context() const { return context_; }
    void setContext(QQuickItem* context);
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
    bool isBuffering() const { return session_.isBuffering(); }
    bool isLoading() const { return isLoading_; }
    bool hasError() const { return hasError_; }
    bool isResolving() const { return isResolving_; }
    QString resolvingMessage() const { return resolvingMessage_; }
    bool controlsVisible() const { return controls_.isVisible(); }
    bool drawerOpen() const { return drawerOpen_; }
    bool isClosing() const { return isClosing_; }
    bool isSwitching() const { return isSwitching_; }
    bool isBackgrounded() const { return isBackgrounded_; }
    bool countdownActive() const { return countdown_.isActive(); }
    bool countdownCancelled() const { return countdown_.isCancelled(); }
    int countdownSeconds() const { return countdown_.seconds(); }
    bool seekBackBadge() const { return seekBackBadge_; }
    bool seekForwardBadge() const { return seekForwardBadge_; }
    bool isTv() const { return isTv_; }
    bool hasNextEpisode() const { return nextEpisodeTarget().has_value(); }
    std::optional<MovieBoxPlayerLabels::Episode> nextEpisodeTarget() const;
    double playbackSpeed() const { return speed_; }
    QString aspectRatio() const { return aspectRatio_; }
    QString settingsPage() const { return settingsPage_; }
    double volume() const { return volume_; }
    QString subtitleLines() const { return subtitleLines_; }
    qint64 positionMs() const { return session_.positionMs(); }
    qint64 durationMs() const { return session_.durationMs(); }
    qint64 bufferedMs() const { return session_.bufferedMs(); }
    int dynamicSeekSeconds() const {
        return MovieBoxPlayerLabels::dynamicSeekSeconds(session_.durationMs());
    }
    bool initialSeekDone() const { return session_.startReached(); }
    qint64 lastSavedPositionMs() const { return session_.lastTickedMs(); }
    QString currentUrl() const { return url_; }
    QMap<QString, QString> currentHeaders() const { return headers_; }
    QList<MovieBoxSource> sources() const { return choices_.streams(); }
    const std::optional<MovieBoxSource>& currentSource() const { return choices_.current(); }

    StreamChoiceModel* streamChoices() { return &choices_; }
    StreamChoiceFilter* sourceChoices() { return &sourceChoices_; }
    StreamChoiceFilter* qualityChoices() { return &qualityChoices_; }
    QVariantList subtitleFiles() const;
    QVariantList audioTrackOptions() const;
    int selectedSubtitleIndex() const { return selectedSubtitle_; }
    int currentAudioTrackId() const;
    QString currentQualityLabel() const;
    QString audioLabel() const;
    QString subtitleLabel() const;
    QString sourceTileValue() const;

    void classBegin() override {}
    void componentComplete() override { start(); }

Q_SIGNALS:
    void argsChanged();
    void blocChanged();
    void contextChanged();
    void routeChanged();
    void playerChanged();
    void playerFactoryChanged();
    void stateChanged();
    void volumeChanged();
    void subtitleLinesChanged();
    void positionChanged();
    // The streams, subtitle files, tracks or current choices changed. Entries of
    // subtitleFiles: {index, id, language, languageName, url, label}; audioTrackOptions:
    // {id, label}.
    void choicesChanged();

    // Requests to the stream controller.
    void initializeRequested(const tavelo::MovieBoxPlayerScreenController::InitializeRequest& r);
    void changeSourceRequested(const tavelo::MovieBoxSource& stream, qint64 positionMs);
    // `positionMs`: where the viewer was, for the retry or the next stream to carry on from.
    void playbackFailedRequested(qint64 positionMs);
    void clearRetriesRequested();
    // To the watch history.
    void progressTick(const tavelo::MovieBoxPlayerScreenController::ProgressTick& tick);
    // The back sequence has finished: the page leaves.
    void leaveRequested();

private:
    QDateTime now() const { return clock_ ? clock_() : QDateTime::currentDateTimeUtc(); }
    // Makes the session's player (again) with this screen's volume, speed and ratio.
    void createPlayer();
    void listenToSession();
    void onPlayingChanged();
    void onBufferingChanged();
    void onPlayerError(const QString& message, bool neverStarted);
    void onTracksChanged();
    void onSubtitleText();
    // A newly opened stream has loaded: the viewer's audio language and subtitle file again.
    void onStreamLoaded();
    void addSubtitleFile(const SubtitleSource& file);
    void onStalled();
    // Opens the current stream where the session was prepared to start.
    void loadCurrentStream();
    QCoro::Task<> playNextEpisodeTask();
    void recoverStalePlayer();
    // The controls stay while nothing plays, the drawer is open or the screen switches or closes.
    void updateControlsHold();
    void showSeekBadge(bool forward);
    void stopAllTimers();
    void finishBack();
    void reportFailure();
    // Marks (or clears) the current stream as broken in the stream choices.
    void markStreamFailed(bool failed);
    void notify() { Q_EMIT stateChanged(); }
    void linkBloc();

    QVariantMap args_;
    QPointer<QObject> bloc_;
    QPointer<MovieBoxPlayerBlocLink> link_;
    QPointer<QQuickItem> context_;
    QPointer<RoutePage> route_;
    bool started_ = false;

    std::function<QDateTime()> clock_;
    QPointer<PlayerFactory> playerFactory_;
    Intervals intervals_;

    // The title and stream.
    int mediaId_ = 0;
    QString mediaType_ = QStringLiteral("movie");
    QString title_;
    std::optional<QString> subtitle_;
    std::optional<int> season_;
    std::optional<int> episode_;
    QString url_;
    QMap<QString, QString> headers_;
    // The streams and the current one; the filters are views of it, declared after it.
    StreamChoiceModel choices_;
    StreamChoiceFilter sourceChoices_{StreamChoiceFilter::Kind::Sources, &choices_};
    StreamChoiceFilter qualityChoices_{StreamChoiceFilter::Kind::Qualities, &choices_};
    QList<SubtitleSource> subtitles_;
    QMap<int, int> seasonEpisodeCounts_;
    int selectedSubtitle_ = -1;
    bool subtitlesOff_ = false;
    // The language of the audio track the viewer chose; "" for each stream's default.
    QString preferredAudioLanguage_;
    QString subtitleLines_;

    bool isLoading_ = true;
    bool hasError_ = false;
    bool isResolving_ = false;
    QString resolvingMessage_;
    bool drawerOpen_ = false;
    bool isClosing_ = false;
    bool isSwitching_ = false;
    bool isBackgrounded_ = false;
    bool seekBackBadge_ = false;
    bool seekForwardBadge_ = false;
    bool isTv_ = false;
    double speed_ = 1.0;
    QString aspectRatio_;
    QString settingsPage_ = QStringLiteral("main");
    double volume_ = 0.5;
    double volumeBeforeMute_ = 0.5;
    QDateTime resumedAt_;
    std::optional<QDateTime> backgroundedAt_;

    ControlsVisibility controls_;
    PlayerWindowMode windowMode_;
    NextEpisodeCountdown countdown_;
    QTimer seekBadgeTimer_;
    QTimer backTimer_;
    // Declared last: its player goes first, before anything the player's news reaches.
    PlaybackSession session_;
};

} // namespace tavelo
