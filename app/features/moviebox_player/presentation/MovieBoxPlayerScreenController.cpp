/*
 * Connects the playback session to the states of MovieBoxPlayerBloc. A ready state prepares the
 * session with a start position and opens the address; once the stream plays, the retry mark is
 * cleared, and when it breaks or stalls, a report with the last position asks for a replacement.
 * The next episode and the recovery after a long pause send a new initialise request and wait for
 * the ready state that follows. Handlers change the flags first and then announce them together,
 * and once the screen is closing, late states and player signals are ignored.
 */
#include "moviebox_player/presentation/MovieBoxPlayerScreenController.h"

#include "foundation/Logging.h"
#include "moviebox_player/presentation/MovieBoxPlayerBloc.h"
#include "moviebox_player/presentation/MovieBoxPlayerBlocLink.h"
#include "platform/HapticFeedback.h"
#include "router/RouteArguments.h"

#include <QJsonObject>
#include <QUrl>
#include <utility>

namespace {
Q_LOGGING_CATEGORY(lcMovieBoxPlayerScreen, "tavelo.playback.MovieBoxPlayerScreen")
} // namespace

namespace tavelo {

namespace {

// Streams and subtitle files come from outside services: only web addresses go to the player,
// never a local path or one of the player's own protocols.
bool isWebAddress(const QString& address) {
    const QUrl url(address.trimmed());
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

QVariantMap headerMap(const QMap<QString, QString>& headers) {
    QVariantMap map;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

} // namespace

// Subscribes to the session's failures, stalls and loads before any stream can be opened, then
// sets the default intervals.
MovieBoxPlayerScreenController::MovieBoxPlayerScreenController(QObject* parent)
    : PlayerScreenController(parent) {
    session_.setMpvTitle(QStringLiteral("Tavelo MovieBox"));
    PlaybackSession* s = &session_;
    connect(s, &PlaybackSession::failed, this, &MovieBoxPlayerScreenController::onPlayerError);
    connect(s, &PlaybackSession::stalled, this, &MovieBoxPlayerScreenController::onStalled);
    connect(s, &PlaybackSession::streamLoaded, this,
            &MovieBoxPlayerScreenController::onStreamLoaded);
    setIntervals(Intervals{});
}

MovieBoxPlayerScreenController::~MovieBoxPlayerScreenController() {
    // Done here, while this class's own members still exist; in the base destructor they would
    // already be gone.
    shutDown();
}

void MovieBoxPlayerScreenController::setIntervals(const Intervals& intervals) {
    setCommonIntervals(intervals);
    // The stall limit belongs to the session, which raises the stall signal; the other intervals
    // go through the common setter.
    session_.setStallMs(intervals.stallMs);
}

void MovieBoxPlayerScreenController::linkBloc() {
    // The old link goes first, otherwise each request would reach a controller twice. Making the
    // new link hands over the current state at once, so a stream may be opened before this method
    // returns.
    delete link_.data();
    // States reach the screen once it has a player to play them with.
    if (!started_)
        return;
    if (auto* bloc = qobject_cast<MovieBoxPlayerBloc*>(bloc_.data()))
        link_ = new MovieBoxPlayerBlocLink(bloc, this);
}

void MovieBoxPlayerScreenController::setContext(QQuickItem* context) {
    if (context_ == context)
        return;
    context_ = context;
    Q_EMIT contextChanged();
}

void MovieBoxPlayerScreenController::readRoadArgs() {
    const std::optional<int> startMs =
        RouteArguments::optionalInt(args_.value(QStringLiteral("startPositionMs")));
    // Nothing reaches the history before the first stream plays from its start.
    session_.prepare(startMs ? qint64(*startMs) : 0);
    // Opening the screen counts like a return to the foreground: the grace period in onPlayerError
    // starts here.
    resumedAt_ = now();
}

void MovieBoxPlayerScreenController::startFirstStream() {
    // No stream is known yet: the spinner shows the controller's resolving state instead.
    isLoading_ = false;
}

// ---- The player ------------------------------------------------------------------------------

void MovieBoxPlayerScreenController::onStreamPlays() {
    // Real playback is the proof that the stream works, so its failed mark is taken back and the
    // controller may retry it once more.
    isLoading_ = false;
    markStreamFailed(false);
    Q_EMIT clearRetriesRequested();
}

void MovieBoxPlayerScreenController::onBufferingChanged() {
    if (isClosing_)
        return;
    // The end of buffering alone is not enough: with a duration of 0 nothing is known about the
    // stream yet, and the spinner stays.
    if (!session_.isBuffering() && session_.durationMs() > 0)
        isLoading_ = false;
    notify();
}

void MovieBoxPlayerScreenController::onStalled() {
    if (isClosing_)
        return;
    // Marked even in the background, where no replacement is requested because nobody is watching.
    markStreamFailed(true);
    if (isBackgrounded_)
        return;
    reportFailure();
}

void MovieBoxPlayerScreenController::onPlayerError(
    const QString& /*message: logged by the session*/, bool neverStarted) {
    if (isClosing_)
        return;
    // The mark comes before both early returns, so the choices know about the failure even when it
    // is not reported.
    markStreamFailed(true);
    if (isBackgrounded_)
        return;
    // A stream that never started failed to open and is always reported; a playing stream's
    // error right after start or a return to the foreground is the old connection dying.
    if (!neverStarted && resumedAt_.msecsTo(now()) <= kErrorGraceMs)
        return;
    reportFailure();
}

void MovieBoxPlayerScreenController::reportFailure() {
    // The best known position: where the stream was when it broke, or where it was to start.
    Q_EMIT playbackFailedRequested(session_.positionMs());
}

void MovieBoxPlayerScreenController::markStreamFailed(bool failed) {
    // Before the first ready state there is no current stream and nothing to mark.
    if (const std::optional<MovieBoxSource>& current = choices_.current())
        choices_.setFailed(*current, failed);
}

void MovieBoxPlayerScreenController::onStreamLoaded() {
    if (isClosing_ || !player())
        return;
    // Each stream starts on its own default audio (a track number of the previous stream may
    // not exist here): the viewer's language is chosen again where the stream has it.
    if (!preferredAudioLanguage_.isEmpty()) {
        // If no track has the language, the loop changes nothing and the stream keeps its default
        // audio.
        for (const MediaTrack& track : player()->audioTracks()) {
            if (track.lang.compare(preferredAudioLanguage_, Qt::CaseInsensitive) == 0) {
                if (player()->audioTrack() != track.id)
                    player()->setAudioTrack(track.id);
                // The first match wins, even if a later track has the same language.
                break;
            }
        }
    }
    // Subtitle files belong to the stream they were added to.
    if (selectedSubtitle_ >= 0 && selectedSubtitle_ < subtitles_.size())
        addSubtitleFile(subtitles_.at(selectedSubtitle_));
    else if (subtitlesOff_)
        player()->setSubtitleTrack(0);
}

// ---- Controller states -----------------------------------------------------------------------

bool MovieBoxPlayerScreenController::sameStream(const QString& a, const QString& b) {
    return PlaybackSession::sameStream(a, b);
}

// The stream choices are left alone, so the earlier list stays until a ready or error state brings
// another.
void MovieBoxPlayerScreenController::applyResolving() {
    if (isClosing_)
        return;
    isLoading_ = true;
    isResolving_ = true;
    resolvingMessage_ = QStringLiteral("Resolving stream...");
    notify();
}

// Either refreshes the texts of a stream that is already open or starts the stream from the
// beginning of the process. Subtitles, streams and counts are taken over in both cases.
void MovieBoxPlayerScreenController::applyReady(const MovieBoxPlayerReady& ready) {
    if (isClosing_)
        return;
    choices_.setStreams(ready.sources, ready.currentSource);
    subtitles_ = ready.subtitles;
    seasonEpisodeCounts_ = ready.seasonEpisodeCounts;
    // The choice is an index: with 3 selected and only two files in the new list, it would point
    // past the end, so it is dropped.
    if (selectedSubtitle_ >= subtitles_.size())
        selectedSubtitle_ = -1;

    // A stream that broke is never "the one playing": a retry of it opens it again.
    const bool alreadyPlaying = session_.hasOpen(ready.url);
    // The episode comparison cannot notice the next-episode step, because that step has already
    // written the new season and episode. `isSwitching_` is what forces the stream to be opened
    // then.
    if (alreadyPlaying && ready.seasonNumber == season_ && ready.episodeNumber == episode_ &&
        !isSwitching_) {
        url_ = ready.url;
        headers_ = ready.headers;
        title_ = ready.title;
        subtitle_ = ready.subtitle;
        notify();
        Q_EMIT choicesChanged();
        return;
    }

    // A start of at least 1 ms wins; 0 or none falls back to the session's position. With no start
    // given and the session at 42000 ms, the stream opens at 42000. This is read before prepare()
    // sets the session up anew.
    const qint64 startMs =
        ready.startPositionMs.value_or(0) >= 1 ? *ready.startPositionMs : session_.positionMs();
    url_ = ready.url;
    headers_ = ready.headers;
    title_ = ready.title;
    subtitle_ = ready.subtitle;
    season_ = ready.seasonNumber;
    episode_ = ready.episodeNumber;
    hasError_ = false;
    isSwitching_ = false;
    updateControlsHold();
    isResolving_ = false;
    resolvingMessage_.clear();
    isLoading_ = true;
    countdown_.reset();
    notify();
    Q_EMIT choicesChanged();
    // The old stream stops; progress waits until the new one plays from its start position.
    session_.prepare(startMs);
    // Last, because it reads `url_` and `headers_` and relies on the start position just prepared.
    loadCurrentStream();
}

// Builds a ready state from loosely typed values and sends it down the normal path. A missing
// title or media id keeps the screen's own. A subtitle entry with unreadable numbers throws while
// the state is still being built, so the screen is unchanged.
void MovieBoxPlayerScreenController::applyReadyMap(const QVariantMap& map) {
    MovieBoxPlayerReady ready;
    ready.url = map.value(QStringLiteral("url")).toString();
    const QVariantMap headers = map.value(QStringLiteral("headers")).toMap();
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        ready.headers.insert(it.key(), it.value().toString());
    ready.title = map.value(QStringLiteral("title"), title_).toString();
    const QVariant subtitle = map.value(QStringLiteral("subtitle"));
    if (!RouteArguments::isNullish(subtitle))
        ready.subtitle = subtitle.toString();
    ready.mediaId = map.value(QStringLiteral("mediaId"), mediaId_).toInt();
    ready.seasonNumber = RouteArguments::optionalInt(map.value(QStringLiteral("seasonNumber")));
    ready.episodeNumber = RouteArguments::optionalInt(map.value(QStringLiteral("episodeNumber")));
    if (const std::optional<int> start =
            RouteArguments::optionalInt(map.value(QStringLiteral("startPositionMs"))))
        ready.startPositionMs = *start;
    for (const QVariant& entry : map.value(QStringLiteral("sources")).toList())
        ready.sources << MovieBoxSource::fromJson(QJsonObject::fromVariantMap(entry.toMap()));
    // Without an index the first stream is current; an index outside the list means no current
    // stream.
    const int current = map.value(QStringLiteral("currentIndex"), 0).toInt();
    if (current >= 0 && current < ready.sources.size())
        ready.currentSource = ready.sources.at(current);
    for (const QVariant& entry : map.value(QStringLiteral("subtitles")).toList())
        ready.subtitles << SubtitleSource::fromJson(QJsonObject::fromVariantMap(entry.toMap()));
    const QVariantMap counts = map.value(QStringLiteral("seasonEpisodeCounts")).toMap();
    // Map keys are texts here: "2" becomes season 2.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        ready.seasonEpisodeCounts.insert(it.key().toInt(), it.value().toInt());
    applyReady(ready);
}

void MovieBoxPlayerScreenController::applyError(const MovieBoxPlayerError& error) {
    // In the background the screen keeps its present state instead of turning to the error view.
    if (isClosing_ || isBackgrounded_)
        return;
    countdown_.stop();
    isLoading_ = false;
    isSwitching_ = false;
    updateControlsHold();
    isResolving_ = false;
    resolvingMessage_.clear();
    hasError_ = true;
    // Keeps the last known stream selected when the error names none. It is a copy, since
    // setStreams replaces the value that current() refers to.
    const std::optional<MovieBoxSource> current =
        error.currentSource ? error.currentSource : choices_.current();
    choices_.setStreams(error.sources, current);
    notify();
    Q_EMIT choicesChanged();
}

void MovieBoxPlayerScreenController::loadCurrentStream() {
    // Without an address or a player there is nothing to open, and the flags stay untouched.
    if (url_.trimmed().isEmpty() || isClosing_ || !session_.player())
        return;
    isLoading_ = true;
    hasError_ = false;
    notify();
    if (!isWebAddress(url_)) {
        qCWarning(lcMovieBoxPlayerScreen) << "Refusing a stream that is not a web address";
        // A refused address is handled like a broken stream. The first report brings the same
        // stream back as a retry, it is refused again, and the second report moves the controller
        // on to the next stream.
        session_.markFailed();
        markStreamFailed(true);
        if (!isBackgrounded_)
            reportFailure();
        return;
    }
    // Trimmed in the same way as for the check, so the address opened is the address that was
    // tested.
    session_.open(QUrl(url_.trimmed()), headerMap(headers_));
}

// ---- Progress and the next episode -----------------------------------------------------------

void MovieBoxPlayerScreenController::playNextEpisode() {
    // The coroutine starts at once and runs on after the task object is dropped.
    [[maybe_unused]] auto task = playNextEpisodeTask();
}

QCoro::Task<> MovieBoxPlayerScreenController::playNextEpisodeTask() {
    // A switch already under way is left to finish; a second one would skip an episode.
    if (isSwitching_ || isClosing_)
        co_return;
    const std::optional<PlayerLabels::Episode> target = nextEpisodeTarget();
    if (!target) {
        // There is no following episode, so the countdown must not fire for one.
        countdown_.cancel();
        co_return;
    }
    if (player() && player()->isPlaying())
        player()->pause();
    controls_.keepAlive();

    // The screen can be destroyed while the gate is awaited, and only the guarded pointer can
    // tell.
    QPointer<MovieBoxPlayerScreenController> self(this);
    co_await countdown_.passGate();
    // Tested again because another call may have passed the gate first and begun the switch.
    if (!self || isClosing_ || isSwitching_)
        co_return;

    countdown_.reset();
    // Stays set until a ready or error state arrives, and blocks further switches until then.
    isSwitching_ = true;
    updateControlsHold();
    // Otherwise applyReady would take the old episode's position as the start of the new one, as
    // the request below names none.
    session_.clearPosition();
    season_ = target->season;
    episode_ = target->episode;
    if (mediaType_ == QLatin1String("tv"))
        subtitle_ =
            QStringLiteral("Season %1 • Episode %2").arg(target->season).arg(target->episode);
    // The index refers to the previous episode's files.
    selectedSubtitle_ = -1;
    notify();
    Q_EMIT choicesChanged();
    Q_EMIT initializeRequested(InitializeRequest{mediaId_, mediaType_, title_, subtitle_, season_,
                                                 episode_, std::nullopt});
}

// ---- Lifecycle --------------------------------------------------------------------------------

void MovieBoxPlayerScreenController::setAppInBackground(bool background) {
    if (!started_ || background == isBackgrounded_)
        return;
    // The session is told first in both directions, before the screen's own flags and times
    // change.
    session_.setInBackground(background);
    if (background) {
        isBackgrounded_ = true;
        backgroundedAt_ = now();
        notify();
        return;
    }
    isBackgrounded_ = false;
    const QDateTime current = now();
    // Restarts the grace period, so an error from a connection that died during the pause is not
    // reported as a new failure.
    resumedAt_ = current;
    windowMode_.keepAwake(true);
    // Taking the time out also clears it, so one pause is measured only once.
    const std::optional<QDateTime> since = std::exchange(backgroundedAt_, std::nullopt);
    // Both sides are cut to whole minutes: a pause of 119 s counts as 1 minute.
    if (since && since->msecsTo(current) / 60000 >= kStaleAfterMs / 60000) {
        recoverStalePlayer();
    } else if (player() && !player()->source().isEmpty()) {
        isLoading_ = false;
        hasError_ = false;
    }
    notify();
}

void MovieBoxPlayerScreenController::recoverStalePlayer() {
    if (isClosing_)
        return;
    // Read before createPlayer() replaces the player, so that the new request can resume at this
    // point.
    const qint64 position = session_.positionMs();
    qCInfo(lcMovieBoxPlayerScreen) << "Rebuilding the player after a long pause";
    isLoading_ = true;
    hasError_ = false;
    resolvingMessage_ = QStringLiteral("Reconnecting stream...");
    // The new player has nothing open: the ready state for the same address must open it again.
    url_.clear();
    createPlayer();
    notify();
    Q_EMIT initializeRequested(
        InitializeRequest{mediaId_, mediaType_, title_, subtitle_, season_, episode_, position});
}

// ---- Actions ----------------------------------------------------------------------------------

void MovieBoxPlayerScreenController::keepControlsAlive() {
    // Only the television layout needs its controls kept open by key presses; elsewhere the call
    // does nothing.
    if (isTv_)
        controls_.keepAlive();
}

void MovieBoxPlayerScreenController::selectStream(const MovieBoxSource& stream) {
    // Only a stream from the current list can be chosen.
    if (!choices_.contains(stream))
        return;
    HapticFeedback::lightImpact();
    // Nothing changes here yet. The choice shows once the controller answers with a ready state,
    // which starts the new stream at the present position.
    Q_EMIT changeSourceRequested(stream, session_.positionMs());
}

void MovieBoxPlayerScreenController::selectAudioTrack(int id) {
    if (!player() || id <= 0)
        return;
    HapticFeedback::lightImpact();
    // Cleared first, so a track without a language leaves no preference and the next stream keeps
    // its default audio.
    preferredAudioLanguage_.clear();
    for (const MediaTrack& track : player()->audioTracks()) {
        if (track.id == id)
            preferredAudioLanguage_ = track.lang.trimmed();
    }
    player()->setAudioTrack(id);
}

void MovieBoxPlayerScreenController::selectExternalSubtitle(int index) {
    if (!player())
        return;
    HapticFeedback::lightImpact();
    // An index outside the list is the way to turn subtitles off. The choice is remembered, so
    // onStreamLoaded switches them off for the next stream too.
    if (index < 0 || index >= subtitles_.size()) {
        player()->setSubtitleTrack(0);
        selectedSubtitle_ = -1;
        subtitlesOff_ = true;
        Q_EMIT choicesChanged();
        return;
    }
    const SubtitleSource& file = subtitles_.at(index);
    if (!isWebAddress(file.url)) {
        qCWarning(lcMovieBoxPlayerScreen) << "Refusing a subtitle file that is not a web address";
        // The refusal comes before any change, so the previous subtitle choice stays in force.
        return;
    }
    addSubtitleFile(file);
    // Remembered so that onStreamLoaded can add the file again when another stream is opened.
    selectedSubtitle_ = int(index);
    subtitlesOff_ = false;
    Q_EMIT choicesChanged();
}

void MovieBoxPlayerScreenController::addSubtitleFile(const SubtitleSource& file) {
    // The address is checked here as well, because onStreamLoaded comes without a check of its
    // own.
    if (player() && isWebAddress(file.url))
        player()->addExternalSubtitle(QUrl(file.url.trimmed()), file.languageName,
                                      file.language.toLower());
}

void MovieBoxPlayerScreenController::tryAnotherSource() {
    isLoading_ = true;
    hasError_ = false;
    notify();
    // Goes through the same rules as a real failure, so the current stream may be retried once
    // before another one is chosen.
    reportFailure();
}

// ---- Choices ------------------------------------------------------------------------------------

QVariantList MovieBoxPlayerScreenController::subtitleFiles() const {
    QVariantList files;
    for (qsizetype i = 0; i < subtitles_.size(); ++i) {
        const SubtitleSource& f = subtitles_.at(i);
        QString label = f.languageName.trimmed();
        if (label.isEmpty())
            label = MovieBoxPlayerLabels::trackLabel(f.id, QString(), f.language);
        // `index` is the value selectExternalSubtitle expects back; the label is the language
        // name, else the language code, else the id.
        files << QVariantMap{
            {QStringLiteral("index"), int(i)},
            {QStringLiteral("id"), f.id},
            {QStringLiteral("language"), f.language},
            {QStringLiteral("languageName"), f.languageName},
            {QStringLiteral("url"), f.url},
            {QStringLiteral("label"), label},
        };
    }
    return files;
}

QVariantList MovieBoxPlayerScreenController::audioTrackOptions() const {
    QVariantList tracks;
    if (!player())
        return tracks;
    for (const MediaTrack& t : player()->audioTracks()) {
        // A track with neither title nor language is labelled with its number.
        tracks << QVariantMap{
            {QStringLiteral("id"), t.id},
            {QStringLiteral("label"),
             MovieBoxPlayerLabels::trackLabel(QString::number(t.id), t.title, t.lang)},
        };
    }
    return tracks;
}

int MovieBoxPlayerScreenController::currentAudioTrackId() const {
    // 0 stands for no player as well as for no chosen track.
    return player() ? player()->audioTrack() : 0;
}

QString MovieBoxPlayerScreenController::currentQualityLabel() const {
    const std::optional<MovieBoxSource>& current = choices_.current();
    // The quality is shown as delivered; only a blank one becomes "Auto".
    if (current && !current->quality.trimmed().isEmpty())
        return current->quality;
    return QStringLiteral("Auto");
}

QString MovieBoxPlayerScreenController::audioLabel() const {
    const int id = currentAudioTrackId();
    if (player() && id > 0) {
        for (const MediaTrack& t : player()->audioTracks()) {
            if (t.id == id)
                return MovieBoxPlayerLabels::trackLabel(QString::number(id), t.title, t.lang);
        }
        // The chosen track may be absent from the list; its bare number is shown then.
        return QString::number(id);
    }
    // No track chosen yet: the player's automatic choice.
    return MovieBoxPlayerLabels::trackLabel(QStringLiteral("auto"), QString(), QString());
}

QString MovieBoxPlayerScreenController::subtitleLabel() const {
    // A file chosen by the viewer comes first, then the track the player reports, and last the
    // plain "Off" or "Auto".
    if (selectedSubtitle_ >= 0 && selectedSubtitle_ < subtitles_.size())
        return subtitles_.at(selectedSubtitle_).languageName;
    const int id = player() ? player()->subtitleTrack() : 0;
    if (id > 0) {
        for (const MediaTrack& t : player()->subtitleTracks()) {
            if (t.id == id)
                return MovieBoxPlayerLabels::trackLabel(QString::number(id), t.title, t.lang,
                                                        QStringLiteral("Off"));
        }
        return QString::number(id);
    }
    return subtitlesOff_ ? QStringLiteral("Off") : QStringLiteral("Auto");
}

QString MovieBoxPlayerScreenController::sourceTileValue() const {
    const std::optional<MovieBoxSource>& current = choices_.current();
    // Until a stream is current, the tile shows "Auto".
    return current ? current->provider : QStringLiteral("Auto");
}

} // namespace tavelo
