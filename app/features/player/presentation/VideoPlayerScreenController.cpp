#include "player/presentation/VideoPlayerScreenController.h"

#include "config/AppConfig.h"
#include "focus/RemoteKeys.h"
#include "form_factor/FormFactor.h"
#include "foundation/Logging.h"
#include "network/ApiConstants.h"
#include "platform/HapticFeedback.h"
#include "router/RouteArguments.h"

#include <QDir>
#include <QGuiApplication>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace {
Q_LOGGING_CATEGORY(lcVideoPlayerScreen, "tavelo.playback.VideoPlayerScreen")
} // namespace

namespace tavelo {

namespace {

const QStringList kAspectRatios{QString(), QStringLiteral("16:9"), QStringLiteral("4:3"),
                                QStringLiteral("7:3"), QStringLiteral("1:1")};

// Scraper links come from outside sites: only web addresses go to the player, never a local path
// or one of the player's own protocols.
bool isWebAddress(const QString& address) {
    const QUrl url(address);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// A saved file of an offline request: an absolute path or a file address.
QUrl localFile(const QString& address) {
    const QUrl url(address);
    if (url.isLocalFile())
        return url;
    if (QDir::isAbsolutePath(address))
        return QUrl::fromLocalFile(address);
    return {};
}

QString sourceText(const ScraperSource& source) {
    return source.quality.isEmpty() ? source.label : source.quality;
}

} // namespace

VideoPlayerScreenController::VideoPlayerScreenController(QObject* parent)
    : QObject(parent) {
    seekBadgeTimer_.setSingleShot(true);
    loadWatchdog_.setSingleShot(true);
    noticeTimer_.setSingleShot(true);
    backTimer_.setSingleShot(true);
    listenToSession();
    connect(&controls_, &ControlsVisibility::visibleChanged, this,
            &VideoPlayerScreenController::notify);
    connect(&countdown_, &NextEpisodeCountdown::changed, this,
            &VideoPlayerScreenController::notify);
    connect(&countdown_, &NextEpisodeCountdown::due, this,
            &VideoPlayerScreenController::playNextEpisode);
    connect(&seekBadgeTimer_, &QTimer::timeout, this, [this] {
        seekBackBadge_ = false;
        seekForwardBadge_ = false;
        notify();
    });
    connect(&loadWatchdog_, &QTimer::timeout, this, &VideoPlayerScreenController::onLoadWatchdog);
    connect(&noticeTimer_, &QTimer::timeout, this, [this] {
        notice_.clear();
        Q_EMIT noticeChanged();
    });
    setIntervals(Intervals{});
}

VideoPlayerScreenController::~VideoPlayerScreenController() {
    stopAllTimers();
    windowMode_.leave();
}

void VideoPlayerScreenController::setIntervals(const Intervals& intervals) {
    intervals_ = intervals;
    controls_.setHideAfterMs(isTv_ ? intervals.controlsHideMs : intervals.pointerControlsHideMs);
    countdown_.setTickMs(intervals.countdownTickMs);
    seekBadgeTimer_.setInterval(intervals.seekBadgeMs);
    loadWatchdog_.setInterval(intervals.loadWatchdogMs);
}

QString VideoPlayerScreenController::scraperOrigin() const {
    if (!scraperOrigin_.isEmpty())
        return scraperOrigin_;
    // Without a configuration (views under test) no scraper host is known.
    if (!AppConfig::isLoaded())
        return {};
    const QUrl configured(ApiConstants::vexloUrl());
    if (!configured.isValid() || configured.host().isEmpty())
        return {};
    QString origin = configured.scheme() + QStringLiteral("://") + configured.host();
    if (configured.port() != -1)
        origin += QLatin1Char(':') + QString::number(configured.port());
    return origin;
}

void VideoPlayerScreenController::setArgs(const QVariantMap& args) {
    if (started_ || args == args_)
        return;
    args_ = args;
    Q_EMIT argsChanged();
}

void VideoPlayerScreenController::setBloc(QObject* bloc) {
    if (bloc_ == bloc)
        return;
    bloc_ = bloc;
    linkBloc();
    Q_EMIT blocChanged();
}

void VideoPlayerScreenController::setRoute(RoutePage* route) {
    if (route_ == route)
        return;
    route_ = route;
    // The app wires its parts to the screen (history, server names) before it starts.
    if (route && !started_)
        route->attach(this);
    Q_EMIT routeChanged();
}

void VideoPlayerScreenController::setPlayerFactory(PlayerFactory* factory) {
    if (started_ || playerFactory_ == factory)
        return;
    playerFactory_ = factory;
    session_.setFactory(factory);
    Q_EMIT playerFactoryChanged();
}

void VideoPlayerScreenController::linkBloc() {
    delete link_.data();
    // States reach the screen once it has a player to play them with.
    if (!started_)
        return;
    auto* bloc = qobject_cast<PlayerBloc*>(bloc_.data());
    if (!bloc)
        return;
    auto* link = new QObject(this);
    link_ = link;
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
    applyState(bloc->state());
}

void VideoPlayerScreenController::start() {
    if (started_)
        return;
    started_ = true;
    mediaId_ =
        int(RouteArguments::integerValue(args_.value(QStringLiteral("mediaId"))).value_or(0));
    const QString type = args_.value(QStringLiteral("mediaType")).toString();
    mediaType_ = type.isEmpty() ? QStringLiteral("movie") : type;
    title_ = args_.value(QStringLiteral("title")).toString();
    const QVariant subtitle = args_.value(QStringLiteral("subtitle"));
    subtitle_ = RouteArguments::isNullish(subtitle) ? std::nullopt
                                                    : std::optional<QString>(subtitle.toString());
    season_ = RouteArguments::optionalInt(args_.value(QStringLiteral("seasonNumber")));
    episode_ = RouteArguments::optionalInt(args_.value(QStringLiteral("episodeNumber")));
    startPositionMs_ = RouteArguments::integerValue(args_.value(QStringLiteral("startPositionMs")));
    offline_ = args_.value(QStringLiteral("isOffline")).toBool();
    const QVariant streamUrl = args_.value(QStringLiteral("streamUrl"));
    url_ = RouteArguments::isNullish(streamUrl) ? QString() : streamUrl.toString();
    initialSeekDone_ = startPositionMs_.value_or(0) < 1;
    qCInfo(lcVideoPlayerScreen).noquote()
        << QStringLiteral("Start Position Init: %1").arg(startPositionMs_.value_or(0));

    isTv_ = FormFactor::instance()->isTv();
    windowMode_.enter(isTv_);
    setIntervals(intervals_);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    session_.setInBackground(state == Qt::ApplicationSuspended);
                    if (state == Qt::ApplicationActive)
                        windowMode_.keepAwake(true);
                });
    }
    createPlayer();
    // An offline file is known at once; scraper streams come with the controller's ready state.
    if (!url_.isEmpty())
        switchStream();
    updateControlsHold();
    controls_.poke();
    notify();
    linkBloc();
}

// ---- The player ------------------------------------------------------------------------------

void VideoPlayerScreenController::createPlayer() {
    session_.createPlayer();
    Player* player = session_.player();
    // No system volume can be read on the desktop: the player starts at the volume shown.
    player->setVolume(volume_ * 100.0);
    if (speed_ != 1.0)
        player->setSpeed(speed_);
    if (!aspectRatio_.isEmpty())
        player->setAspectOverride(aspectRatio_);
    for (const auto signal : {&Player::tracksChanged, &Player::audioTrackChanged,
                              &Player::subtitleTrackChanged, &Player::videoTrackChanged})
        connect(player, signal, this, &VideoPlayerScreenController::onTracksChanged);
    connect(player, &Player::subtitleTextChanged, this,
            &VideoPlayerScreenController::onSubtitleText);
}

void VideoPlayerScreenController::listenToSession() {
    PlaybackSession* s = &session_;
    connect(s, &PlaybackSession::playerChanged, this, &VideoPlayerScreenController::playerChanged);
    connect(s, &PlaybackSession::playingChanged, this,
            &VideoPlayerScreenController::onPlayingChanged);
    connect(s, &PlaybackSession::bufferingChanged, this, [this] {
        if (!isClosing_)
            notify();
    });
    connect(s, &PlaybackSession::positionChanged, this,
            &VideoPlayerScreenController::positionChanged);
    connect(s, &PlaybackSession::bufferedChanged, this,
            &VideoPlayerScreenController::positionChanged);
    connect(s, &PlaybackSession::durationChanged, this, [this] {
        Q_EMIT positionChanged();
        notify();
    });
    connect(s, &PlaybackSession::positionUpdated, this, [this](qint64 positionMs) {
        if (isClosing_ || isSwitching_ || session_.durationMs() <= 0)
            return;
        if (mediaType_ == QLatin1String("tv") && season_ && episode_)
            countdown_.follow(positionMs, session_.durationMs(),
                              [this] { return nextEpisodeTarget().has_value(); });
    });
    // The session ticks only once the stream plays from where it was opened, so nothing reaches
    // the history before the resume position has been reached.
    connect(s, &PlaybackSession::progressTick, this, [this](qint64 positionMs, double progress) {
        if (isClosing_ || isSwitching_)
            return;
        Q_EMIT progressTick(ProgressTick{mediaId_, progress, positionMs, season_, episode_});
    });
    // Broken and stalled streams are the loading watchdog's business: a stream that never plays
    // is reported once, after the same wait, however it failed.
}

void VideoPlayerScreenController::onPlayingChanged() {
    if (isClosing_)
        return;
    if (session_.isPlaying()) {
        loadWatchdog_.stop();
        loadTimedOut_ = false;
        bufferingCleared_ = false;
        // The resume position is reached once, by the first stream that plays.
        initialSeekDone_ = true;
    }
    updateControlsHold();
    notify();
}

void VideoPlayerScreenController::onTracksChanged() {
    if (isClosing_)
        return;
    Q_EMIT choicesChanged();
}

void VideoPlayerScreenController::onSubtitleText() {
    if (isClosing_ || !player())
        return;
    QStringList lines;
    for (const QString& line : player()->subtitleText().split(u'\n')) {
        if (!line.trimmed().isEmpty())
            lines << line;
    }
    const QString joined = lines.join(u'\n');
    if (joined == subtitleLines_)
        return;
    subtitleLines_ = joined;
    Q_EMIT subtitleLinesChanged();
}

// ---- Controller states -----------------------------------------------------------------------

void VideoPlayerScreenController::applyState(const PlayerState& state) {
    if (isClosing_)
        return;
    if (const auto* resolving = std::get_if<PlayerResolvingStream>(&state)) {
        isResolving_ = true;
        resolvingMessage_ = resolving->message;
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
    if (serverIndex >= 0 && serverIndex < ready.servers.size())
        ready.currentServer = ready.servers.at(serverIndex);
    const int sourceIndex = map.value(QStringLiteral("sourceIndex"), 0).toInt();
    if (sourceIndex >= 0 && sourceIndex < ready.sources.size())
        ready.currentSource = ready.sources.at(sourceIndex);
    const QVariantMap counts = map.value(QStringLiteral("seasonEpisodeCounts")).toMap();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        ready.seasonEpisodeCounts.insert(it.key().toInt(), it.value().toInt());
    applyState(ready);
}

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
    seasonEpisodeCounts_ = ready.seasonEpisodeCounts;
    takeChoices(ready);
    // The stream already playing (an offline file opened at start, a source chosen again).
    if (ready.streamUrl == url_ && ready.seasonNumber == season_ &&
        ready.episodeNumber == episode_ && !isSwitching_) {
        notify();
        return;
    }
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
    isSwitching_ = false;
    bufferingCleared_ = true;
    loadWatchdog_.stop();
    // A stream that never started stops trying; one that plays goes on (a chosen server failed).
    if (player() && !session_.hasStarted())
        player()->stop();
    updateControlsHold();
    notify();
}

void VideoPlayerScreenController::switchStream() {
    isSwitching_ = true;
    bufferingCleared_ = false;
    selectedAudio_ = 0;
    selectedSubtitle_ = 0;
    updateControlsHold();
    notify();
    // The old stream stops; a stream starts from the resume position until one has reached it,
    // later ones from the beginning.
    session_.prepare(initialSeekDone_ ? 0 : startPositionMs_.value_or(0));
    if (!url_.trimmed().isEmpty())
        loadCurrentStream();
    isSwitching_ = false;
    updateControlsHold();
    notify();
    Q_EMIT choicesChanged();
}

void VideoPlayerScreenController::loadCurrentStream() {
    if (isClosing_ || !player())
        return;
    startLoadWatchdog();
    const QString address = url_.trimmed();
    QUrl target;
    QVariantMap headers;
    if (isWebAddress(address)) {
        target = QUrl(address);
        headers.insert(QStringLiteral("User-Agent"), kUserAgent);
        if (const QString origin = scraperOrigin(); !origin.isEmpty()) {
            headers.insert(QStringLiteral("Referer"), origin + QLatin1Char('/'));
            headers.insert(QStringLiteral("Origin"), origin);
        }
    } else if (offline_) {
        target = localFile(address);
    }
    if (target.isEmpty()) {
        // Nothing to wait for: the controller moves on at once.
        qCWarning(lcVideoPlayerScreen) << "Refusing a stream that is neither a web address nor a "
                                          "saved file";
        loadWatchdog_.stop();
        loadTimedOut_ = true;
        session_.markFailed();
        Q_EMIT playbackFailedRequested();
        return;
    }
    if (!initialSeekDone_)
        qCInfo(lcVideoPlayerScreen).noquote()
            << QStringLiteral("Executing Initial Seek to: %1ms").arg(startPositionMs_.value_or(0));
    session_.open(target, headers);
}

void VideoPlayerScreenController::startLoadWatchdog() {
    loadWatchdog_.stop();
    loadTimedOut_ = false;
    loadWatchdog_.start();
}

void VideoPlayerScreenController::onLoadWatchdog() {
    if (isClosing_ || isSwitching_)
        return;
    if (session_.isBuffering() || session_.durationMs() <= 0)
        handleStreamLoadTimeout();
}

void VideoPlayerScreenController::handleStreamLoadTimeout() {
    if (loadTimedOut_)
        return;
    loadTimedOut_ = true;
    showNotice(kTimeoutNotice, false, intervals_.timeoutNoticeMs);
    notify();
    Q_EMIT playbackFailedRequested();
}

void VideoPlayerScreenController::showNotice(const QString& text, bool error, int ms) {
    notice_ = text;
    noticeIsError_ = error;
    noticeTimer_.start(ms);
    Q_EMIT noticeChanged();
}

// ---- The next episode -------------------------------------------------------------------------

std::optional<PlayerLabels::Episode> VideoPlayerScreenController::nextEpisodeTarget() const {
    if (mediaType_ != QLatin1String("tv") || !season_ || !episode_)
        return std::nullopt;
    return PlayerLabels::nextEpisode(seasonEpisodeCounts_, *season_, *episode_);
}

void VideoPlayerScreenController::playNextEpisode() {
    if (isSwitching_ || isClosing_)
        return;
    const std::optional<PlayerLabels::Episode> target = nextEpisodeTarget();
    if (!target) {
        countdown_.stop();
        return;
    }
    countdown_.reset();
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

void VideoPlayerScreenController::updateControlsHold() {
    controls_.setHeld(!session_.isPlaying() || isSwitching_ || drawerOpen_ || tvSettingsOpen_ ||
                      isClosing_);
}

void VideoPlayerScreenController::toggleControls() {
    if (isClosing_ || isSwitching_)
        return;
    controls_.toggle();
}

void VideoPlayerScreenController::keepControlsAlive() {
    controls_.keepAlive();
}

void VideoPlayerScreenController::togglePlayPause() {
    if (!player() || isClosing_)
        return;
    HapticFeedback::lightImpact();
    if (player()->isPlaying())
        player()->pause();
    else
        player()->play();
    controls_.keepAlive();
}

void VideoPlayerScreenController::seekBy(int seconds) {
    if (isClosing_ || isSwitching_ || !player())
        return;
    HapticFeedback::lightImpact();
    qint64 target = std::max<qint64>(0, session_.positionMs() + qint64(seconds) * 1000);
    if (session_.durationMs() > 0)
        target = std::min(target, session_.durationMs());
    player()->seek(double(target) / 1000.0);
    showSeekBadge(seconds >= 0);
}

void VideoPlayerScreenController::showSeekBadge(bool forward) {
    seekBackBadge_ = !forward;
    seekForwardBadge_ = forward;
    seekBadgeTimer_.start();
    notify();
}

void VideoPlayerScreenController::seekTo(qint64 ms) {
    if (!player() || isClosing_)
        return;
    controls_.keepAlive();
    player()->seek(double(std::max<qint64>(0, ms)) / 1000.0);
}

void VideoPlayerScreenController::volumeUp() {
    if (isClosing_ || isSwitching_)
        return;
    setVolume(volume_ + 0.05);
}

void VideoPlayerScreenController::volumeDown() {
    if (isClosing_ || isSwitching_)
        return;
    setVolume(volume_ - 0.05);
}

void VideoPlayerScreenController::setVolume(double volume) {
    // Rounded to whole percent so that twenty steps of 0.05 land exactly on 0 and 1.
    const double clamped = std::round(std::clamp(volume, 0.0, 1.0) * 100.0) / 100.0;
    HapticFeedback::lightImpact();
    if (player())
        player()->setVolume(clamped * 100.0);
    if (clamped == volume_)
        return;
    volume_ = clamped;
    Q_EMIT volumeChanged();
}

void VideoPlayerScreenController::toggleMute() {
    if (volume_ > 0) {
        volumeBeforeMute_ = volume_;
        setVolume(0);
    } else {
        setVolume(volumeBeforeMute_);
    }
}

bool VideoPlayerScreenController::handleKey(int key, int modifiers) {
    switch (RemoteKeys::playerActionFor(key, Qt::KeyboardModifiers(modifiers))) {
    case RemoteKeys::TogglePlay:
        togglePlayPause();
        return true;
    case RemoteKeys::SeekBack:
        seekBy(-kSeekStepSeconds);
        return true;
    case RemoteKeys::SeekForward:
        seekBy(kSeekStepSeconds);
        return true;
    case RemoteKeys::VolumeUp:
        volumeUp();
        return true;
    case RemoteKeys::VolumeDown:
        volumeDown();
        return true;
    case RemoteKeys::ToggleMute:
        toggleMute();
        return true;
    case RemoteKeys::ToggleFullScreen:
        windowMode_.toggleFullScreen();
        return true;
    case RemoteKeys::Leave:
        back();
        return true;
    case RemoteKeys::NoPlayerAction:
        break;
    }
    return false;
}

void VideoPlayerScreenController::cycleAspectRatio() {
    const qsizetype index = kAspectRatios.indexOf(aspectRatio_);
    aspectRatio_ = kAspectRatios.at((index + 1) % kAspectRatios.size());
    if (player())
        player()->setAspectOverride(aspectRatio_);
    notify();
}

void VideoPlayerScreenController::openSettings() {
    if (isTv_) {
        // The television overlay shows its own dialog; the controls stay while it is open.
        tvSettingsOpen_ = true;
    } else {
        settingsPage_ = QStringLiteral("main");
        drawerOpen_ = true;
    }
    updateControlsHold();
    notify();
}

void VideoPlayerScreenController::closeSettings() {
    if (!isTv_) {
        drawerClosed();
        return;
    }
    tvSettingsOpen_ = false;
    updateControlsHold();
    controls_.keepAlive();
    notify();
}

void VideoPlayerScreenController::drawerClosed() {
    if (!drawerOpen_ && settingsPage_ == QLatin1String("main"))
        return;
    drawerOpen_ = false;
    settingsPage_ = QStringLiteral("main");
    updateControlsHold();
    controls_.keepAlive();
    notify();
}

void VideoPlayerScreenController::setSettingsPage(const QString& page) {
    if (page == settingsPage_)
        return;
    settingsPage_ = page;
    notify();
}

void VideoPlayerScreenController::selectServer(int index) {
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
QString videoTrackLabel(const MediaTrack& track) {
    if (!track.title.isEmpty())
        return track.title;
    return track.height > 0 ? QStringLiteral("%1p").arg(track.height) : QStringLiteral("Auto");
}
} // namespace

void VideoPlayerScreenController::selectQuality(const QString& label) {
    HapticFeedback::lightImpact();
    const QList<MediaTrack> videos = player() ? player()->videoTracks() : QList<MediaTrack>();
    if (!videos.isEmpty()) {
        const auto match = std::find_if(videos.cbegin(), videos.cend(), [&](const MediaTrack& t) {
            return videoTrackLabel(t) == label;
        });
        player()->setVideoTrack(match != videos.cend() ? match->id : videos.first().id);
        return;
    }
    if (sources_.isEmpty())
        return;
    const auto match = std::find_if(sources_.cbegin(), sources_.cend(),
                                    [&](const ScraperSource& s) { return sourceText(s) == label; });
    Q_EMIT changeSourceRequested(match != sources_.cend() ? *match
                                 : currentSource_         ? *currentSource_
                                                          : sources_.first());
}

void VideoPlayerScreenController::selectAudioTrack(int id) {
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
    selectedSubtitle_ = std::max(0, id);
    player()->setSubtitleTrack(selectedSubtitle_);
    Q_EMIT choicesChanged();
}

void VideoPlayerScreenController::setPlaybackSpeed(double speed) {
    if (speed <= 0)
        return;
    HapticFeedback::lightImpact();
    speed_ = speed;
    if (player())
        player()->setSpeed(speed);
    controls_.keepAlive();
    notify();
}

void VideoPlayerScreenController::hapticTap() {
    HapticFeedback::lightImpact();
}

void VideoPlayerScreenController::stopAllTimers() {
    session_.close();
    countdown_.stop();
    seekBadgeTimer_.stop();
    loadWatchdog_.stop();
    backTimer_.stop();
}

void VideoPlayerScreenController::back() {
    if (drawerOpen_) {
        drawerClosed();
        return;
    }
    if (isClosing_)
        return;
    HapticFeedback::lightImpact();
    isClosing_ = true;
    controls_.hide();
    updateControlsHold();
    stopAllTimers();
    if (player())
        player()->pause();
    notify();
    QTimer::singleShot(intervals_.backFirstMs, this, [this] {
        windowMode_.restoreOrientation();
        QTimer::singleShot(intervals_.backSecondMs, this, [this] { Q_EMIT leaveRequested(); });
    });
}

// ---- Choices ------------------------------------------------------------------------------------

QVariantList VideoPlayerScreenController::servers() const {
    QVariantList list;
    for (qsizetype i = 0; i < servers_.size(); ++i) {
        const ScraperServer& s = servers_.at(i);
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
    if (const QString title = currentVideoTrackTitle(); !title.isEmpty())
        return title;
    return currentSource_ ? sourceText(*currentSource_) : QString();
}

QVariantList VideoPlayerScreenController::audioTracks() const {
    QVariantList list;
    if (!player())
        return list;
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
    return QStringLiteral("Off");
}

} // namespace tavelo
