/*
 * Carries out the viewer's choice of how to play a title. The three public choose methods start
 * one coroutine, which checks that the route can open, reports the start, waits for the
 * advertisement, then asks the selector to close and navigates. Effects outside the object go
 * through the functions in services_, while static helpers work out the route, payload and history
 * entry from their arguments. busy_ admits one run at a time, and after the wait the run lives on
 * copies, since the selector may be gone.
 */
#include "streaming_server/presentation/ServerSelection.h"

#include "foundation/Logging.h"

namespace {
Q_LOGGING_CATEGORY(lcServerSelectorHelper, "tavelo.playback.ServerSelectorHelper")
} // namespace

namespace tavelo {

namespace {
// The calling item still belongs to a window (its page was not closed meanwhile).
bool mounted(const QPointer<QQuickItem>& item) {
    return item && item->window();
}

// An absent number becomes an invalid QVariant, so its key stays in the payload without a value
// and is not mistaken for 0.
QVariant optionalInt(std::optional<int> value) {
    return value ? QVariant(*value) : QVariant();
}
} // namespace

ServerSelection::ServerSelection(Request request, QPointer<QQuickItem> caller,
                                 ServerSelectorServices services, QObject* parent)
    : QObject(parent)
    , request_(std::move(request))
    , caller_(std::move(caller))
    , services_(std::move(services)) {}

bool ServerSelection::available(Action action) const {
    // Without a canOpen function, each route counts as available.
    return !services_.canOpen || services_.canOpen(routeFor(action));
}

void ServerSelection::chooseNative() {
    // A QCoro task starts at once and runs on after its handle is destroyed, so letting `task` go
    // out of scope does not cancel the playback; only the returned bool is lost.
    [[maybe_unused]] auto task = choose(Action::Native);
}

void ServerSelection::chooseServer2() {
    [[maybe_unused]] auto task = choose(Action::Server2);
}

void ServerSelection::chooseWebPlayer(const StreamingServer& server) {
    [[maybe_unused]] auto task = choose(Action::WebPlayer, server);
}

QString ServerSelection::analyticsServerId(Action action, const StreamingServer& server) {
    switch (action) {
    case Action::Native:
        return QStringLiteral("native");
    case Action::Server2:
        return QStringLiteral("server_2");
    case Action::WebPlayer:
        break;
    }
    // Only a web player reaches this line; for the other two actions the server argument plays no
    // part.
    return server.name();
}

QString ServerSelection::routeFor(Action action) {
    switch (action) {
    case Action::Native:
        return QStringLiteral("/moviebox-player");
    case Action::Server2:
        return QStringLiteral("/player");
    case Action::WebPlayer:
        break;
    }
    return QStringLiteral("/embed-player");
}

bool ServerSelection::recordsHistory(Action action, bool isTv) {
    // The native player is recorded on every device, the second server only off the television,
    // where playerPayload() also resumes at a position, and a web player not at all.
    return action == Action::Native || (action == Action::Server2 && !isTv);
}

QVariantMap ServerSelection::playerPayload(Action action, const Request& request) {
    const MediaListModel& media = request.media;
    const QString title = media.title().value_or(QString());
    QVariantMap payload{{QStringLiteral("mediaId"), media.id()},
                        {QStringLiteral("mediaType"), media.mediaType()},
                        {QStringLiteral("seasonNumber"), optionalInt(request.seasonNumber)},
                        {QStringLiteral("episodeNumber"), optionalInt(request.episodeNumber)}};
    if (action == Action::Server2 && request.isTv) {
        // The television's second server shows the year under the title and starts over.
        const QString releaseDate = media.releaseDate().value_or(QString());
        payload.insert(QStringLiteral("title"), title);
        // The part before the first hyphen is kept: "2019-07-04" gives "2019", and a text without
        // a hyphen stays whole.
        payload.insert(QStringLiteral("subtitle"), releaseDate.isEmpty()
                                                       ? QVariant()
                                                       : QVariant(releaseDate.section('-', 0, 0)));
        payload.insert(QStringLiteral("startPositionMs"), QVariant::fromValue(qint64(0)));
        return payload;
    }
    // Season 2 and episode 5 give "Season 2 • Episode 5", episode 5 alone gives "Episode 5", and a
    // season without an episode leaves the subtitle without a value.
    QVariant subtitle;
    if (request.episodeNumber) {
        subtitle = request.seasonNumber ? QStringLiteral("Season %1 • Episode %2")
                                              .arg(*request.seasonNumber)
                                              .arg(*request.episodeNumber)
                                        : QStringLiteral("Episode %1").arg(*request.episodeNumber);
    }
    payload.insert(QStringLiteral("title"), title.isEmpty() ? QStringLiteral("Playing") : title);
    payload.insert(QStringLiteral("subtitle"), subtitle);
    payload.insert(QStringLiteral("startPositionMs"), QVariant::fromValue(media.lastPositionMs()));
    return payload;
}

ServerSelection::Request ServerSelection::latest(const Request& request,
                                                 const ServerSelectorServices& services) {
    // Only a resume (a card that carries a position) reads the history; the stored entry counts
    // when it is for the same episode.
    if (request.media.lastPositionMs() <= 0 || !services.storedEntry)
        return request;
    // The lookup uses the id alone, so the media type and both numbers have to be compared before
    // the entry is used.
    const std::optional<MediaListModel> stored = services.storedEntry(request.media.id());
    if (!stored || stored->mediaType() != request.media.mediaType() ||
        stored->seasonNumber() != request.seasonNumber ||
        stored->episodeNumber() != request.episodeNumber)
        return request;
    Request fresh = request;
    // The whole media entry is replaced, not just the position: a card at 60000 ms with a stored
    // entry at 90000 ms resumes at 90000. The season and episode numbers stay those of the
    // request.
    fresh.media = *stored;
    return fresh;
}

MediaListModel ServerSelection::historyEntry(const Request& request, const QDateTime& now) {
    return request.media.copyWith(request.seasonNumber, request.episodeNumber, now, 0.1);
}

void ServerSelection::setBusy(bool busy) {
    if (busy_ == busy)
        return;
    busy_ = busy;
    Q_EMIT busyChanged();
}

// Both parameters are taken by value because the coroutine outlives the call; chooseWebPlayer()
// holds its server only by reference.
QCoro::Task<bool> ServerSelection::choose(Action action, std::optional<StreamingServer> server) {
    // Nothing suspends between this test and setBusy(true), so a second tap during the
    // advertisement finds busy_ set and ends here.
    if (busy_)
        co_return false;
    if (!available(action)) {
        // Nothing is reported or written to the history for a road that cannot play.
        qCWarning(lcServerSelectorHelper).noquote()
            << "No screen for" << routeFor(action) << "yet, not opening it";
        co_return false;
    }
    setBusy(true);
    // The selector may be closed and destroyed while the advertisement shows: everything the
    // action needs afterwards is copied first.
    const QPointer<ServerSelection> self(this);
    const Request request = latest(request_, services_);
    const QPointer<QQuickItem> caller = caller_;
    const ServerSelectorServices services = services_;
    const StreamingServer chosen = server.value_or(StreamingServer());

    // Refers to the local copy, so it stays valid after the selector and its request_ are
    // destroyed.
    const MediaListModel& media = request.media;
    // Sent before the advertisement, so a start is reported even when the page closes during it
    // and nothing plays.
    services.sendPlayStart(AnalyticsDetails{.mediaId = QString::number(media.id()),
                                            .mediaType = media.mediaType(),
                                            .serverId = analyticsServerId(action, chosen)});
    services.haptic();
    try {
        co_await services.showAd(caller);
    } catch (const std::exception& e) {
        // A page that failed to open must not keep the viewer from the title.
        qCWarning(lcServerSelectorHelper) << "The advertising page failed:" << e.what();
    }
    // The calling page decides whether to go on, not the selector: a destroyed selector does not
    // stop the playback, a closed page does. A selector that is still there must be released here,
    // or it would refuse each later choice.
    if (!mounted(caller)) {
        qCInfo(lcServerSelectorHelper) << "The screen went away, not playing";
        if (self)
            self->setBusy(false);
        co_return false;
    }
    if (self) {
        Q_EMIT self->closeRequested();
        self->setBusy(false);
    }

    // From here on only locals and static functions are used, so the run needs no living selector.
    // The web player's route receives a plain address, the other two a payload map.
    if (action == Action::WebPlayer)
        co_return services.navigate(routeFor(action),
                                    chosen.embedUrl(media.mediaType(), media.id(),
                                                    request.seasonNumber, request.episodeNumber));
    // Written before navigating, so the entry does not depend on what navigate() returns.
    if (recordsHistory(action, request.isTv))
        services.recordToHistory(historyEntry(request, services.now()));
    co_return services.navigate(routeFor(action), playerPayload(action, request));
}

} // namespace tavelo
