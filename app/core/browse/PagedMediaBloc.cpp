/*
 * Turns events into the states of a paged title list. handle() sends each event to its coroutine;
 * a first fetch and a type switch share loadFirstPage(), while onLoadMore() appends to the loaded
 * state. Each emitted state passes through onStateReplaced(), which refills the item model before
 * stateChanged goes out. Because other events can run during an await, the coroutines check their
 * guard afterwards, and onLoadMore() looks at the state again before it adds its page.
 */
#include "browse/PagedMediaBloc.h"

#include "foundation/Logging.h"

namespace {
Q_LOGGING_CATEGORY(lcPagedMediaBloc, "tavelo.catalogue.PagedMediaBloc")
} // namespace

namespace tavelo {

PagedMediaBloc::PagedMediaBloc(QString firstType, QObject* parent)
    : Bloc(PagedMediaInitial{}, parent)
    , firstType_(std::move(firstType)) {}

LoadStatus PagedMediaBloc::status() const {
    return LoadStatus::of<PagedMediaInitial, PagedMediaLoading, PagedMediaError>(state());
}

QString PagedMediaBloc::mediaType() const {
    const auto* loaded = std::get_if<PagedMediaLoaded>(&state());
    return loaded ? loaded->mediaType : firstType_;
}

bool PagedMediaBloc::hasMore() const {
    const auto* loaded = std::get_if<PagedMediaLoaded>(&state());
    return loaded && loaded->hasMore;
}

bool PagedMediaBloc::isLoadingMore() const {
    const auto* loaded = std::get_if<PagedMediaLoaded>(&state());
    return loaded && loaded->isLoadingMore;
}

// Covers the last eight cells by index, even where they span two rows: with 20 titles, 12 to 19
// qualify.
bool PagedMediaBloc::wantsMoreOnFocus(int index, int count, bool loadingMore) {
    return count >= kTvMinTitlesForMore && index >= count - kTvColumns && !loadingMore;
}

QCoro::Task<> PagedMediaBloc::handle(PagedMediaEvent event) {
    if (auto* initial = std::get_if<PagedMediaFetchInitial>(&event))
        co_await onFetchInitial(std::move(*initial));
    else if (auto* type = std::get_if<PagedMediaTypeChanged>(&event))
        co_await onTypeChanged(std::move(*type));
    else
        co_await onLoadMore();
}

QCoro::Task<> PagedMediaBloc::onFetchInitial(PagedMediaFetchInitial event) {
    const QString failure =
        QStringLiteral("Failed to load ") + event.listName + QStringLiteral(" titles.");
    co_await loadFirstPage(std::move(event.listId), std::move(event.listName), firstType_, failure);
}

QCoro::Task<> PagedMediaBloc::onTypeChanged(PagedMediaTypeChanged event) {
    const auto* loaded = std::get_if<PagedMediaLoaded>(&state());
    if (!loaded || loaded->mediaType == event.mediaType)
        co_return;
    // The parameters are taken by value, so they survive the Loading state that overwrites what
    // `loaded` points to.
    co_await loadFirstPage(loaded->listId, loaded->listName, std::move(event.mediaType),
                           kSwitchFailed);
}

QCoro::Task<> PagedMediaBloc::loadFirstPage(QString listId, QString listName, QString mediaType,
                                            QString failure) {
    auto guard = alive();
    emitState(PagedMediaLoading{});
    try {
        QList<MediaListModel> page = co_await fetchPage(listId, 1, mediaType);
        if (!guard)
            co_return;
        // Read before `page` is moved into the state.
        const bool more = !page.isEmpty();
        emitState(PagedMediaLoaded{std::move(listId), std::move(listName), std::move(mediaType),
                                   std::move(page), 1, more, false});
    } catch (const std::exception& error) {
        qCWarning(lcPagedMediaBloc) << "First page failed:" << error.what();
        // A destroyed controller must not be touched here either, so the guard comes before
        // emitState().
        if (guard)
            emitState(PagedMediaError{failure});
    }
}

QCoro::Task<> PagedMediaBloc::onLoadMore() {
    const auto* loaded = std::get_if<PagedMediaLoaded>(&state());
    if (!loaded || !loaded->hasMore || loaded->isLoadingMore)
        co_return;
    // A copy, since emitState() replaces the state that `loaded` points into.
    const PagedMediaLoaded before = *loaded;
    auto guard = alive();
    emitState(before.copyWith(true));
    try {
        const int next = before.currentPage + 1;
        const QList<MediaListModel> page =
            co_await fetchPage(before.listId, next, before.mediaType);
        if (!guard)
            co_return;
        // The page may have been reloaded or switched meanwhile.
        const auto* current = std::get_if<PagedMediaLoaded>(&state());
        // Page 2 of the films is dropped if series are shown by now, or if a reload has cleared
        // isLoadingMore.
        if (!current || current->mediaType != before.mediaType || !current->isLoadingMore)
            co_return;
        emitState(current->copyWith(false, current->items + page, next, !page.isEmpty()));
    } catch (const std::exception& error) {
        qCWarning(lcPagedMediaBloc) << "Next page failed:" << error.what();
        if (!guard)
            co_return;
        // Items, currentPage and hasMore stay, so after page 3 fails the next request asks for
        // page 3 again.
        if (const auto* current = std::get_if<PagedMediaLoaded>(&state()))
            emitState(current->copyWith(false));
    }
}

void PagedMediaBloc::onStateReplaced() {
    const auto* loaded = std::get_if<PagedMediaLoaded>(&state());
    // Any state but Loaded empties the list, so old titles disappear while a first page loads.
    items_.setItems(loaded ? loaded->items : QList<MediaListModel>{});
}

} // namespace tavelo
