/*
 * Drives one playback from request to stream: an initialisation fetches everything, remembers the
 * playable streams, subtitles and counts, and emits the first stream as ready. Later events work
 * on that remembered data without a new request to the repository. A failure report first repeats
 * the current stream, then marks its URL as failed and moves down the list, until an error state
 * says that nothing is left. The current stream is not a member but is read from the last emitted
 * state, so the order in which states are emitted matters.
 */
#include "moviebox_player/presentation/MovieBoxPlayerBloc.h"

#include "foundation/Logging.h"
#include "models/SeasonEpisodeCounts.h"
#include "moviebox_player/data/MovieBoxStreamingRepository.h"

namespace {
Q_LOGGING_CATEGORY(lcMovieBoxPlayerBloc, "tavelo.playback.MovieBoxPlayerBloc")
} // namespace

namespace tavelo {

namespace {

QString streamText(const MovieBoxSource& source) {
    return source.provider + QStringLiteral(" → ") + source.quality;
}

void logInfo(const QString& text) {
    qCInfo(lcMovieBoxPlayerBloc).noquote() << text;
}

void logWarning(const QString& text) {
    qCWarning(lcMovieBoxPlayerBloc).noquote() << text;
}

} // namespace

// Every alternative derives from the base, so one generic visitor serves them all. The result
// refers into `state` and must not be used after that state has been replaced.
const MovieBoxPlayerStateBase& movieBoxPlayerCommon(const MovieBoxPlayerState& state) {
    return std::visit([](const auto& s) -> const MovieBoxPlayerStateBase& { return s; }, state);
}

MovieBoxPlayerBloc::MovieBoxPlayerBloc(MovieBoxStreamingRepository& repository, QObject* parent)
    : Bloc(MovieBoxPlayerInitial{}, parent)
    , repository_(repository) {}

MovieBoxPlayerBloc::~MovieBoxPlayerBloc() = default;

QCoro::Task<> MovieBoxPlayerBloc::handle(MovieBoxPlayerEvent event) {
    // The event is this coroutine's own copy, so its request can be moved on. Only initialisation
    // waits for anything; the other three events are finished when their call returns.
    if (auto* initialize = std::get_if<MovieBoxPlayerInitializeRequested>(&event))
        co_await onInitialize(std::move(*initialize));
    else if (const auto* change = std::get_if<MovieBoxPlayerChangeSourceRequested>(&event))
        onChangeSource(*change);
    else if (const auto* failed = std::get_if<MovieBoxPlayerPlaybackFailedRequested>(&event))
        onPlaybackFailed(*failed);
    else
        onClearRetries();
}

QCoro::Task<> MovieBoxPlayerBloc::onInitialize(MovieBoxPlayerInitializeRequested request) {
    // The controller may be destroyed during any wait below. The check tests this guard before it
    // reads `operation_`, because that member is gone once the guard is false.
    auto guard = alive();
    const quint64 operation = ++operation_;
    // Failures and retries belong to one playback: if the new request yields the same URL again,
    // it starts with its full number of attempts.
    playable_.clear();
    subtitles_.clear();
    seasonEpisodeCounts_.clear();
    failedUrls_.clear();
    retriedUrls_.clear();
    retryCounts_.clear();
    request_ = request;
    // A newer initialisation, or the end of the controller, silences this run at its next look.
    const auto current = [&] { return guard && operation == operation_; };

    // This state has no current stream, which makes onPlaybackFailed ignore late reports about the
    // previous stream until an answer is there.
    emitState(MovieBoxPlayerResolving{});
    try {
        const bool tv = request.mediaType == QLatin1String("tv");
        // Tasks start at once: the three requests overlap.
        auto streamsTask = repository_.getStreams(request.mediaId, request.mediaType,
                                                  request.seasonNumber, request.episodeNumber);
        auto subtitlesTask = repository_.getSubtitles(request.mediaId, request.mediaType,
                                                      request.seasonNumber, request.episodeNumber);
        std::optional<QCoro::Task<QMap<int, int>>> countsTask;
        if (tv)
            countsTask.emplace(repository_.getSeasonEpisodeCounts(request.mediaId));
        // The results are collected one after the other, but the waits overlap. An exception from
        // any of them ends in the handler below.
        const QList<MovieBoxSource> streams = co_await std::move(streamsTask);
        QList<SubtitleSource> subtitles = co_await std::move(subtitlesTask);
        QMap<int, int> counts;
        if (countsTask)
            counts = co_await std::move(*countsTask);
        // Checked before remembering anything, so an overtaken run never overwrites the
        // subtitles and counts of the newer one.
        if (!current())
            co_return;
        // Stored before any ready state, since emitReady takes subtitles and counts from these
        // members.
        subtitles_ = std::move(subtitles);
        seasonEpisodeCounts_ = std::move(counts);
        logInfo(QStringLiteral("Season episode counts: ") +
                SeasonEpisodeCounts::text(seasonEpisodeCounts_));

        if (streams.isEmpty()) {
            emitState(MovieBoxPlayerError{});
            co_return;
        }
        logInfo(QStringLiteral("Checking %1 stream links...").arg(streams.size()));
        // The streams found are shown already while they are being checked, still without a
        // current one.
        emitState(MovieBoxPlayerResolving{{streams, std::nullopt, {}}});

        QList<MovieBoxSource> playable = co_await repository_.filterPlayableSources(streams);
        // The check was another wait, so a newer request may have taken over in the meantime.
        if (!current())
            co_return;
        playable_ = std::move(playable);
        if (playable_.isEmpty()) {
            // Carries the streams that were found although none can be played, so the screen can
            // still list them.
            emitState(MovieBoxPlayerError{{streams, std::nullopt, {}}});
            co_return;
        }
        emitReady(playable_.first(), request.startPositionMs);
    } catch (const std::exception& e) {
        // An overtaken run must not replace the newer run's state with its own error either.
        if (!current())
            co_return;
        logWarning(QStringLiteral("Failed to initialize MovieBox player: ") +
                   QString::fromUtf8(e.what()));
        emitState(MovieBoxPlayerError{{playable_, std::nullopt, {}}});
    }
}

// Builds the complete ready state from the remembered answer, so a first start, a retry, the next
// stream and a manual choice differ only in `source` and the start position.
void MovieBoxPlayerBloc::emitReady(const MovieBoxSource& source,
                                   std::optional<qint64> startPositionMs) {
    logInfo(QStringLiteral("Selected MovieBox stream: ") + streamText(source));
    MovieBoxPlayerReady ready;
    ready.sources = playable_;
    ready.currentSource = source;
    ready.seasonEpisodeCounts = seasonEpisodeCounts_;
    ready.url = source.url;
    ready.headers = source.headers;
    ready.title = request_ ? request_->title : QString();
    ready.subtitle = request_ ? request_->subtitle : std::nullopt;
    ready.mediaId = request_ ? request_->mediaId : 0;
    ready.seasonNumber = request_ ? request_->seasonNumber : std::nullopt;
    ready.episodeNumber = request_ ? request_->episodeNumber : std::nullopt;
    ready.startPositionMs = startPositionMs;
    ready.subtitles = subtitles_;
    emitState(std::move(ready));
}

std::optional<MovieBoxSource> MovieBoxPlayerBloc::findFirstPlayable() const {
    for (const MovieBoxSource& source : playable_)
        if (!failedUrls_.contains(source.url))
            return source;
    return std::nullopt;
}

// Returns the remembered entry and not the caller's, so that the URL and headers played are those
// the repository delivered.
std::optional<MovieBoxSource> MovieBoxPlayerBloc::findPlayable(const MovieBoxSource& source) const {
    for (const MovieBoxSource& candidate : playable_)
        if (candidate.isSameStream(source))
            return candidate;
    return std::nullopt;
}

std::optional<MovieBoxSource> MovieBoxPlayerBloc::findNextPlayableSource() const {
    const std::optional<MovieBoxSource>& current = movieBoxPlayerCommon(state()).currentSource;
    if (current) {
        const auto at =
            std::find_if(playable_.cbegin(), playable_.cend(),
                         [&](const MovieBoxSource& s) { return s.isSameStream(*current); });
        // The search only goes forward. With streams A, B, C and B failing, C is tried; when C
        // fails too, the answer is none, even if A was skipped by a manual choice.
        if (at != playable_.cend()) {
            for (auto it = at + 1; it != playable_.cend(); ++it)
                if (!failedUrls_.contains(it->url))
                    return *it;
            return std::nullopt;
        }
    }
    // Without a current stream, or with one that is not in the list, the search starts at the top.
    return findFirstPlayable();
}

void MovieBoxPlayerBloc::onPlaybackFailed(const MovieBoxPlayerPlaybackFailedRequested& failed) {
    // Before the first initialisation there is nothing to retry and no start position to fall back
    // on.
    if (!request_)
        return;
    // Once playback has got somewhere, a retry or the next stream carries on from there.
    const std::optional<qint64> resumeAt =
        failed.positionMs ? failed.positionMs : request_->startPositionMs;
    const std::optional<MovieBoxSource> current = movieBoxPlayerCommon(state()).currentSource;
    if (!current) {
        // While resolving, the answer is on its way.
        if (!std::holds_alternative<MovieBoxPlayerError>(state()))
            return;
        // Nothing was playing (no stream found, or starting failed): the first stream not yet
        // failed, else the dead end once more, so that the screen never waits for nothing.
        if (const std::optional<MovieBoxSource> first = findFirstPlayable()) {
            emitReady(*first, resumeAt);
            return;
        }
        const MovieBoxPlayerStateBase& common = movieBoxPlayerCommon(state());
        emitState(MovieBoxPlayerError{{common.sources, std::nullopt, common.seasonEpisodeCounts}});
        return;
    }
    logWarning(QStringLiteral("MovieBox native playback failed: ") + streamText(*current));
    int& retries = retryCounts_[current->url];
    // The mark allows one retry until the stream is seen playing; the counter limits retries over
    // the whole playback. A stream that recovers and has its mark cleared each time is retried at
    // failures 1, 2 and 3 and given up at failure 4. One that never plays is given up at failure
    // 2.
    if (!retriedUrls_.contains(current->url) && retries < kMaxRetriesPerStream) {
        retriedUrls_.insert(current->url);
        ++retries;
        logInfo(QStringLiteral("Retrying current MovieBox source: ") + streamText(*current));
        emitReady(*current, resumeAt);
        return;
    }
    // Must come before the search, so that a URL listed twice is not chosen again.
    failedUrls_.insert(current->url);
    const std::optional<MovieBoxSource> next = findNextPlayableSource();
    if (!next) {
        emitState(MovieBoxPlayerError{{playable_, current, {}}});
        return;
    }
    logInfo(QStringLiteral("Current MovieBox source failed after retry. Trying next source: ") +
            streamText(*next));
    emitReady(*next, resumeAt);
}

void MovieBoxPlayerBloc::onClearRetries() {
    // `failedUrls_` and `retryCounts_` stay: playing again earns another retry, not a fresh start.
    retriedUrls_.clear();
}

void MovieBoxPlayerBloc::onChangeSource(const MovieBoxPlayerChangeSourceRequested& change) {
    if (!request_)
        return;
    // Manual choices ignore the failed set: the user may want a failed stream back.
    const std::optional<MovieBoxSource> found = findPlayable(change.source);
    if (!found) {
        logWarning(QStringLiteral("Ignoring unknown MovieBox source: ") + change.source.label());
        return;
    }
    logInfo(QStringLiteral("Manually changing MovieBox source: ") + streamText(*found));
    emitReady(*found, change.positionMs);
}

} // namespace tavelo
