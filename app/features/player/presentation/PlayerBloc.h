#pragma once

#include "bloc/Bloc.h"
#include "models/ScraperServer.h"
#include "player/data/ScraperSource.h"
#include "player/data/ServerSourcesResult.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <variant>

namespace tavelo {

class StreamingRepository;

// Events.

// Start (or start over) for one film or episode: sent by the route on creation and by the
// player's next-episode step. An offline request plays `streamUrl` (a saved file) as it is.
struct PlayerInitializeRequested {
    int mediaId = 0;
    QString mediaType = QStringLiteral("movie");
    QString title;
    std::optional<QString> subtitle;
    std::optional<int> seasonNumber;
    std::optional<int> episodeNumber;
    std::optional<qint64> startPositionMs;
    std::optional<bool> isOffline;
    std::optional<QString> streamUrl;
};
// A server chosen in the player's settings.
struct PlayerChangeServerRequested {
    ScraperServer server;
};
// A source or quality chosen in the player's settings.
struct PlayerChangeSourceRequested {
    ScraperSource source;
};
// The current source stalled or failed.
struct PlayerPlaybackFailedRequested {};

using PlayerEvent = std::variant<PlayerInitializeRequested, PlayerChangeServerRequested,
                                 PlayerChangeSourceRequested, PlayerPlaybackFailedRequested>;

// States. Every state carries the servers to offer, the current pair, the current server's
// sources and the season episode counts.

struct PlayerStateBase {
    QList<ScraperServer> servers;
    std::optional<ScraperServer> currentServer;
    QList<ScraperSource> sources;
    std::optional<ScraperSource> currentSource;
    QMap<int, int> seasonEpisodeCounts;

    friend bool operator==(const PlayerStateBase&, const PlayerStateBase&) = default;
};

struct PlayerInitial : PlayerStateBase {
    friend bool operator==(const PlayerInitial&, const PlayerInitial&) = default;
};
// Work under way; `message` is shown.
struct PlayerResolvingStream : PlayerStateBase {
    QString message;
    friend bool operator==(const PlayerResolvingStream&, const PlayerResolvingStream&) = default;
};
// Play `streamUrl` now.
struct PlayerStreamReady : PlayerStateBase {
    QString streamUrl;
    QString title;
    std::optional<QString> subtitle;
    int mediaId = 0;
    std::optional<int> seasonNumber;
    std::optional<int> episodeNumber;
    friend bool operator==(const PlayerStreamReady&, const PlayerStreamReady&) = default;
};
// Nothing more to try, or a manual choice failed; `message` is shown.
struct PlayerStreamError : PlayerStateBase {
    QString message;
    friend bool operator==(const PlayerStreamError&, const PlayerStreamError&) = default;
};

using PlayerState =
    std::variant<PlayerInitial, PlayerResolvingStream, PlayerStreamReady, PlayerStreamError>;

// The part every state carries.
const PlayerStateBase& playerCommon(const PlayerState& state);

// Turns a play request into one scraper stream for the native player: lists the servers, asks
// every suitable one for its sources at once, and emits the first source. Each reported failure
// marks the current pair and moves forward to the next untried source, server by server, never
// back. The user can pick a server or source by hand. Each initialisation has an operation
// number, so a newer one silences an older one still waiting. Made anew for each opening of the
// player route.
class PlayerBloc : public Bloc<PlayerState, PlayerEvent> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the registry for the player route")
    Q_PROPERTY(bool resolving READ isResolving NOTIFY stateChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ isFailed NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
public:
    explicit PlayerBloc(StreamingRepository& repository, QObject* parent = nullptr);
    ~PlayerBloc() override;

    bool isResolving() const { return std::holds_alternative<PlayerResolvingStream>(state()); }
    bool isReady() const { return std::holds_alternative<PlayerStreamReady>(state()); }
    bool isFailed() const { return std::holds_alternative<PlayerStreamError>(state()); }
    // The resolving or error message; "" in the other states.
    QString message() const;

    Q_INVOKABLE void reportPlaybackFailed() { add(PlayerPlaybackFailedRequested{}); }

    // "<server id>::<address>", or the source's id when it has no address.
    static QString sourceKey(const ScraperServer& server, const ScraperSource& source);
    // Same address when both have one, else same id.
    static bool sameSource(const ScraperSource& a, const ScraperSource& b);

protected:
    QCoro::Task<> handle(PlayerEvent event) override;

private:
    struct PlayableSource {
        ScraperServer server;
        ScraperSource source;
        ServerSourcesResult result;
    };

    QCoro::Task<> onInitialize(PlayerInitializeRequested request);
    QCoro::Task<> onChangeServer(ScraperServer server);
    void onChangeSource(const ScraperSource& source);
    void onPlaybackFailed();

    // Drops an emission equal to the current state, so listeners see changes only.
    void emitChanged(PlayerState next);
    void emitReady(const QList<ScraperServer>& servers, const QList<ScraperSource>& sources,
                   const ScraperServer& server, const ScraperSource& source);
    QCoro::Task<QList<ServerSourcesResult>> validateAllSources(QList<ServerSourcesResult> results);
    std::optional<PlayableSource> findFirstPlayableSource(bool skipFailed) const;
    std::optional<PlayableSource> findNextPlayableSource() const;
    QList<ScraperServer> validatedServers() const;
    bool hasFailed(const ScraperServer& server, const ScraperSource& source) const;

    StreamingRepository& repository_;
    std::optional<PlayerInitializeRequested> request_;
    QMap<int, int> seasonEpisodeCounts_;
    // One entry per server with sources that passed the preflight, in server order.
    QList<ServerSourcesResult> validated_;
    QSet<QString> failedKeys_;
    quint64 operation_ = 0;
};

} // namespace tavelo
