/*
 * Loads the web players and publishes each step as a new StreamingServerState. handle() emits a
 * loading state, awaits the repository and then emits either the new list or an error beside the
 * old list. status() and serverValues() derive what QML sees from that one state.
 */
#include "streaming_server/presentation/StreamingServerBloc.h"

#include "foundation/Logging.h"

namespace {
Q_LOGGING_CATEGORY(lcStreamingServerBloc, "tavelo.services.StreamingServerBloc")
} // namespace

namespace tavelo {

StreamingServerBloc::StreamingServerBloc(StreamingServerRepository& repository, QObject* parent)
    : Bloc(StreamingServerState{}, parent)
    , repository_(repository) {}

// The order of the tests matters: a refresh that failed reports its error even while earlier
// servers are still listed.
LoadStatus StreamingServerBloc::status() const {
    const StreamingServerState& current = state();
    if (current.isLoading)
        return LoadStatus::loading();
    if (current.error)
        return LoadStatus::error(*current.error);
    return current.servers.isEmpty() ? LoadStatus::initial() : LoadStatus::loaded();
}

QVariantList StreamingServerBloc::serverValues() const {
    QVariantList values;
    values.reserve(state().servers.size());
    for (const StreamingServer& server : state().servers)
        values.append(QVariant::fromValue(server));
    return values;
}

QCoro::Task<> StreamingServerBloc::handle(FetchStreamingServers) {
    // Taken before the await, because this object may be destroyed while the request runs; after
    // resuming, the guard is tested before any member is used.
    auto guard = alive();
    emitState(state().copyWith(true));
    try {
        QList<StreamingServer> servers = co_await repository_.fetchServers();
        if (!guard)
            co_return;
        // With three servers known, an empty answer leaves those three in place and sets
        // kNoServersError.
        if (servers.isEmpty())
            emitState(state().copyWith(false, std::nullopt, kNoServersError));
        else
            emitState(state().copyWith(false, std::move(servers)));
    } catch (const std::exception& e) {
        qCWarning(lcStreamingServerBloc) << "Loading the web players failed:" << e.what();
        if (guard)
            emitState(state().copyWith(false, std::nullopt, QString::fromUtf8(e.what())));
    }
}

} // namespace tavelo
