/*
 * Stands between the stream controller's states and the playing session. A state enters through
 * applyState, which copies the server and source choices; a new ready stream goes on through
 * switchStream and loadCurrentStream to the session. A stream that is refused or too slow goes
 * back out as playbackFailedRequested, and linkBloc ties this and the other request signals to the
 * bloc. The switching, closing, timed-out and seek-done flags are shared by these steps and decide
 * which timer events and states still count. Lists, labels and tile texts are worked out on each
 * read from the copied choices and the player's tracks.
 */
#include "player/presentation/VideoPlayerScreenController.h"

#include "config/AppConfig.h"
#include "foundation/Logging.h"
#include "network/ApiConstants.h"
#include "platform/HapticFeedback.h"
#include "router/RouteArguments.h"

#include <QDir>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {
Q_LOGGING_CATEGORY(lcVideoPlayerScreen, "tavelo.playback.VideoPlayerScreen")
} // namespace

namespace tavelo {

namespace {

// Scraper links come from outside sites: only web addresses go to the player, never a local path
// or one of the player's own protocols.
bool isWebAddress(const QString& address) {
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    // The scheme alone is not enough: a local path has none and a file address has the wrong one,
    // but an http address with nothing between its slashes passes the scheme test and is stopped
    // only by the empty host.
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// A saved file of an offline request: an absolute path or a file address.
QUrl localFile(const QString& address) {
    const QUrl url(address);
    if (url.isLocalFile())
        return url;
    // On Windows a path such as "C:/film.mkv" parses as a URL with the scheme "c", so it is no
    // file address and is recognised only by this path test.
    if (QDir::isAbsolutePath(address))
        return QUrl::fromLocalFile(address);
    // The empty URL is the refusal that loadCurrentStream looks for.
    return {};
}

// Serves both as the text shown and as the key by which selectQuality finds a source again, so the
// two uses must keep the same rule.
QString sourceText(const ScraperSource& source) {
    return source.quality.isEmpty() ? source.label : source.quality;
}

} // namespace

VideoPlayerScreenController::VideoPlayerScreenController(QObject* parent)
    : PlayerScreenController(parent) {
    // One start gives one check; the next check comes only with the next load.
    loadWatchdog_.setSingleShot(true);
    noticeTimer_.setSingleShot(true);
    // Broken and stalled streams are the loading watchdog's business: a stream that never plays
    // is reported once, after the same wait, however it failed.
    connect(&loadWatchdog_, &QTimer::timeout, this, &VideoPlayerScreenController::onLoadWatchdog);
    // Only the text is cleared. The error mark keeps its last value until another notice sets it.
    connect(&noticeTimer_, &QTimer::timeout, this, [this] {
        notice_.clear();
        Q_EMIT noticeChanged();
    });
    // Gives the watchdog its wait before any load can start it; a timer left at its default of 0
    // ms would fire at once.
    setIntervals(Intervals{});
}

VideoPlayerScreenController::~VideoPlayerScreenController() {
    // Done in this destructor because the overrides and timers of this class no longer exist once
    // the base destructor runs.
    shutDown();
}

// The notice lengths need no timer set here: they are read from the stored intervals whenever a
// notice is shown.
void VideoPlayerScreenController::setIntervals(const Intervals& intervals) {
    intervals_ = intervals;
    setCommonIntervals(intervals);
    loadWatchdog_.setInterval(intervals.loadWatchdogMs);
}

QString VideoPlayerScreenController::scraperOrigin() const {
    // An origin set by hand wins over the configuration, even when none is loaded.
    if (!scraperOrigin_.isEmpty())
        return scraperOrigin_;
    // Without a configuration (views under test) no scraper host is known.
    if (!AppConfig::isLoaded())
        return {};
    const QUrl configured(ApiConstants::vexloUrl());
    if (!configured.isValid() || configured.host().isEmpty())
        return {};
    // Built from parts so that any path in the configured address is dropped. The port is added
    // only when the address spells one out: 8443 gives a ":8443" ending, while an address without
    // a port reports -1 and gets no ending.
    QString origin = configured.scheme() + QStringLiteral("://") + configured.host();
    if (configured.port() != -1)
        origin += QLatin1Char(':') + QString::number(configured.port());
    return origin;
}

void VideoPlayerScreenController::linkBloc() {
    // Each connection below has the link object as its context, so deleting it cuts them all
    // together. Linking again therefore cannot send a request twice or leave an earlier bloc
    // feeding this screen.
    delete link_.data();
    // States reach the screen once it has a player to play them with.
    if (!started_)
        return;
    auto* bloc = qobject_cast<PlayerBloc*>(bloc_.data());
    if (!bloc)
        return;
    auto* link = new QObject(this);
    link_ = link;
    // The request connections have this screen as sender and the link as context, so they outlive
    // a destroyed bloc. The guarded pointer then reads null and the request is dropped.
    const QPointer<PlayerBloc> target(bloc);
    connect(bloc, &BlocBase::stateChanged, link, [this, target] {
        if (target)
            applyState(target->state());
    });
    connect(this, &VideoPlayerScreenController::initializeRequested, link,
            [target](const PlayerInitializeRequested& request) {
                if (target)
                    target->add(request);
            });
    connect(this, &VideoPlayerScreenController::changeServerRequested, link,
            [target](const ScraperServer& server) {
                if (target)
                    target->add(PlayerChangeServerRequested{server});
            });
    connect(this, &VideoPlayerScreenController::changeSourceRequested, link,
            [target](const ScraperSource& source) {
                if (target)
                    target->add(PlayerChangeSourceRequested{source});
            });
    connect(this, &VideoPlayerScreenController::playbackFailedRequested, link, [target] {
        if (target)
            target->add(PlayerPlaybackFailedRequested{});
    });
    // The signal tells only of later changes, so the present state is applied by hand. It comes
    // last because a refused stream emits playbackFailedRequested within this call, and that must
    // already be connected.
    applyState(bloc->state());
}

void VideoPlayerScreenController::readRoadArgs() {
    startPositionMs_ = RouteArguments::integerValue(args_.value(QStringLiteral("startPositionMs")));
    offline_ = args_.value(QStringLiteral("isOffline")).toBool();
    const QVariant streamUrl = args_.value(QStringLiteral("streamUrl"));
    url_ = RouteArguments::isNullish(streamUrl) ? QString() : streamUrl.toString();
    // A missing position or one below 1 ms counts as already reached. With 90000 the flag is false
    // and streams open at 90000 until one has played.
    initialSeekDone_ = startPositionMs_.value_or(0) < 1;
    qCInfo(lcVideoPlayerScreen).noquote()
        << QStringLiteral("Start Position Init: %1").arg(startPositionMs_.value_or(0));
}

void VideoPlayerScreenController::startFirstStream() {
    // An offline file is known at once; scraper streams come with the controller's ready state.
    if (!url_.isEmpty())
        switchStream();
}

void VideoPlayerScreenController::onApplicationState(Qt::ApplicationState state) {
    // Only suspension counts as background; a window that has merely lost focus does not. The wake
    // request is made again on each return to the active state.
    session_.setInBackground(state == Qt::ApplicationSuspended);
    if (state == Qt::ApplicationActive)
        windowMode_.keepAwake(true);
}

// ---- The player ------------------------------------------------------------------------------

void VideoPlayerScreenController::onPlayerCreated(Player* player) {
    connect(player, &Player::videoTrackChanged, this,
            &VideoPlayerScreenController::onTracksChanged);
}

void VideoPlayerScreenController::onStreamPlays() {
    // A stream may start after its timeout was reported or after an error had hidden its
    // buffering, so both marks are taken back here.
    loadWatchdog_.stop();
    loadTimedOut_ = false;
    bufferingCleared_ = false;
    // The resume position is reached once, by the first stream that plays.
    initialSeekDone_ = true;
}

// ---- Controller states -----------------------------------------------------------------------

void VideoPlayerScreenController::applyState(const PlayerState& state) {
    // PlayerInitial matches no branch below and leaves the screen as it is.
    if (isClosing_)
        return;
    if (const auto* resolving = std::get_if<PlayerResolvingStream>(&state)) {
        isResolving_ = true;
        resolvingMessage_ = resolving->message;
        // The switching flag is left alone here, so a change begun by playNextEpisode lasts until
        // a ready or error state arrives.
        takeChoices(*resolving);
        notify();
    } else if (const auto* ready = std::get_if<PlayerStreamReady>(&state)) {
        applyReady(*ready);
    } else if (const auto* error = std::get_if<PlayerStreamError>(&state)) {
        applyError(*error);
    }
}

void VideoPlayerScreenController::applyReadyMap(const QVariantMap& map) {
    PlayerStreamReady ready;
    ready.streamUrl = map.value(QStringLiteral("streamUrl")).toString();
    // A map without a title keeps the present one, while a missing subtitle leaves the field
    // unset.
    ready.title = map.value(QStringLiteral("title"), title_).toString();
    const QVariant subtitle = map.value(QStringLiteral("subtitle"));
    if (!RouteArguments::isNullish(subtitle))
        ready.subtitle = subtitle.toString();
    ready.mediaId = mediaId_;
    ready.seasonNumber = RouteArguments::optionalInt(map.value(QStringLiteral("seasonNumber")));
    ready.episodeNumber = RouteArguments::optionalInt(map.value(QStringLiteral("episodeNumber")));
    for (const QVariant& entry : map.value(QStringLiteral("servers")).toList()) {
        const QVariantMap m = entry.toMap();
        ScraperServer server;
        server.id = m.value(QStringLiteral("id")).toInt();
        server.name = m.value(QStringLiteral("name")).toString();
        server.scraper = m.value(QStringLiteral("scraper")).toString();
        ready.servers << server;
    }
    for (const QVariant& entry : map.value(QStringLiteral("sources")).toList()) {
        const QVariantMap m = entry.toMap();
        ready.sources << ScraperSource{m.value(QStringLiteral("id")).toString(),
                                       m.value(QStringLiteral("orgUri")).toString(),
                                       m.value(QStringLiteral("quality")).toString(),
                                       m.value(QStringLiteral("label")).toString()};
    }
    const int serverIndex = map.value(QStringLiteral("serverIndex"), 0).toInt();
    // An index outside the list leaves the current server unset. This also covers an empty list,
    // where the default index 0 is not below size 0.
    if (serverIndex >= 0 && serverIndex < ready.servers.size())
        ready.currentServer = ready.servers.at(serverIndex);
    const int sourceIndex = map.value(QStringLiteral("sourceIndex"), 0).toInt();
    if (sourceIndex >= 0 && sourceIndex < ready.sources.size())
        ready.currentSource = ready.sources.at(sourceIndex);
    const QVariantMap counts = map.value(QStringLiteral("seasonEpisodeCounts")).toMap();
    // Map keys are text, so "2" becomes season 2; a key that is not a number becomes season 0.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        ready.seasonEpisodeCounts.insert(it.key().toInt(), it.value().toInt());
    // Takes the same road as a state from the bloc, so closing and an unchanged stream are treated
    // alike.
    applyState(ready);
}

// Lists and current entries are replaced together, because selectServer and selectSource read the
// views' indexes against these same lists.
void VideoPlayerScreenController::takeChoices(const PlayerStateBase& state) {
    servers_ = state.servers;
    currentServer_ = state.currentServer;
    sources_ = state.sources;
    currentSource_ = state.currentSource;
    Q_EMIT choicesChanged();
}

void VideoPlayerScreenController::applyReady(const PlayerStreamReady& ready) {
    isResolving_ = false;
    resolvingMessage_.clear();
    // Counts and choices are taken before the test for an unchanged stream, so they are refreshed
    // even when nothing is reopened.
    seasonEpisodeCounts_ = ready.seasonEpisodeCounts;
    takeChoices(ready);
    // The stream already playing (an offline file opened at start, a source chosen again).
    if (ready.streamUrl == url_ && ready.seasonNumber == season_ &&
        ready.episodeNumber == episode_ && !isSwitching_) {
        // Not reached while a switch is under way: after playNextEpisode even an identical address
        // goes on to switchStream, which opens it and clears the flag.
        notify();
        return;
    }
    // These fields are set before switchStream, which loads from the address and notifies the
    // views.
    url_ = ready.streamUrl;
    title_ = ready.title;
    subtitle_ = ready.subtitle;
    season_ = ready.seasonNumber;
    episode_ = ready.episodeNumber;
    countdown_.reset();
    switchStream();
}

void VideoPlayerScreenController::applyError(const PlayerStreamError& error) {
    isResolving_ = false;
    resolvingMessage_.clear();
    takeChoices(error);
    showNotice(error.message, true, intervals_.errorNoticeMs);
    countdown_.cancel();
    // playNextEpisode may have left this set. If it stayed so, the loading sign would remain and
    // every later call for the next episode would return at once.
    isSwitching_ = false;
    bufferingCleared_ = true;
    // The controller has given up on this stream, so its wait must not end in another failure
    // report.
    loadWatchdog_.stop();
    // A stream that never started stops trying; one that plays goes on (a chosen server failed).
    if (player() && !session_.hasStarted())
        player()->stop();
    updateControlsHold();
    notify();
}

void VideoPlayerScreenController::switchStream() {
    // While this is set, position following and progress reports are off, so the old stream's last
    // position is not taken for the new one's.
    isSwitching_ = true;
    bufferingCleared_ = false;
    // Track ids belong to the stream that is going away, so the viewer's choices fall back to 0,
    // meaning none.
    selectedAudio_ = 0;
    selectedSubtitle_ = 0;
    updateControlsHold();
    notify();
    // The old stream stops; a stream starts from the resume position until one has reached it,
    // later ones from the beginning.
    session_.prepare(initialSeekDone_ ? 0 : startPositionMs_.value_or(0));
    if (!url_.trimmed().isEmpty())
        loadCurrentStream();
    // The switch ends once the address is handed over, not when the stream plays; from here the
    // watchdog covers the wait.
    isSwitching_ = false;
    updateControlsHold();
    notify();
    // Sent again because the track choices were reset above, after the last signal about them.
    Q_EMIT choicesChanged();
}

void VideoPlayerScreenController::loadCurrentStream() {
    if (isClosing_ || !player())
        return;
    // The wait starts before the address is examined, so the refusal below has to stop it again.
    startLoadWatchdog();
    const QString address = url_.trimmed();
    QUrl target;
    QVariantMap headers;
    if (isWebAddress(address)) {
        target = QUrl(address);
        headers.insert(QStringLiteral("User-Agent"), kUserAgent);
        // Without a known origin both headers are left out and only the user agent is sent.
        if (const QString origin = scraperOrigin(); !origin.isEmpty()) {
            headers.insert(QStringLiteral("Referer"), origin + QLatin1Char('/'));
            headers.insert(QStringLiteral("Origin"), origin);
        }
    } else if (offline_) {
        // Only an offline request may open a file. A scraper link naming a local path leaves the
        // target empty and is refused below.
        target = localFile(address);
    }
    if (target.isEmpty()) {
        // Nothing to wait for: the controller moves on at once.
        qCWarning(lcVideoPlayerScreen) << "Refusing a stream that is neither a web address nor a "
                                          "saved file";
        loadWatchdog_.stop();
        // The mark also keeps handleStreamLoadTimeout from reporting this same stream a second
        // time.
        loadTimedOut_ = true;
        session_.markFailed();
        Q_EMIT playbackFailedRequested();
        return;
    }
    // Only the log line belongs here; the position itself was already given to the session in
    // switchStream.
    if (!initialSeekDone_)
        qCInfo(lcVideoPlayerScreen).noquote()
            << QStringLiteral("Executing Initial Seek to: %1ms").arg(startPositionMs_.value_or(0));
    session_.open(target, headers);
}

// Every load gets the full wait and its own report. With 15000 ms, a stream opened 10 s after
// another is checked 15 s after its own opening.
void VideoPlayerScreenController::startLoadWatchdog() {
    loadWatchdog_.stop();
    loadTimedOut_ = false;
    loadWatchdog_.start();
}

void VideoPlayerScreenController::onLoadWatchdog() {
    // During a switch the wait belongs to the stream being replaced. The check is not repeated
    // later, because the next load starts the timer anew.
    if (isClosing_ || isSwitching_)
        return;
    // A length of 0 or less means it is not known yet. A stream of known length that is not
    // buffering passes, even if it is paused and has not played.
    if (session_.isBuffering() || session_.durationMs() <= 0)
        handleStreamLoadTimeout();
}

void VideoPlayerScreenController::handleStreamLoadTimeout() {
    if (loadTimedOut_)
        return;
    // Set before the signal goes out: an answer that loads another stream clears the mark in
    // startLoadWatchdog, and setting it afterwards would silence that stream's timeout.
    loadTimedOut_ = true;
    showNotice(kTimeoutNotice, false, intervals_.timeoutNoticeMs);
    notify();
    Q_EMIT playbackFailedRequested();
}

void VideoPlayerScreenController::showNotice(const QString& text, bool error, int ms) {
    notice_ = text;
    noticeIsError_ = error;
    // Starting a running timer restarts it, so a new notice gets its full time: one shown 3 s into
    // a 4000 ms notice clears 7 s after the first appeared.
    noticeTimer_.start(ms);
    Q_EMIT noticeChanged();
}

// ---- The next episode -------------------------------------------------------------------------

void VideoPlayerScreenController::playNextEpisode() {
    // The flag set further down stays until a ready or error state, so pressing again meanwhile
    // sends no second request.
    if (isSwitching_ || isClosing_)
        return;
    const std::optional<PlayerLabels::Episode> target = nextEpisodeTarget();
    if (!target) {
        countdown_.stop();
        return;
    }
    countdown_.reset();
    // A series gets a fresh line, for example "Season 2 • Episode 5"; other media keep the present
    // subtitle.
    const std::optional<QString> subtitle =
        mediaType_ == QLatin1String("tv")
            ? std::optional<QString>(
                  QStringLiteral("Season %1 • Episode %2").arg(target->season).arg(target->episode))
            : subtitle_;
    // The episode that ended stays still until the next one is resolved; its last seconds must
    // not start another count.
    if (player() && player()->isPlaying())
        player()->pause();
    isSwitching_ = true;
    session_.clearPosition();
    updateControlsHold();
    notify();
    // Start position, offline mark and saved address stay unset, as they belong to the episode
    // that ended. The screen's own season and episode change only when applyReady takes the
    // answer, so after an error they still name the old episode.
    PlayerInitializeRequested request;
    request.mediaId = mediaId_;
    request.mediaType = mediaType_;
    request.title = title_;
    request.subtitle = subtitle;
    request.seasonNumber = target->season;
    request.episodeNumber = target->episode;
    Q_EMIT initializeRequested(request);
}

// ---- Actions ----------------------------------------------------------------------------------

void VideoPlayerScreenController::togglePlayPause() {
    // The tap is felt only when there is a player to act on; the shared toggle is called either
    // way.
    if (player() && !isClosing_)
        HapticFeedback::lightImpact();
    PlayerScreenController::togglePlayPause();
}

void VideoPlayerScreenController::openTvSettings() {
    // holdsControls answers from this flag, so it changes before the hold is worked out again.
    tvSettingsOpen_ = true;
    updateControlsHold();
    notify();
}

void VideoPlayerScreenController::closeTvSettings() {
    tvSettingsOpen_ = false;
    updateControlsHold();
    controls_.keepAlive();
    notify();
}

void VideoPlayerScreenController::selectServer(int index) {
    // The index comes from a list the view drew earlier, which a newer state may have shortened.
    // The current server is not changed here; it follows with the controller's next state.
    if (index < 0 || index >= servers_.size())
        return;
    HapticFeedback::lightImpact();
    Q_EMIT changeServerRequested(servers_.at(index));
}

void VideoPlayerScreenController::selectSource(int index) {
    if (index < 0 || index >= sources_.size())
        return;
    HapticFeedback::lightImpact();
    Q_EMIT changeSourceRequested(sources_.at(index));
}

namespace {
// The title comes first, then the height: 1080 gives "1080p" and an unknown height of 0 gives
// "Auto". selectQuality compares against this same text.
QString videoTrackLabel(const MediaTrack& track) {
    if (!track.title.isEmpty())
        return track.title;
    return track.height > 0 ? QStringLiteral("%1p").arg(track.height) : QStringLiteral("Auto");
}
} // namespace

void VideoPlayerScreenController::selectQuality(const QString& label) {
    HapticFeedback::lightImpact();
    const QList<MediaTrack> videos = player() ? player()->videoTracks() : QList<MediaTrack>();
    // The player's own tracks come before the sources: changing a track keeps the stream, while a
    // source has to be asked of the controller. qualityLabels chooses between the two in the same
    // order.
    if (!videos.isEmpty()) {
        const auto match = std::find_if(videos.cbegin(), videos.cend(), [&](const MediaTrack& t) {
            return videoTrackLabel(t) == label;
        });
        // A label that matches nothing, as when the tracks changed after the list was drawn,
        // selects the first track.
        player()->setVideoTrack(match != videos.cend() ? match->id : videos.first().id);
        return;
    }
    if (sources_.isEmpty())
        return;
    const auto match = std::find_if(sources_.cbegin(), sources_.cend(),
                                    [&](const ScraperSource& s) { return sourceText(s) == label; });
    // Without a match the current source is asked for again, and the first one only when none is
    // current.
    Q_EMIT changeSourceRequested(match != sources_.cend() ? *match
                                 : currentSource_         ? *currentSource_
                                                          : sources_.first());
}

void VideoPlayerScreenController::selectAudioTrack(int id) {
    // Audio cannot be switched off here, unlike subtitles, where 0 is a valid choice.
    if (!player() || id <= 0)
        return;
    HapticFeedback::lightImpact();
    player()->setAudioTrack(id);
    selectedAudio_ = id;
    Q_EMIT choicesChanged();
}

void VideoPlayerScreenController::selectSubtitleTrack(int id) {
    if (!player())
        return;
    HapticFeedback::lightImpact();
    // Negative ids count as 0, so they turn subtitles off too.
    selectedSubtitle_ = std::max(0, id);
    player()->setSubtitleTrack(selectedSubtitle_);
    Q_EMIT choicesChanged();
}

void VideoPlayerScreenController::stopAllTimers() {
    PlayerScreenController::stopAllTimers();
    // The notice timer is not stopped here, so a notice still showing clears itself.
    loadWatchdog_.stop();
}

// ---- Choices ------------------------------------------------------------------------------------

QVariantList VideoPlayerScreenController::servers() const {
    QVariantList list;
    for (qsizetype i = 0; i < servers_.size(); ++i) {
        const ScraperServer& s = servers_.at(i);
        // The index is the position that selectServer expects, not the server's id; the current
        // entry is found by id.
        list << QVariantMap{
            {QStringLiteral("index"), int(i)},
            {QStringLiteral("id"), s.id},
            {QStringLiteral("name"), s.name},
            {QStringLiteral("displayName"), serverNames_ ? serverNames_(&s) : s.name},
            {QStringLiteral("current"), currentServer_ && currentServer_->id == s.id},
        };
    }
    return list;
}

QVariantList VideoPlayerScreenController::sources() const {
    QVariantList list;
    for (qsizetype i = 0; i < sources_.size(); ++i) {
        const ScraperSource& s = sources_.at(i);
        list << QVariantMap{
            {QStringLiteral("index"), int(i)},
            {QStringLiteral("id"), s.id},
            {QStringLiteral("label"), sourceText(s)},
            {QStringLiteral("current"), currentSource_ && currentSource_->id == s.id},
        };
    }
    return list;
}

QStringList VideoPlayerScreenController::qualityLabels() const {
    QStringList labels;
    const QList<MediaTrack> videos = player() ? player()->videoTracks() : QList<MediaTrack>();
    if (!videos.isEmpty()) {
        for (const MediaTrack& t : videos)
            labels << videoTrackLabel(t);
    } else {
        for (const ScraperSource& s : sources_)
            labels << sourceText(s);
    }
    // Empty texts are dropped, and "1080p", "720p", "1080p" becomes "1080p", "720p". Choosing a
    // repeated label selects the first entry that bears it.
    labels.removeAll(QString());
    labels.removeDuplicates();
    return labels;
}

QString VideoPlayerScreenController::currentVideoTrackTitle() const {
    if (!player())
        return {};
    const int id = player()->videoTrack();
    for (const MediaTrack& t : player()->videoTracks()) {
        if (t.id == id)
            return t.title;
    }
    return {};
}

QString VideoPlayerScreenController::currentQualityLabel() const {
    // The source's text stands in both when no video track is current and when the current one has
    // no title.
    if (const QString title = currentVideoTrackTitle(); !title.isEmpty())
        return title;
    return currentSource_ ? sourceText(*currentSource_) : QString();
}

QVariantList VideoPlayerScreenController::audioTracks() const {
    QVariantList list;
    if (!player())
        return list;
    // The mark follows what the player reports, whereas audioTileValue goes by the viewer's own
    // choice.
    const int current = player()->audioTrack();
    for (const MediaTrack& t : player()->audioTracks()) {
        list << QVariantMap{
            {QStringLiteral("id"), t.id},
            {QStringLiteral("label"), t.title.isEmpty() ? QStringLiteral("Audio Track") : t.title},
            {QStringLiteral("current"), t.id == current},
        };
    }
    return list;
}

QVariantList VideoPlayerScreenController::subtitleTracks() const {
    QVariantList list;
    if (!player())
        return list;
    // The mark follows the viewer's choice and not the player's, so a track the player turned on
    // by itself is not marked.
    for (const MediaTrack& t : player()->subtitleTracks()) {
        list << QVariantMap{
            {QStringLiteral("id"), t.id},
            {QStringLiteral("label"), t.title.isEmpty() ? QStringLiteral("Subtitle") : t.title},
            {QStringLiteral("current"), t.id == selectedSubtitle_},
        };
    }
    return list;
}

QString VideoPlayerScreenController::serverTileValue() const {
    const ScraperServer* current = currentServer_ ? &*currentServer_ : nullptr;
    // The naming function is called with null when no server is current, so it must accept that.
    if (serverNames_)
        return serverNames_(current);
    return current ? current->name : QStringLiteral("Auto");
}

QString VideoPlayerScreenController::sourceTileValue() const {
    const QString text = currentSource_ ? sourceText(*currentSource_) : QString();
    return text.isEmpty() ? QStringLiteral("Auto") : text;
}

QString VideoPlayerScreenController::audioTileValue() const {
    if (!player() || player()->audioTracks().isEmpty())
        return QStringLiteral("None");
    // After each switch the choice is 0 again, so the tile reads "Default" until the viewer picks
    // a titled track.
    for (const MediaTrack& t : player()->audioTracks()) {
        if (t.id == selectedAudio_ && !t.title.isEmpty())
            return t.title;
    }
    return QStringLiteral("Default");
}

QString VideoPlayerScreenController::subtitleTileValue() const {
    if (selectedSubtitle_ <= 0 || !player())
        return QStringLiteral("Off");
    for (const MediaTrack& t : player()->subtitleTracks()) {
        if (t.id == selectedSubtitle_)
            return !t.title.isEmpty()  ? t.title
                   : !t.lang.isEmpty() ? t.lang
                                       : QStringLiteral("Subtitle");
    }
    // The chosen id is no longer among the player's tracks, so the tile reads as if subtitles were
    // off.
    return QStringLiteral("Off");
}

} // namespace tavelo
