/*
 * Runs the part of a player screen that does not depend on how its streams are obtained. Inputs
 * arrive through setters; start() reads the arguments once, creates the player through the session
 * and hands over to the road's hooks. From then on the session's signals update the controls'
 * hold, feed the countdown and reach QML as change signals, while user actions go to the player.
 * The closing, switching and drawer flags decide which actions are accepted and whether the
 * controls stay up. back() sets the closing flag, which is not cleared here, and shutDown() cuts
 * the connections before members are destroyed.
 */
#include "video/PlayerScreenController.h"

#include "focus/RemoteKeys.h"
#include "form_factor/FormFactor.h"
#include "platform/HapticFeedback.h"
#include "router/RouteArguments.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace tavelo {

namespace {

// The empty first entry means no override: createPlayer() sends nothing for it, and cycling past
// "1:1" returns to it.
const QStringList kAspectRatios{QString(), QStringLiteral("16:9"), QStringLiteral("4:3"),
                                QStringLiteral("7:3"), QStringLiteral("1:1")};

} // namespace

PlayerScreenController::PlayerScreenController(QObject* parent)
    : QObject(parent) {
    seekBadgeTimer_.setSingleShot(true);
    // Connected once, to the session and not to a player, so these connections stay valid when
    // createPlayer() runs again.
    listenToSession();
    connect(&controls_, &ControlsVisibility::visibleChanged, this, &PlayerScreenController::notify);
    connect(&countdown_, &NextEpisodeCountdown::changed, this, &PlayerScreenController::notify);
    connect(&countdown_, &NextEpisodeCountdown::due, this,
            &PlayerScreenController::playNextEpisode);
    connect(&seekBadgeTimer_, &QTimer::timeout, this, [this] {
        seekBackBadge_ = false;
        seekForwardBadge_ = false;
        notify();
    });
    // Gives the timers usable lengths before start(), which applies them again once the form
    // factor is known.
    setCommonIntervals(Intervals{});
}

PlayerScreenController::~PlayerScreenController() {
    shutDown();
}

void PlayerScreenController::shutDown() {
    // The road's destructor calls this first and the base destructor calls it again; the second
    // call must do nothing.
    if (std::exchange(shutDown_, true))
        return;
    // Virtual: called from the road's destructor it still reaches that road's override, but from
    // the base destructor only this class's version runs.
    stopAllTimers();
    windowMode_.leave();
    // What the road added is already gone when the base's members go.
    for (QObject* sender :
         {static_cast<QObject*>(&session_), static_cast<QObject*>(player()),
          static_cast<QObject*>(&countdown_), static_cast<QObject*>(&controls_)}) {
        // Removes the lambda connections too, because they were made with this object as their
        // context.
        if (sender)
            sender->disconnect(this);
    }
}

void PlayerScreenController::setCommonIntervals(const Intervals& intervals) {
    intervals_ = intervals;
    // The choice depends on isTv_, so this has to run again whenever that flag changes.
    controls_.setHideAfterMs(isTv_ ? intervals.controlsHideMs : intervals.pointerControlsHideMs);
    countdown_.setTickMs(intervals.countdownTickMs);
    seekBadgeTimer_.setInterval(intervals.seekBadgeMs);
}

void PlayerScreenController::setArgs(const QVariantMap& args) {
    // start() copies the arguments into fields once, so a later change would have no effect and is
    // refused.
    if (started_ || args == args_)
        return;
    args_ = args;
    Q_EMIT argsChanged();
}

void PlayerScreenController::setBloc(QObject* bloc) {
    if (bloc_ != bloc) {
        bloc_ = bloc;
        // Also runs before start(), which calls it again at its end, so a bloc set early is linked
        // once the player exists.
        linkBloc();
        Q_EMIT blocChanged();
    }
}

void PlayerScreenController::setRoute(RoutePage* route) {
    if (route_ == route)
        return;
    route_ = route;
    // The app wires its parts to the screen (history, advertising gate, server names) before it
    // starts.
    if (route && !started_)
        route->attach(this);
    Q_EMIT routeChanged();
}

void PlayerScreenController::setPlayerFactory(PlayerFactory* factory) {
    // Fixed once started, since the session's player has been created by then.
    if (started_ || playerFactory_ == factory)
        return;
    playerFactory_ = factory;
    session_.setFactory(factory);
    Q_EMIT playerFactoryChanged();
}

// The order matters: arguments before the player, the form factor before the timer lengths, the
// player before the first stream, and the bloc last, when everything it may act on exists.
void PlayerScreenController::start() {
    if (started_)
        return;
    started_ = true;
    mediaId_ =
        int(RouteArguments::integerValue(args_.value(QStringLiteral("mediaId"))).value_or(0));
    const QString type = args_.value(QStringLiteral("mediaType")).toString();
    // A missing type counts as a movie, which also rules out a next episode and the countdown.
    mediaType_ = type.isEmpty() ? QStringLiteral("movie") : type;
    title_ = args_.value(QStringLiteral("title")).toString();
    const QVariant subtitle = args_.value(QStringLiteral("subtitle"));
    // Keeps "no subtitle given" apart from an empty one, although subtitle() returns an empty
    // string for both.
    subtitle_ = RouteArguments::isNullish(subtitle) ? std::nullopt
                                                    : std::optional<QString>(subtitle.toString());
    season_ = RouteArguments::optionalInt(args_.value(QStringLiteral("seasonNumber")));
    episode_ = RouteArguments::optionalInt(args_.value(QStringLiteral("episodeNumber")));
    readRoadArgs();

    isTv_ = FormFactor::instance()->isTv();
    windowMode_.enter(isTv_);
    // Same lengths as before, but isTv_ is now known: by default the controls hide after 4000 ms
    // on a television and 3000 ms elsewhere.
    setCommonIntervals(intervals_);
    // The cast gives null under a plain QCoreApplication, and application state is then not
    // followed.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { onApplicationState(state); });
    }
    createPlayer();
    startFirstStream();
    updateControlsHold();
    controls_.poke();
    // One signal covers all the fields set above, which were assigned silently.
    notify();
    linkBloc();
}

// ---- The player ------------------------------------------------------------------------------

void PlayerScreenController::createPlayer() {
    session_.createPlayer();
    // These settings live in the screen, so a replacement player takes them over. Volume is 0 to 1
    // here and a percentage for the player: the initial 0.5 is sent as 50.
    Player* player = session_.player();
    // No system volume can be read on the desktop: the player starts at the volume shown.
    player->setVolume(volume_ * 100.0);
    if (speed_ != 1.0)
        player->setSpeed(speed_);
    if (!aspectRatio_.isEmpty())
        player->setAspectOverride(aspectRatio_);
    // Tracks and subtitle text are the screen's business; the session follows the rest.
    for (const auto signal :
         {&Player::tracksChanged, &Player::audioTrackChanged, &Player::subtitleTrackChanged})
        connect(player, signal, this, &PlayerScreenController::onTracksChanged);
    connect(player, &Player::subtitleTextChanged, this, &PlayerScreenController::onSubtitleText);
    // Comes last, so the road's hook finds the player already set up and connected.
    onPlayerCreated(player);
}

void PlayerScreenController::listenToSession() {
    PlaybackSession* s = &session_;
    connect(s, &PlaybackSession::playerChanged, this, &PlayerScreenController::playerChanged);
    connect(s, &PlaybackSession::playingChanged, this, &PlayerScreenController::onPlayingChanged);
    connect(s, &PlaybackSession::bufferingChanged, this,
            &PlayerScreenController::onBufferingChanged);
    connect(s, &PlaybackSession::positionChanged, this, &PlayerScreenController::positionChanged);
    // Position, length and buffered amount share one change signal, as their properties declare.
    connect(s, &PlaybackSession::bufferedChanged, this, &PlayerScreenController::positionChanged);
    connect(s, &PlaybackSession::durationChanged, this, [this] {
        Q_EMIT positionChanged();
        notify(); // the next-episode control depends on it
    });
    connect(s, &PlaybackSession::positionUpdated, this, [this](qint64 positionMs) {
        // Without a known length there is no end to count down to.
        if (!followsPosition() || session_.durationMs() <= 0)
            return;
        // The target check is passed as a function, so it reads the episode counts when it is
        // called, not when the position arrives.
        if (mediaType_ == QLatin1String("tv") && season_ && episode_)
            countdown_.follow(positionMs, session_.durationMs(),
                              [this] { return nextEpisodeTarget().has_value(); });
    });
    // The session ticks only once the stream plays from where it was opened, so nothing reaches
    // the history before the resume position has been reached.
    connect(s, &PlaybackSession::progressTick, this, [this](qint64 positionMs, double progress) {
        if (!reportsProgress())
            return;
        // Season and episode go out as optionals, so a listener can tell a missing number from 0.
        Q_EMIT progressTick(ProgressTick{mediaId_, season_, episode_, positionMs, progress});
    });
}

void PlayerScreenController::onPlayingChanged() {
    // back() sets the flag before it pauses the player, so a playing change caused by that pause
    // is ignored.
    if (isClosing_)
        return;
    // The road's hook goes first, so flags it changes are counted in the hold computed next.
    if (session_.isPlaying())
        onStreamPlays();
    updateControlsHold();
    notify();
}

void PlayerScreenController::onBufferingChanged() {
    if (!isClosing_)
        notify();
}

void PlayerScreenController::onTracksChanged() {
    if (isClosing_)
        return;
    Q_EMIT choicesChanged();
}

void PlayerScreenController::onSubtitleText() {
    if (isClosing_ || !player())
        return;
    QStringList lines;
    // Drops blank lines but leaves the others untrimmed: "Hello", " ", "world" becomes two lines.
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

std::optional<PlayerLabels::Episode> PlayerScreenController::nextEpisodeTarget() const {
    // Both numbers must be present, because they are dereferenced below.
    if (mediaType_ != QLatin1String("tv") || !season_ || !episode_)
        return std::nullopt;
    return PlayerLabels::nextEpisode(seasonEpisodeCounts_, *season_, *episode_);
}

// ---- Actions ----------------------------------------------------------------------------------

void PlayerScreenController::updateControlsHold() {
    // Nothing recomputes this by itself: code that changes one of these inputs has to call it
    // afterwards.
    controls_.setHeld(!session_.isPlaying() || isSwitching_ || drawerOpen_ || holdsControls() ||
                      isClosing_);
}

void PlayerScreenController::toggleControls() {
    if (isClosing_ || isSwitching_)
        return;
    controls_.toggle();
}

void PlayerScreenController::keepControlsAlive() {
    controls_.keepAlive();
}

void PlayerScreenController::togglePlayPause() {
    if (!player() || isClosing_)
        return;
    if (player()->isPlaying())
        player()->pause();
    else
        player()->play();
    controls_.keepAlive();
}

void PlayerScreenController::seekBy(int seconds) {
    if (isClosing_ || isSwitching_ || !player())
        return;
    HapticFeedback::lightImpact();
    // Widened to 64 bits before multiplying, so large steps cannot overflow an int. At 4000 ms, a
    // step of -10 gives -6000 and is raised to 0.
    qint64 target = std::max<qint64>(0, session_.positionMs() + qint64(seconds) * 1000);
    // The upper limit applies only when the length is known: at 55000 of 60000 ms, a step of 10
    // stops at 60000.
    if (session_.durationMs() > 0)
        target = std::min(target, session_.durationMs());
    player()->seek(double(target) / 1000.0);
    showSeekBadge(seconds >= 0);
}

void PlayerScreenController::showSeekBadge(bool forward) {
    // Only one badge shows at a time, and restarting the timer counts its full time from the
    // latest seek.
    seekBackBadge_ = !forward;
    seekForwardBadge_ = forward;
    seekBadgeTimer_.start();
    notify();
}

void PlayerScreenController::seekTo(qint64 ms) {
    if (!player() || isClosing_)
        return;
    controls_.keepAlive();
    // The player takes seconds: 90500 ms is sent as 90.5.
    player()->seek(double(std::max<qint64>(0, ms)) / 1000.0);
}

void PlayerScreenController::volumeUp() {
    if (isClosing_ || isSwitching_)
        return;
    setVolume(volume_ + 0.05);
}

void PlayerScreenController::volumeDown() {
    if (isClosing_ || isSwitching_)
        return;
    setVolume(volume_ - 0.05);
}

void PlayerScreenController::setVolume(double volume) {
    // Rounded to whole percent so that twenty steps of 0.05 land exactly on 0 and 1.
    const double clamped = std::round(std::clamp(volume, 0.0, 1.0) * 100.0) / 100.0;
    // The tap and the player's volume are repeated even when the value stays the same; only the
    // change signal is skipped.
    HapticFeedback::lightImpact();
    if (player())
        player()->setVolume(clamped * 100.0);
    // Exact comparison works because both values are whole percents divided the same way. At 1.0,
    // another step up is clamped to 1.0 and emits nothing.
    if (clamped == volume_)
        return;
    volume_ = clamped;
    Q_EMIT volumeChanged();
}

void PlayerScreenController::toggleMute() {
    if (volume_ > 0) {
        // Stored only while above 0, so unmuting never restores silence. If the volume was stepped
        // down to 0 instead, the value from the last mute returns, or the initial 0.5.
        volumeBeforeMute_ = volume_;
        setVolume(0);
    } else {
        setVolume(volumeBeforeMute_);
    }
}

bool PlayerScreenController::handleKey(int key, int modifiers) {
    // True means the key maps to a player action, even if that action then declines, as seekBy()
    // does during a switch.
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

void PlayerScreenController::cycleAspectRatio() {
    // A ratio outside the list gives -1 and so moves to entry 0; the last one, index 4, wraps as 5
    // % 5 = 0.
    const qsizetype index = kAspectRatios.indexOf(aspectRatio_);
    aspectRatio_ = kAspectRatios.at((index + 1) % kAspectRatios.size());
    if (player())
        player()->setAspectOverride(aspectRatio_);
    notify();
}

void PlayerScreenController::openSettings() {
    if (isTv_) {
        openTvSettings();
        return;
    }
    settingsPage_ = QStringLiteral("main");
    drawerOpen_ = true;
    updateControlsHold();
    notify();
}

void PlayerScreenController::closeSettings() {
    if (isTv_) {
        closeTvSettings();
        return;
    }
    drawerClosed();
}

void PlayerScreenController::drawerClosed() {
    // One closing can arrive here twice, for instance from closeSettings() and from the drawer
    // itself; the second finds nothing left to reset.
    if (!drawerOpen_ && settingsPage_ == QLatin1String("main"))
        return;
    drawerOpen_ = false;
    settingsPage_ = QStringLiteral("main");
    // The hold is recomputed with the drawer shut before the controls' activity is renewed.
    updateControlsHold();
    controls_.keepAlive();
    notify();
}

void PlayerScreenController::setSettingsPage(const QString& page) {
    if (page == settingsPage_)
        return;
    settingsPage_ = page;
    notify();
}

void PlayerScreenController::setPlaybackSpeed(double speed) {
    // Zero and negative speeds are ignored, so speed_ stays positive for the next createPlayer().
    if (speed <= 0)
        return;
    HapticFeedback::lightImpact();
    speed_ = speed;
    if (player())
        player()->setSpeed(speed);
    controls_.keepAlive();
    notify();
}

void PlayerScreenController::hapticTap() {
    HapticFeedback::lightImpact();
}

// Runs in back() and again in shutDown(), so this and each override must tolerate a second call.
void PlayerScreenController::stopAllTimers() {
    session_.close();
    countdown_.stop();
    seekBadgeTimer_.stop();
}

void PlayerScreenController::back() {
    // With the drawer open, back only closes it; leaving takes another call.
    if (drawerOpen_) {
        drawerClosed();
        return;
    }
    if (isClosing_)
        return;
    HapticFeedback::lightImpact();
    // Set before anything below, so handlers triggered by closing return early and a second back()
    // cannot start the sequence again.
    isClosing_ = true;
    // Hides the controls before the hold is recomputed, which the closing flag now forces on.
    controls_.hide();
    updateControlsHold();
    stopAllTimers();
    if (player())
        player()->pause();
    notify();
    // With the default lengths the orientation is restored after 300 ms and the page is asked to
    // leave 50 ms later. Both timers have this object as context, so destroying the screen cancels
    // them.
    QTimer::singleShot(intervals_.backFirstMs, this, [this] {
        windowMode_.restoreOrientation();
        QTimer::singleShot(intervals_.backSecondMs, this, [this] { Q_EMIT leaveRequested(); });
    });
}

} // namespace tavelo
