/*
 * Turns watchlist events into states: a toggle writes through the repository and then reads the
 * whole list back, while a load passes through Loading first. The accessors read the current state
 * and keep no copy, so status and items cannot disagree. An exception from the repository ends in
 * the error state with a fixed message, its detail going to the log.
 */
#include "watchlist/presentation/WatchlistBloc.h"

#include "foundation/Logging.h"

namespace {
Q_LOGGING_CATEGORY(lcWatchlistBloc, "tavelo.library.WatchlistBloc")
} // namespace

namespace tavelo {

namespace {
// Lets items() return a reference even when no list is loaded.
const QList<MediaListModel> kNoItems;
} // namespace

WatchlistBloc::WatchlistBloc(WatchlistRepository& repository, QObject* parent)
    : Bloc(WatchlistInitial{}, parent)
    , repository_(repository) {}

LoadStatus WatchlistBloc::status() const {
    return LoadStatus::of<WatchlistInitial, WatchlistLoading, WatchlistError>(state());
}

const QList<MediaListModel>& WatchlistBloc::items() const {
    const auto* loaded = std::get_if<WatchlistLoaded>(&state());
    return loaded ? loaded->items : kNoItems;
}

QCoro::Task<> WatchlistBloc::handle(WatchlistEvent event) {
    if (const auto* toggle = std::get_if<WatchlistToggleItem>(&event)) {
        // No Loading in between: the screen keeps its list while the change is stored.
        try {
            repository_.toggleWatchlist(toggle->media);
            // Reading back keeps the repository's popularity order.
            emitState(WatchlistLoaded{repository_.fetchWatchlist()});
        } catch (const std::exception& e) {
            qCWarning(lcWatchlistBloc).noquote() << "Toggle failed:" << e.what();
            emitState(WatchlistError{QStringLiteral("Failed to update watchlist.")});
        }
        co_return;
    }
    emitState(WatchlistLoading{});
    try {
        emitState(WatchlistLoaded{repository_.fetchWatchlist()});
    } catch (const std::exception& e) {
        qCWarning(lcWatchlistBloc).noquote() << "Load failed:" << e.what();
        emitState(WatchlistError{QStringLiteral("Failed to load watchlist.")});
    }
}

} // namespace tavelo
