#pragma once

#include "models/ScraperServer.h"
#include "player/data/ScraperSource.h"
#include "player/presentation/PlayerBloc.h"
#include "video/PlayerScreenController.h"

#include <QList>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>

namespace tavelo {

// What the scraper player screen decides beyond the shared player screen: it follows the
// route's PlayerBloc, plays each ready stream with the scraper backend's headers, reports a stream
// that does not start within the loading watchdog, resumes once from the stored position and
// offers the servers, sources and the player's tracks. Offline files play through it as well.
// The QML screen only lays out what this object says.
//
//     VideoPlayerScreenController { id: screen; args: route.args; bloc: route.controller }
//     MpvVideoItem { player: screen.player }
class VideoPlayerScreenController : public PlayerScreenController {
    Q_OBJECT
    QML_ELEMENT

    // The spinner's other reason: a stream is being swapped in.
    Q_PROPERTY(bool isLoading READ isSwitching NOTIFY stateChanged)
    Q_PROPERTY(bool tvSettingsOpen READ tvSettingsOpen NOTIFY stateChanged)
    Q_PROPERTY(bool loadTimedOut READ loadTimedOut NOTIFY stateChanged)
    // The transient notice ("" when none shows); an error notice is drawn on red.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(bool noticeIsError READ noticeIsError NOTIFY noticeChanged)

    // Choice lists for the controls, each entry a map: servers {index, id, name, displayName,
    // current}; sources {index, id, label, current}; audioTracks and subtitleTracks {id, label,
    // current}.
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
    struct Intervals : PlayerScreenController::Intervals {
        // A stream that neither plays nor knows its length this long after opening is reported.
        int loadWatchdogMs = 15000;
        int timeoutNoticeMs = 4000;
        int errorNoticeMs = 4000;
    };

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

    // The controller's states.
    void applyState(const PlayerState& state);
    // A ready state written as a map (views under test, previews): streamUrl, title, subtitle,
    // seasonNumber, episodeNumber; `servers` as {id, name, scraper} and `sources` as {id, orgUri,
    // quality, label}, with `serverIndex` and `sourceIndex` naming the current ones (0 when
    // absent); seasonEpisodeCounts as {"<season>": count}.
    Q_INVOKABLE void applyReadyMap(const QVariantMap& ready);

    void togglePlayPause() override;
    void playNextEpisode() override;
    // Indexes into `servers` and `sources`.
    Q_INVOKABLE void selectServer(int index);
    Q_INVOKABLE void selectSource(int index);
    Q_INVOKABLE void selectQuality(const QString& label);
    Q_INVOKABLE void selectAudioTrack(int id);
    // 0 turns subtitles off.
    Q_INVOKABLE void selectSubtitleTrack(int id);

    // What the stalled player still says about buffering is no longer shown after an error.
    bool isBuffering() const override {
        return PlayerScreenController::isBuffering() && !bufferingCleared_;
    }
    bool tvSettingsOpen() const { return tvSettingsOpen_; }
    bool loadTimedOut() const { return loadTimedOut_; }
    QString notice() const { return notice_; }
    bool noticeIsError() const { return noticeIsError_; }
    bool initialSeekDone() const { return initialSeekDone_; }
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

Q_SIGNALS:
    void noticeChanged();

    // Requests to the stream controller.
    void initializeRequested(const tavelo::PlayerInitializeRequested& request);
    void changeServerRequested(const tavelo::ScraperServer& server);
    void changeSourceRequested(const tavelo::ScraperSource& source);
    void playbackFailedRequested();

private:
    void readRoadArgs() override;
    void startFirstStream() override;
    void onApplicationState(Qt::ApplicationState state) override;
    void linkBloc() override;
    void onPlayerCreated(Player* player) override;
    void onStreamPlays() override;
    bool followsPosition() const override { return !isClosing_ && !isSwitching_; }
    bool reportsProgress() const override { return !isClosing_ && !isSwitching_; }
    bool holdsControls() const override { return tvSettingsOpen_; }
    // The television overlay shows its own dialog; the controls stay while it is open.
    void openTvSettings() override;
    void closeTvSettings() override;
    void stopAllTimers() override;

    void applyReady(const PlayerStreamReady& ready);
    void applyError(const PlayerStreamError& error);
    void takeChoices(const PlayerStateBase& state);
    // Stops what plays and opens the current stream from its start.
    void switchStream();
    void loadCurrentStream();
    void startLoadWatchdog();
    void onLoadWatchdog();
    void handleStreamLoadTimeout();
    void showNotice(const QString& text, bool error, int ms);

    Intervals intervals_;
    QString scraperOrigin_;
    std::function<QString(const ScraperServer*)> serverNames_;

    std::optional<qint64> startPositionMs_;
    bool offline_ = false;
    bool initialSeekDone_ = true;

    // The controller's choices.
    QList<ScraperServer> servers_;
    std::optional<ScraperServer> currentServer_;
    QList<ScraperSource> sources_;
    std::optional<ScraperSource> currentSource_;
    // The viewer's track choices: 0 for none.
    int selectedAudio_ = 0;
    int selectedSubtitle_ = 0;

    bool tvSettingsOpen_ = false;
    bool loadTimedOut_ = false;
    // Set by an error: what the stalled player still says about buffering is no longer shown.
    bool bufferingCleared_ = false;
    QString notice_;
    bool noticeIsError_ = false;

    QTimer loadWatchdog_;
    QTimer noticeTimer_;
};

} // namespace tavelo
