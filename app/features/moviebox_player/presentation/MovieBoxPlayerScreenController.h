#pragma once

#include "moviebox_player/presentation/MovieBoxPlayerBloc.h"
#include "moviebox_player/presentation/MovieBoxPlayerLabels.h"
#include "moviebox_player/presentation/StreamChoiceFilter.h"
#include "moviebox_player/presentation/StreamChoiceModel.h"
#include "video/MediaTrack.h"
#include "video/PlayerScreenController.h"

#include <QDateTime>
#include <QMap>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace tavelo {

// What the MovieBox player screen decides beyond the shared player screen: it follows the
// controller's streams with their headers, rebuilds a player left in the background for long,
// reports broken and stalled streams, keeps the viewer's audio language and subtitle file across
// streams and passes the advertising gate before the next episode. The QML screen only lays out
// what this object says.
//
//     MovieBoxPlayerScreenController { id: screen; args: route.args; bloc: route.controller }
//     MpvVideoItem { player: screen.player }
class MovieBoxPlayerScreenController : public PlayerScreenController {
    Q_OBJECT
    QML_ELEMENT

    // The item the advertising page opens over before the next episode.
    Q_PROPERTY(QQuickItem* context READ context WRITE setContext NOTIFY contextChanged)

    // The controller's streams to choose from, the current one marked; and its rows as the
    // settings list them: one per source group, and the qualities of the current group.
    Q_PROPERTY(tavelo::StreamChoiceModel* streamChoices READ streamChoices CONSTANT)
    Q_PROPERTY(tavelo::StreamChoiceFilter* sourceChoices READ sourceChoices CONSTANT)
    Q_PROPERTY(tavelo::StreamChoiceFilter* qualityChoices READ qualityChoices CONSTANT)

    // The spinner, the error panel and the television overlay's seek step.
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged)
    Q_PROPERTY(bool isBackgrounded READ isBackgrounded NOTIFY stateChanged)
    Q_PROPERTY(int dynamicSeekSeconds READ dynamicSeekSeconds NOTIFY positionChanged)

    // Other choice lists for the controls, each entry a map: subtitleFiles {index, id, language,
    // languageName, url, label}; audioTrackOptions {id, label}.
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
    struct Intervals : PlayerScreenController::Intervals {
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

    // Only the remote's activity keeps the controls up: a pointer's has its own timer.
    void keepControlsAlive() override;
    void playNextEpisode() override;
    // One of the controller's streams (a row's `stream` in `streamChoices`); others are ignored.
    Q_INVOKABLE void selectStream(const tavelo::MovieBoxSource& stream);
    Q_INVOKABLE void selectAudioTrack(int id);
    // An index into `subtitleFiles`; -1 turns subtitles off.
    Q_INVOKABLE void selectExternalSubtitle(int index);
    // The error panel's "Try another source".
    Q_INVOKABLE void tryAnotherSource();

    // Whether two stream addresses name the same stream: the same text, or the same address but
    // for the query and fragment (signed links change their query on every answer).
    static bool sameStream(const QString& a, const QString& b);

    QQuickItem* context() const { return context_; }
    void setContext(QQuickItem* context);

    bool isLoading() const { return isLoading_; }
    bool hasError() const { return hasError_; }
    bool isBackgrounded() const { return isBackgrounded_; }
    int dynamicSeekSeconds() const {
        return MovieBoxPlayerLabels::dynamicSeekSeconds(session_.durationMs());
    }
    bool initialSeekDone() const { return session_.startReached(); }
    qint64 lastSavedPositionMs() const { return session_.lastTickedMs(); }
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

Q_SIGNALS:
    void contextChanged();

    // Requests to the stream controller.
    void initializeRequested(const tavelo::MovieBoxPlayerScreenController::InitializeRequest& r);
    void changeSourceRequested(const tavelo::MovieBoxSource& stream, qint64 positionMs);
    // `positionMs`: where the viewer was, for the retry or the next stream to carry on from.
    void playbackFailedRequested(qint64 positionMs);
    void clearRetriesRequested();

private:
    void readRoadArgs() override;
    void startFirstStream() override;
    void onApplicationState(Qt::ApplicationState state) override {
        setAppInBackground(isBackgroundState(state));
    }
    void linkBloc() override;
    void onStreamPlays() override;
    void onBufferingChanged() override;
    bool followsPosition() const override { return !isBackgrounded_; }

    QDateTime now() const { return clock_ ? clock_() : QDateTime::currentDateTimeUtc(); }
    void onPlayerError(const QString& message, bool neverStarted);
    // A newly opened stream has loaded: the viewer's audio language and subtitle file again.
    void onStreamLoaded();
    void addSubtitleFile(const SubtitleSource& file);
    void onStalled();
    // Opens the current stream where the session was prepared to start.
    void loadCurrentStream();
    QCoro::Task<> playNextEpisodeTask();
    void recoverStalePlayer();
    void reportFailure();
    // Marks (or clears) the current stream as broken in the stream choices.
    void markStreamFailed(bool failed);

    QPointer<QQuickItem> context_;
    std::function<QDateTime()> clock_;

    QMap<QString, QString> headers_;
    // The streams and the current one; the filters are views of it, declared after it.
    StreamChoiceModel choices_;
    StreamChoiceFilter sourceChoices_{StreamChoiceFilter::Kind::Sources, &choices_};
    StreamChoiceFilter qualityChoices_{StreamChoiceFilter::Kind::Qualities, &choices_};
    QList<SubtitleSource> subtitles_;
    int selectedSubtitle_ = -1;
    bool subtitlesOff_ = false;
    // The language of the audio track the viewer chose; "" for each stream's default.
    QString preferredAudioLanguage_;

    bool isLoading_ = true;
    bool hasError_ = false;
    bool isBackgrounded_ = false;
    QDateTime resumedAt_;
    std::optional<QDateTime> backgroundedAt_;
};

} // namespace tavelo
