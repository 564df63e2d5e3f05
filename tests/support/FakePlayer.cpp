/*
 * Stands in for a real player in tests: nothing is played. A control call is first logged with its
 * arguments, and most then set the resulting state at once through the base class's update
 * functions. Opening leaves the player buffering until the test reports the outcome with
 * simulateLoaded or simulateError, which are not logged themselves. Tests read the log back by
 * name, count or last arguments.
 */
#include "support/FakePlayer.h"

#include <algorithm>

namespace tavelo::test {

FakePlayer::FakePlayer(QObject* parent)
    : Player(parent) {
    updateReady(true);
}

void FakePlayer::record(const QString& name, QVariantList args) {
    calls_.append({name, std::move(args)});
}

// Resets what an earlier file left behind, but keeps volume, speed and track choices. The start
// position is only logged: opening at 90 seconds still sets position 0, so a test reads the 90
// from the arguments.
void FakePlayer::open(const QUrl& url, const QVariantMap& headers, double startSeconds) {
    record(QStringLiteral("open"), {url, headers, startSeconds});
    updateSource(url);
    updateLoaded(false);
    updateEof(false);
    updatePaused(false);
    updatePosition(0);
    updateDuration(0);
    updateBuffering(true);
}

void FakePlayer::play() {
    record(QStringLiteral("play"));
    updatePaused(false);
}

void FakePlayer::pause() {
    record(QStringLiteral("pause"));
    updatePaused(true);
}

void FakePlayer::seek(double seconds) {
    record(QStringLiteral("seek"), {seconds});
    updatePosition(seconds);
}

// The log keeps the value as asked and the state gets the limited one: 150 is logged as 150 and
// becomes 100.
void FakePlayer::setVolume(double percent) {
    record(QStringLiteral("setVolume"), {percent});
    updateVolume(std::clamp(percent, 0.0, 100.0));
}

void FakePlayer::setMuted(bool muted) {
    record(QStringLiteral("setMuted"), {muted});
    updateMuted(muted);
}

void FakePlayer::setSpeed(double speed) {
    record(QStringLiteral("setSpeed"), {speed});
    updateSpeed(speed);
}

void FakePlayer::setAudioTrack(int id) {
    record(QStringLiteral("setAudioTrack"), {id});
    updateAudioTrack(id);
}

void FakePlayer::setSubtitleTrack(int id) {
    record(QStringLiteral("setSubtitleTrack"), {id});
    updateSubtitleTrack(id);
}

void FakePlayer::setVideoTrack(int id) {
    record(QStringLiteral("setVideoTrack"), {id});
    updateVideoTrack(id);
}

// Only logged: no track appears until the test supplies a list through simulateTrackList.
void FakePlayer::addExternalSubtitle(const QUrl& url, const QString& title, const QString& lang) {
    record(QStringLiteral("addExternalSubtitle"), {url, title, lang});
}

void FakePlayer::setAspectOverride(const QString& ratio) {
    record(QStringLiteral("setAspectOverride"), {ratio});
    updateAspectOverride(ratio);
}

void FakePlayer::stop() {
    record(QStringLiteral("stop"));
    updateSource({});
    updateLoaded(false);
    updateBuffering(false);
    updateEof(false);
    updatePosition(0);
    updateDuration(0);
}

QStringList FakePlayer::callNames() const {
    QStringList names;
    for (const Call& call : calls_)
        names << call.name;
    return names;
}

int FakePlayer::callCount(const QString& name) const {
    return int(std::count_if(calls_.cbegin(), calls_.cend(),
                             [&](const Call& call) { return call.name == name; }));
}

// Searches from the newest call back. An empty list means either no such call or one without
// arguments, such as play; callCount tells them apart.
QVariantList FakePlayer::lastArguments(const QString& name) const {
    for (auto it = calls_.crbegin(); it != calls_.crend(); ++it) {
        if (it->name == name)
            return it->args;
    }
    return {};
}

// State changes before the signal, so a slot on fileLoaded already sees a loaded player.
void FakePlayer::simulateLoaded() {
    updateLoaded(true);
    updateBuffering(false);
    Q_EMIT fileLoaded();
}

void FakePlayer::simulateError(const QString& message) {
    updateBuffering(false);
    Q_EMIT errorOccurred(message);
}

// An entry that is not a map is read as an empty map rather than skipped, so there is one track
// per entry.
void FakePlayer::simulateTrackList(const QVariantList& entries) {
    QList<MediaTrack> tracks;
    for (const QVariant& entry : entries)
        tracks << MediaTrack::fromMpvEntry(entry.toMap());
    updateTracks(tracks);
}

} // namespace tavelo::test
