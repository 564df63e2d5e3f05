/*
 * Picks a stream for a film or episode and replaces it when playback fails. Initialising fetches
 * the servers, collects and checks their links, keeps the usable ones in validated_ and emits the
 * first as ready. Later events draw on that store: a failure is noted in failedKeys_ and moves on
 * to the next link, and choosing a server outside the store fetches its links and adds them. Those
 * events do nothing until an initialisation has set request_. Code resuming after a wait checks
 * that the object still exists before touching members.
 */
#include "player/presentation/PlayerBloc.h"

#include "foundation/Logging.h"
#include "models/SeasonEpisodeCounts.h"
#include "player/data/StreamingRepository.h"

#include <algorithm>
#include <vector>

namespace {
Q_LOGGING_CATEGORY(lcPlayerBloc, "tavelo.playback.PlayerBloc")
} // namespace

namespace tavelo {

namespace {

QString pairText(const ScraperServer& server, const ScraperSource& source) {
    return server.name + QStringLiteral(" → ") + source.label;
}

void logInfo(const QString& text) {
    qCInfo(lcPlayerBloc).noquote() << text;
}

void logWarning(const QString& text) {
    qCWarning(lcPlayerBloc).noquote() << text;
}

qsizetype countSources(const QList<ServerSourcesResult>& results) {
    qsizetype total = 0;
    for (const ServerSourcesResult& r : results)
        total += r.sources.size();
    return total;
}

// Matches by sameSource() rather than ==, so a link is found even if its label or quality differs.
// Gives -1 when nothing matches.
qsizetype indexOfSource(const QList<ScraperSource>& list, const ScraperSource& source) {
    for (qsizetype i = 0; i < list.size(); ++i)
        if (PlayerBloc::sameSource(list[i], source))
            return i;
    return -1;
}

// The cast selects the PlayerStateBase part of the state, so the assignment fills the shared
// fields and leaves those added by the derived type as they were.
template <typename State> State withCommon(PlayerStateBase common, State state) {
    static_cast<PlayerStateBase&>(state) = std::move(common);
    return state;
}

// Callers fill common with a braced list in the order servers, current server, sources, current
// source, episode counts. Values of a different type order would not compile, but the order still
// has to be kept when fields are added.
PlayerStreamError error(QString message, PlayerStateBase common = {}) {
    PlayerStreamError state = withCommon(std::move(common), PlayerStreamError{});
    state.message = std::move(message);
    return state;
}

PlayerResolvingStream resolving(QString message, PlayerStateBase common = {}) {
    PlayerResolvingStream state = withCommon(std::move(common), PlayerResolvingStream{});
    state.message = std::move(message);
    return state;
}

} // namespace

// Relies on every state type deriving from PlayerStateBase. The result refers into the given
// state, so copy it when the values are needed after another state is emitted.
const PlayerStateBase& playerCommon(const PlayerState& state) {
    return std::visit([](const auto& s) -> const PlayerStateBase& { return s; }, state);
}

PlayerBloc::PlayerBloc(StreamingRepository& repository, QObject* parent)
    : Bloc(PlayerInitial{}, parent)
    , repository_(repository) {}

PlayerBloc::~PlayerBloc() = default;

// Resolving and error states carry a text; for the others this is empty.
QString PlayerBloc::message() const {
    if (const auto* r = std::get_if<PlayerResolvingStream>(&state()))
        return r->message;
    if (const auto* e = std::get_if<PlayerStreamError>(&state()))
        return e->message;
    return {};
}

// Identifies a link on one server for failedKeys_. Server 3 with address "u" gives "3::u"; without
// an address, source id "x" gives "3::x". Because the server id is included, an address that
// failed on one server can still be tried on another.
QString PlayerBloc::sourceKey(const ScraperServer& server, const ScraperSource& source) {
    return QString::number(server.id) + QStringLiteral("::") +
           (source.orgUri.isEmpty() ? source.id : source.orgUri);
}

// When both addresses are known they decide, even if the ids differ. If either is empty, the ids
// decide.
bool PlayerBloc::sameSource(const ScraperSource& a, const ScraperSource& b) {
    if (!a.orgUri.isEmpty() && !b.orgUri.isEmpty())
        return a.orgUri == b.orgUri;
    return a.id == b.id;
}

// The event is held by value in this coroutine, so what is passed on stays valid while a handler
// runs. The last branch takes whatever the three tests did not match.
QCoro::Task<> PlayerBloc::handle(PlayerEvent event) {
    if (auto* initialize = std::get_if<PlayerInitializeRequested>(&event))
        co_await onInitialize(std::move(*initialize));
    else if (auto* server = std::get_if<PlayerChangeServerRequested>(&event))
        co_await onChangeServer(std::move(server->server));
    else if (const auto* source = std::get_if<PlayerChangeSourceRequested>(&event))
        onChangeSource(source->source);
    else
        onPlaybackFailed();
}

// Drops a state equal to the current one, so listeners are not told of a change that did not
// happen.
void PlayerBloc::emitChanged(PlayerState next) {
    if (next == state())
        return;
    emitState(std::move(next));
}

// Episode counts and media details come from members rather than arguments, so they carry over
// when only the server or source changes.
void PlayerBloc::emitReady(const QList<ScraperServer>& servers, const QList<ScraperSource>& sources,
                           const ScraperServer& server, const ScraperSource& source) {
    logInfo(QStringLiteral("Selected playable stream: ") + pairText(server, source));
    PlayerStreamReady ready;
    ready.servers = servers;
    ready.currentServer = server;
    ready.sources = sources;
    ready.currentSource = source;
    ready.seasonEpisodeCounts = seasonEpisodeCounts_;
    ready.streamUrl = source.orgUri;
    if (request_) {
        ready.title = request_->title;
        ready.subtitle = request_->subtitle;
        ready.mediaId = request_->mediaId;
        ready.seasonNumber = request_->seasonNumber;
        ready.episodeNumber = request_->episodeNumber;
    }
    emitChanged(std::move(ready));
}

// Rebuilt from validated_ on each call, so a server added by onChangeServer() appears in the next
// state emitted.
QList<ScraperServer> PlayerBloc::validatedServers() const {
    QList<ScraperServer> servers;
    for (const ServerSourcesResult& r : validated_)
        servers << r.server;
    return servers;
}

bool PlayerBloc::hasFailed(const ScraperServer& server, const ScraperSource& source) const {
    return failedKeys_.contains(sourceKey(server, source));
}

// Goes from servers to links to checked links to a first choice, emitting a resolving state before
// each stage. Results of a wait stay in locals until current() has been tested, so an overtaken
// run ends without changing members or state.
QCoro::Task<> PlayerBloc::onInitialize(PlayerInitializeRequested request) {
    // Taken before the first wait. current() tests it ahead of operation_, because that member
    // cannot be read once the object is gone.
    auto guard = alive();
    // A run that took 1 finds 2 in operation_ after a newer one starts, and stops.
    const quint64 operation = ++operation_;
    validated_.clear();
    failedKeys_.clear();
    seasonEpisodeCounts_.clear();
    // Kept for the later events, which take the media id, type and episode numbers from here.
    request_ = request;
    // A newer initialisation, or the end of the controller, silences this run at its next look.
    const auto current = [&] { return guard && operation == operation_; };

    // A local file skips the server search. validated_ stays empty, so a playback failure finds no
    // next link and ends in the error state.
    if (request.isOffline.value_or(false)) {
        const QString url = request.streamUrl.value_or(QString());
        PlayerStreamReady ready;
        ScraperServer offline;
        offline.id = 1;
        offline.name = QStringLiteral("Offline");
        ready.currentServer = offline;
        ScraperSource file;
        file.orgUri = url;
        ready.currentSource = file;
        ready.streamUrl = url;
        ready.title = request.title;
        ready.subtitle = request.subtitle;
        ready.mediaId = request.mediaId;
        ready.seasonNumber = request.seasonNumber;
        ready.episodeNumber = request.episodeNumber;
        emitChanged(std::move(ready));
        co_return;
    }

    try {
        emitChanged(resolving(QStringLiteral("Fetching streaming servers...")));
        const bool tv = request.mediaType == QLatin1String("tv");
        // Tasks start at once: the two requests overlap.
        auto serversTask = repository_.getServers();
        // Optional because only a series has episode counts; for other media the map stays empty.
        std::optional<QCoro::Task<QMap<int, int>>> countsTask;
        if (tv)
            countsTask.emplace(repository_.getSeasonEpisodeCounts(request.mediaId));
        const QList<ScraperServer> servers = co_await std::move(serversTask);
        QMap<int, int> counts;
        if (countsTask)
            counts = co_await std::move(*countsTask);
        // One test covers both waits, since only locals are written between them.
        if (!current())
            co_return;
        seasonEpisodeCounts_ = counts;
        logInfo(QStringLiteral("Season episode counts: ") + SeasonEpisodeCounts::text(counts));

        if (servers.isEmpty()) {
            emitChanged(error(QStringLiteral("No active streaming servers found."),
                              {{}, std::nullopt, {}, std::nullopt, counts}));
            co_return;
        }
        QList<ScraperServer> kept;
        // For media type "movie", a server that lists only "tv" is left out.
        for (const ScraperServer& s : servers)
            if (s.types.contains(request.mediaType))
                kept << s;
        // If no server lists the type, all of them are asked instead of giving up.
        if (kept.isEmpty())
            kept = servers;
        logInfo(QStringLiteral("Using %1 servers for %2").arg(kept.size()).arg(request.mediaType));
        emitChanged(resolving(QStringLiteral("Finding streams from %1 servers...").arg(kept.size()),
                              {kept, std::nullopt, {}, std::nullopt, counts}));

        QList<ServerSourcesResult> results = co_await repository_.getSourcesFromServers(
            request.mediaId, request.mediaType, request.seasonNumber, request.episodeNumber, kept);
        if (!current())
            co_return;
        // Servers that found nothing are already left out, so an empty list means that none had a
        // link.
        if (results.isEmpty()) {
            emitChanged(error(QStringLiteral("No stream sources found."),
                              {kept, std::nullopt, {}, std::nullopt, counts}));
            co_return;
        }
        logInfo(
            QStringLiteral("%1/%2 servers returned sources").arg(results.size()).arg(kept.size()));
        // Collected now because results is moved into validateAllSources() below.
        QList<ScraperServer> answering;
        for (const ServerSourcesResult& r : results)
            answering << r.server;
        emitChanged(
            resolving(QStringLiteral("Checking %1 stream links...").arg(countSources(results)),
                      {answering, std::nullopt, {}, std::nullopt, counts}));

        QList<ServerSourcesResult> validated = co_await validateAllSources(std::move(results));
        if (!current())
            co_return;
        // Stored only after the test above, so an overtaken run cannot overwrite the links of a
        // newer one.
        validated_ = std::move(validated);
        if (validated_.isEmpty()) {
            // validated_ is empty here, so the error carries the servers that were asked. Choosing
            // one of them makes onChangeServer() fetch its links again.
            emitChanged(error(QStringLiteral("No playable streams found."),
                              {kept, std::nullopt, {}, std::nullopt, counts}));
            co_return;
        }
        logInfo(QStringLiteral("Preflight complete: %1 playable sources across %2 servers")
                    .arg(countSources(validated_))
                    .arg(validated_.size()));
        // A new run starts with no recorded failures, so it takes the first link of the first
        // server without skipping.
        const std::optional<PlayableSource> first = findFirstPlayableSource(false);
        if (!first) {
            emitChanged(error(QStringLiteral("No playable streams found."),
                              {validatedServers(), std::nullopt, {}, std::nullopt, counts}));
            co_return;
        }
        emitReady(validatedServers(), first->result.sources, first->server, first->source);
    } catch (const std::exception& e) {
        // The exception may arrive after a wait, so the same test is needed before emitting from
        // here.
        if (!current())
            co_return;
        emitChanged(
            error(QStringLiteral("Failed to initialize player: ") + QString::fromUtf8(e.what())));
    }
}

// Keeps the given server order and leaves out servers without a usable link, so each entry
// returned has at least one source. onInitialize() relies on this when it treats an empty result
// as nothing playable.
QCoro::Task<QList<ServerSourcesResult>>
PlayerBloc::validateAllSources(QList<ServerSourcesResult> results) {
    // Every server's check starts before the first is awaited.
    std::vector<QCoro::Task<QList<ScraperSource>>> checks;
    checks.reserve(size_t(results.size()));
    for (const ServerSourcesResult& r : results)
        checks.push_back(repository_.filterPlayableSources(r.sources));
    QList<ServerSourcesResult> kept;
    // checks[i] belongs to results[i], so the loop goes by index; servers left out of kept do not
    // shift the pairing.
    for (qsizetype i = 0; i < results.size(); ++i) {
        const ScraperServer& server = results[i].server;
        // The try sits inside the loop so that a check that throws costs only its own server.
        try {
            QList<ScraperSource> playable = co_await std::move(checks[size_t(i)]);
            if (playable.isEmpty()) {
                logInfo(QStringLiteral("No playable sources from ") + server.name);
                continue;
            }
            logInfo(QStringLiteral("%1: %2/%3 sources playable")
                        .arg(server.name)
                        .arg(playable.size())
                        .arg(results[i].sources.size()));
            kept.append(ServerSourcesResult{server, std::move(playable)});
        } catch (const std::exception& e) {
            logWarning(QStringLiteral("Source validation failed for %1: %2")
                           .arg(server.name, QString::fromUtf8(e.what())));
        }
    }
    co_return kept;
}

// Goes through the servers in order and through each one's links in order. With skipFailed set,
// links recorded in failedKeys_ are passed over, and no value means none is left.
std::optional<PlayerBloc::PlayableSource>
PlayerBloc::findFirstPlayableSource(bool skipFailed) const {
    for (const ServerSourcesResult& r : validated_)
        for (const ScraperSource& s : r.sources)
            if (!skipFailed || !hasFailed(r.server, s))
                return PlayableSource{r.server, s, r};
    return std::nullopt;
}

// Searches onward from the current link. With a1 and a2 on server A and b1 on server B, successive
// failures starting at a1 give a2, then b1, then no value. Without a current link, or with a
// server absent from validated_, it starts from the top and skips failed links.
std::optional<PlayerBloc::PlayableSource> PlayerBloc::findNextPlayableSource() const {
    const PlayerStateBase& common = playerCommon(state());
    if (!common.currentServer || !common.currentSource)
        return findFirstPlayableSource(true);
    qsizetype at = -1;
    for (qsizetype i = 0; i < validated_.size(); ++i) {
        if (validated_[i].server.id == common.currentServer->id) {
            at = i;
            break;
        }
    }
    if (at < 0)
        return findFirstPlayableSource(true);
    const ServerSourcesResult& here = validated_[at];
    const qsizetype index = indexOfSource(here.sources, *common.currentSource);
    // If the current link is not in this server's list there is no position to continue from, so
    // the search moves on to the next server.
    if (index >= 0) {
        for (qsizetype i = index + 1; i < here.sources.size(); ++i)
            if (!hasFailed(here.server, here.sources[i]))
                return PlayableSource{here.server, here.sources[i], here};
    }
    // Forward only: earlier servers and earlier sources of this one were tried already.
    for (qsizetype r = at + 1; r < validated_.size(); ++r)
        for (const ScraperSource& s : validated_[r].sources)
            if (!hasFailed(validated_[r].server, s))
                return PlayableSource{validated_[r].server, s, validated_[r]};
    return std::nullopt;
}

// Records the current link as failed, then emits the next candidate or a final error. Nothing
// happens when no server and source are current, as during the early resolving states.
void PlayerBloc::onPlaybackFailed() {
    // Copied because server and source below refer into it, while the calls further down replace
    // the state.
    const PlayerStateBase common = playerCommon(state());
    if (!request_ || !common.currentServer || !common.currentSource)
        return;
    const ScraperServer& server = *common.currentServer;
    const ScraperSource& source = *common.currentSource;
    const QString key = sourceKey(server, source);
    // A repeated report for a recorded link must not use up another candidate.
    if (failedKeys_.contains(key)) {
        logInfo(QStringLiteral("Ignoring duplicate playback failure: ") + pairText(server, source));
        return;
    }
    // Recorded before the search, so the link is excluded even when the search starts from the
    // top.
    failedKeys_.insert(key);
    logWarning(QStringLiteral("Native playback failed: ") + pairText(server, source));
    const std::optional<PlayableSource> next = findNextPlayableSource();
    if (!next) {
        // The failed server and source stay in the error state. The counts are left empty, but
        // remain in seasonEpisodeCounts_ for the next ready state.
        emitChanged(error(QStringLiteral("Playback failed on all available streams."),
                          {validatedServers(), server, common.sources, source, {}}));
        return;
    }
    logInfo(QStringLiteral("Trying next prevalidated source: ") +
            pairText(next->server, next->source));
    emitReady(validatedServers(), next->result.sources, next->server, next->source);
}

// Switches at once to a server held in validated_; otherwise it fetches and checks the links,
// stores them and then plays the first.
QCoro::Task<> PlayerBloc::onChangeServer(ScraperServer server) {
    if (!request_)
        co_return;
    auto guard = alive();
    for (const ServerSourcesResult& r : validated_) {
        if (r.server.id == server.id && !r.sources.isEmpty()) {
            logInfo(QStringLiteral("Switching to prevalidated server: ") + server.name);
            emitReady(validatedServers(), r.sources, r.server, r.sources.first());
            co_return;
        }
    }
    const PlayerStateBase before = playerCommon(state());
    // Shows the new server as current while the old source list and source stay until the fetch
    // has ended.
    emitChanged(resolving(QStringLiteral("Checking %1...").arg(server.name),
                          {before.servers, server, before.sources, before.currentSource, {}}));
    // Copied because an initialisation during the waits below may replace request_.
    const PlayerInitializeRequested request = *request_;
    // Takes the server list from the state at the time of failure and clears the sources, which
    // belonged to the previous server. It uses the object, so call it only after guard has been
    // tested.
    const auto failure = [&](const QString& message) {
        emitChanged(error(message, {playerCommon(state()).servers, server, {}, std::nullopt, {}}));
    };
    try {
        const std::optional<QList<ScraperSource>> sources =
            co_await repository_.getSources(request.mediaId, request.mediaType, server.scraper,
                                            request.seasonNumber, request.episodeNumber);
        if (!guard)
            co_return;
        // No list and an empty list are separate answers from getSources(), but both leave nothing
        // to play here.
        if (!sources || sources->isEmpty()) {
            failure(QStringLiteral("No sources available from %1.").arg(server.name));
            co_return;
        }
        QList<ScraperSource> playable = co_await repository_.filterPlayableSources(*sources);
        if (!guard)
            co_return;
        if (playable.isEmpty()) {
            failure(QStringLiteral("No playable sources from %1.").arg(server.name));
            co_return;
        }
        ServerSourcesResult result{server, playable};
        // Looked up again because validated_ may have changed during the waits. Replacing an entry
        // with the same id avoids listing the server twice; a new one goes last.
        const auto existing =
            std::find_if(validated_.begin(), validated_.end(),
                         [&](const ServerSourcesResult& r) { return r.server.id == server.id; });
        if (existing != validated_.end())
            *existing = result;
        else
            validated_.append(result);
        emitReady(validatedServers(), playable, server, playable.first());
    } catch (const std::exception& e) {
        if (!guard)
            co_return;
        logWarning(QStringLiteral("Failed switching server: %1 (%2)")
                       .arg(server.name, QString::fromUtf8(e.what())));
        failure(QStringLiteral("Could not resolve %1.").arg(server.name));
    }
}

// Accepts only a link found among the validated ones of the current server, so it needs no request
// and no wait. Any other link is logged and leaves the state as it was.
void PlayerBloc::onChangeSource(const ScraperSource& source) {
    const PlayerStateBase& common = playerCommon(state());
    if (!request_ || !common.currentServer)
        return;
    for (const ServerSourcesResult& r : validated_) {
        if (r.server.id == common.currentServer->id && indexOfSource(r.sources, source) >= 0) {
            logInfo(QStringLiteral("Manually switching source: ") + source.label);
            emitReady(validatedServers(), r.sources, r.server, source);
            return;
        }
    }
    logInfo(QStringLiteral("Ignoring unknown/unvalidated source: ") + source.label);
}

} // namespace tavelo
