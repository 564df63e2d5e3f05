#include "watchlist/presentation/WatchlistBloc.h"

#include "foundation/Logging.h"

namespace tavelo {

namespace {
const QList<MediaListModel> kNoItems;
} // namespace

WatchlistBloc::WatchlistBloc(WatchlistRepository& repository, QObject* parent)
    : Bloc(WatchlistInitial{}, parent)
    , repository_(repository) {}

QString WatchlistBloc::errorMessage() const {
    const auto* error = std::get_if<WatchlistError>(&state());
    return error ? error->message : QString();
}

const QList<MediaListModel>& WatchlistBloc::items() const {
    const auto* loaded = std::get_if<WatchlistLoaded>(&state());
    return loaded ? loaded->items : kNoItems;
}

void WatchlistBloc::cacheValues() {
    itemValues_.clear();
    itemValues_.reserve(items().size());
    for (const MediaListModel& media : items())
        itemValues_.append(QVariant::fromValue(media));
}

QCoro::Task<> WatchlistBloc::handle(WatchlistEvent event) {
    if (const auto* toggle = std::get_if<WatchlistToggleItem>(&event)) {
        // No Loading in between: the screen keeps its list while the change is stored.
        try {
            repository_.toggleWatchlist(toggle->media);
            emitState(WatchlistLoaded{repository_.fetchWatchlist()});
        } catch (const std::exception& e) {
            qCWarning(lcLibrary).noquote() << "[WatchlistBloc] Toggle failed:" << e.what();
            emitState(WatchlistError{QStringLiteral("Failed to update watchlist.")});
        }
        co_return;
    }
    emitState(WatchlistLoading{});
    try {
        emitState(WatchlistLoaded{repository_.fetchWatchlist()});
    } catch (const std::exception& e) {
        qCWarning(lcLibrary).noquote() << "[WatchlistBloc] Load failed:" << e.what();
        emitState(WatchlistError{QStringLiteral("Failed to load watchlist.")});
    }
}

} // namespace tavelo
