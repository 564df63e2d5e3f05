#pragma once

#include "bloc/Bloc.h"
#include "moviebox_player/data/MovieBoxSource.h"
#include "moviebox_player/data/SubtitleSource.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <variant>

namespace tavelo {

class MovieBoxStreamingRepository;

// Events.

// Start (or start over) for one film or episode: sent by the route on creation, by the screen's
// stale-player recovery and by its next-episode step.
struct MovieBoxPlayerInitializeRequested {
    int mediaId = 0;
    QString mediaType = QStringLiteral("movie");
    QString title;
    std::optional<QString> subtitle;
    std::optional<int> seasonNumber;
    std::optional<int> episodeNumber;
    std::optional<qint64> startPositionMs;
};
// A stream or quality chosen by the user, to start at `positionMs`.
struct MovieBoxPlayerChangeSourceRequested {
    MovieBoxSource source;
    qint64 positionMs = 0;
};
// The current stream failed or stalled. `positionMs` is where the viewer was (a retry or the next
// stream starts there); without it, the play request's start.
struct MovieBoxPlayerPlaybackFailedRequested {
    std::optional<qint64> positionMs;
};
// The current stream really plays: a later failure of it is retried once again.
struct MovieBoxPlayerClearRetriesRequested {};

using MovieBoxPlayerEvent =
    std::variant<MovieBoxPlayerInitializeRequested, MovieBoxPlayerChangeSourceRequested,
                 MovieBoxPlayerPlaybackFailedRequested, MovieBoxPlayerClearRetriesRequested>;

// States. Every state carries the streams, the current stream and the season episode counts.

struct MovieBoxPlayerStateBase {
    QList<MovieBoxSource> sources;
    std::optional<MovieBoxSource> currentSource;
    QMap<int, int> seasonEpisodeCounts;

    friend bool operator==(const MovieBoxPlayerStateBase&,
                           const MovieBoxPlayerStateBase&) = default;
};

struct MovieBoxPlayerInitial : MovieBoxPlayerStateBase {};
struct MovieBoxPlayerResolving : MovieBoxPlayerStateBase {};
// One stream to play.
struct MovieBoxPlayerReady : MovieBoxPlayerStateBase {
    QString url;
    QMap<QString, QString> headers;
    QString title;
    std::optional<QString> subtitle;
    int mediaId = 0;
    std::optional<int> seasonNumber;
    std::optional<int> episodeNumber;
    std::optional<qint64> startPositionMs;
    QList<SubtitleSource> subtitles;
};
// A dead end; the screen words it.
struct MovieBoxPlayerError : MovieBoxPlayerStateBase {};

using MovieBoxPlayerState = std::variant<MovieBoxPlayerInitial, MovieBoxPlayerResolving,
                                         MovieBoxPlayerReady, MovieBoxPlayerError>;

// The part every state carries.
const MovieBoxPlayerStateBase& movieBoxPlayerCommon(const MovieBoxPlayerState& state);

// Turns a play request into one MovieBox stream for the player screen: fetches streams,
// subtitles and season counts together, emits the first playable stream, retries a failing
// stream once and then moves to the next one. Each initialisation has an operation number, so a
// newer one silences an older one still waiting; failures, retries and manual changes act on the
// state current when they arrive. Made anew for each opening of the player route.
class MovieBoxPlayerBloc : public Bloc<MovieBoxPlayerState, MovieBoxPlayerEvent> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the registry for the player route")
    Q_PROPERTY(bool resolving READ isResolving NOTIFY stateChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ isFailed NOTIFY stateChanged)
    Q_PROPERTY(QList<tavelo::MovieBoxSource> sources READ sources NOTIFY stateChanged)
public:
    explicit MovieBoxPlayerBloc(MovieBoxStreamingRepository& repository, QObject* parent = nullptr);
    ~MovieBoxPlayerBloc() override;

    bool isResolving() const { return std::holds_alternative<MovieBoxPlayerResolving>(state()); }
    bool isReady() const { return std::holds_alternative<MovieBoxPlayerReady>(state()); }
    bool isFailed() const { return std::holds_alternative<MovieBoxPlayerError>(state()); }
    QList<MovieBoxSource> sources() const { return movieBoxPlayerCommon(state()).sources; }

    // How often one stream is tried again within one playback, however long it played between
    // failures; then the next stream is tried.
    static constexpr int kMaxRetriesPerStream = 3;

    Q_INVOKABLE void reportPlaybackFailed() { add(MovieBoxPlayerPlaybackFailedRequested{}); }
    Q_INVOKABLE void clearRetries() { add(MovieBoxPlayerClearRetriesRequested{}); }
    Q_INVOKABLE void changeSource(const tavelo::MovieBoxSource& source, qint64 positionMs) {
        add(MovieBoxPlayerChangeSourceRequested{source, positionMs});
    }

protected:
    QCoro::Task<> handle(MovieBoxPlayerEvent event) override;

private:
    QCoro::Task<> onInitialize(MovieBoxPlayerInitializeRequested request);
    void onPlaybackFailed(const MovieBoxPlayerPlaybackFailedRequested& failed);
    void onClearRetries();
    void onChangeSource(const MovieBoxPlayerChangeSourceRequested& change);

    void emitReady(const MovieBoxSource& source, std::optional<qint64> startPositionMs);
    std::optional<MovieBoxSource> findNextPlayableSource() const;
    std::optional<MovieBoxSource> findFirstPlayable() const;
    std::optional<MovieBoxSource> findPlayable(const MovieBoxSource& source) const;

    MovieBoxStreamingRepository& repository_;
    // What the last initialisation asked for and found.
    std::optional<MovieBoxPlayerInitializeRequested> request_;
    QMap<int, int> seasonEpisodeCounts_;
    QList<MovieBoxSource> playable_;
    QList<SubtitleSource> subtitles_;
    QSet<QString> failedUrls_;
    QSet<QString> retriedUrls_;
    // Retries per stream in this playback; not cleared when the stream plays again.
    QHash<QString, int> retryCounts_;
    quint64 operation_ = 0;
};

} // namespace tavelo
