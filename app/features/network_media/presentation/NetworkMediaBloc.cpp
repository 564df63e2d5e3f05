/*
 * Loads a platform's titles page by page and keeps them in the bloc's state. handle() passes each
 * event to one of three coroutines: the first page, a change of media type, which starts again at
 * page 1, and the next page, which is added to the titles so far. Each of them checks after its
 * fetch that the bloc is still alive before it touches the state. onStateReplaced() copies the
 * current state's titles into items_.
 */
#include "network_media/presentation/NetworkMediaBloc.h"

#include "foundation/Logging.h"
#include "network_media/data/NetworkMediaRepository.h"

namespace {
Q_LOGGING_CATEGORY(lcNetworkMediaBloc, "tavelo.catalogue.NetworkMediaBloc")
} // namespace

namespace tavelo {

NetworkMediaBloc::NetworkMediaBloc(NetworkMediaRepository& repository, QObject* parent)
    : Bloc(NetworkMediaInitial{}, parent)
    , repository_(repository) {}

LoadStatus NetworkMediaBloc::status() const {
    return LoadStatus::of<NetworkMediaInitial, NetworkMediaLoading, NetworkMediaError>(state());
}

QString NetworkMediaBloc::mediaType() const {
    const auto* loaded = std::get_if<NetworkMediaLoaded>(&state());
    // Outside the loaded state, so also during a switch or after an error, the first type is
    // reported.
    return loaded ? loaded->mediaType : kFirstType;
}

bool NetworkMediaBloc::hasMore() const {
    const auto* loaded = std::get_if<NetworkMediaLoaded>(&state());
    return loaded && loaded->hasMore;
}

bool NetworkMediaBloc::isLoadingMore() const {
    const auto* loaded = std::get_if<NetworkMediaLoaded>(&state());
    return loaded && loaded->isLoadingMore;
}

bool NetworkMediaBloc::wantsMoreOnFocus(int index, int count, bool loadingMore) {
    // True once focus is within the last kTvColumns titles. If that were 5, a list of 20 would ask
    // for more from index 15 on, provided 20 reaches the minimum count.
    return count >= kTvMinTitlesForMore && index >= count - kTvColumns && !loadingMore;
}

QCoro::Task<> NetworkMediaBloc::handle(NetworkMediaEvent event) {
    if (auto* initial = std::get_if<NetworkMediaFetchInitial>(&event))
        co_await onFetchInitial(std::move(*initial));
    else if (auto* type = std::get_if<NetworkMediaTypeChanged>(&event))
        co_await onTypeChanged(std::move(*type));
    else
        co_await onLoadMore();
}

// The event is taken by value, so its strings live in the coroutine frame and outlast the await.
QCoro::Task<> NetworkMediaBloc::onFetchInitial(NetworkMediaFetchInitial event) {
    auto guard = alive();
    emitState(NetworkMediaLoading{});
    try {
        QList<MediaListModel> page =
            co_await repository_.fetchMediaByNetwork(event.networkId, 1, kFirstType);
        if (!guard)
            co_return;
        // No page total is used: any page with titles is taken to have a successor. A list of
        // three pages therefore ends with a fourth, empty answer.
        const bool more = !page.isEmpty();
        emitState(NetworkMediaLoaded{event.networkId, event.networkName, kFirstType,
                                     std::move(page), 1, more, false});
    } catch (const std::exception& error) {
        qCWarning(lcNetworkMediaBloc) << "First page failed:" << error.what();
        // The warning above needs no member, but emitting does, so only this part depends on the
        // guard.
        if (guard)
            emitState(NetworkMediaError{QStringLiteral("Failed to load ") + event.networkName +
                                        QStringLiteral(" titles.")});
    }
}

QCoro::Task<> NetworkMediaBloc::onTypeChanged(NetworkMediaTypeChanged event) {
    const auto* loaded = std::get_if<NetworkMediaLoaded>(&state());
    // There is no platform to switch before a list has loaded, and choosing the type already shown
    // must not reload it.
    if (!loaded || loaded->mediaType == event.mediaType)
        co_return;
    // Copied because `loaded` points into the state, which the loading state below replaces.
    const QString networkId = loaded->networkId;
    const QString networkName = loaded->networkName;
    auto guard = alive();
    emitState(NetworkMediaLoading{});
    try {
        QList<MediaListModel> page =
            co_await repository_.fetchMediaByNetwork(networkId, 1, event.mediaType);
        if (!guard)
            co_return;
        const bool more = !page.isEmpty();
        emitState(NetworkMediaLoaded{networkId, networkName, event.mediaType, std::move(page), 1,
                                     more, false});
    } catch (const std::exception& error) {
        qCWarning(lcNetworkMediaBloc) << "Switching the type failed:" << error.what();
        if (guard)
            emitState(NetworkMediaError{kSwitchFailed});
    }
}

QCoro::Task<> NetworkMediaBloc::onLoadMore() {
    const auto* loaded = std::get_if<NetworkMediaLoaded>(&state());
    // isLoadingMore keeps repeated scroll or focus events from requesting the same page twice.
    if (!loaded || !loaded->hasMore || loaded->isLoadingMore)
        co_return;
    // A full copy, since emitting the next state leaves `loaded` dangling. It also records which
    // type and page this request is for.
    const NetworkMediaLoaded before = *loaded;
    auto guard = alive();
    emitState(before.copyWith(true));
    try {
        const int next = before.currentPage + 1;
        const QList<MediaListModel> page =
            co_await repository_.fetchMediaByNetwork(before.networkId, next, before.mediaType);
        if (!guard)
            co_return;
        // The page may have been reloaded or switched meanwhile.
        const auto* current = std::get_if<NetworkMediaLoaded>(&state());
        // A switch changes the type, and a reload leaves isLoadingMore false until another page is
        // asked for; in both cases this answer no longer fits the list.
        if (!current || current->mediaType != before.mediaType || !current->isLoadingMore)
            co_return;
        // With 20 titles from page 1 and 20 more from page 2, the state holds 40 and currentPage
        // 2. An empty page 3 keeps the 40 and sets hasMore to false.
        emitState(current->copyWith(false, current->items + page, next, !page.isEmpty()));
    } catch (const std::exception& error) {
        qCWarning(lcNetworkMediaBloc) << "Next page failed:" << error.what();
        if (!guard)
            co_return;
        // Titles, currentPage and hasMore stay as they were, so a later request retries the same
        // page: if page 3 failed, currentPage is still 2 and the next try asks for 3.
        if (const auto* current = std::get_if<NetworkMediaLoaded>(&state()))
            emitState(current->copyWith(false));
    }
}

void NetworkMediaBloc::onStateReplaced() {
    const auto* loaded = std::get_if<NetworkMediaLoaded>(&state());
    // Loading and error states carry no titles, so the list is emptied for them.
    items_.setItems(loaded ? loaded->items : QList<MediaListModel>{});
}

} // namespace tavelo
