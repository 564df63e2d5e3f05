/*
 * Turns genre page events into states and copies the loaded titles into the list model. A first
 * fetch or a type switch emits the loading state, asks the repository for page 1 and ends in a
 * loaded or error state. Loading more keeps the current titles visible and appends the next page
 * to them. The state is the only record of genre, type and page, so switching and loading more do
 * nothing until a list is loaded.
 */
#include "genre_media/presentation/GenreMediaBloc.h"

#include "foundation/Logging.h"
#include "genre_media/data/GenreMediaRepository.h"

namespace {
Q_LOGGING_CATEGORY(lcGenreMediaBloc, "tavelo.catalogue.GenreMediaBloc")
} // namespace

namespace tavelo {

GenreMediaBloc::GenreMediaBloc(GenreMediaRepository& repository, QObject* parent)
    : Bloc(GenreMediaInitial{}, parent)
    , repository_(repository) {}

LoadStatus GenreMediaBloc::status() const {
    return LoadStatus::of<GenreMediaInitial, GenreMediaLoading, GenreMediaError>(state());
}

QString GenreMediaBloc::mediaType() const {
    const auto* loaded = std::get_if<GenreMediaLoaded>(&state());
    // The loading and error states carry no type, so this reads kFirstType during a switch as
    // well.
    return loaded ? loaded->mediaType : kFirstType;
}

bool GenreMediaBloc::hasMore() const {
    const auto* loaded = std::get_if<GenreMediaLoaded>(&state());
    return loaded && loaded->hasMore;
}

bool GenreMediaBloc::isLoadingMore() const {
    const auto* loaded = std::get_if<GenreMediaLoaded>(&state());
    return loaded && loaded->isLoadingMore;
}

bool GenreMediaBloc::wantsMoreOnFocus(int index, int count, bool loadingMore) {
    // True within the last kTvColumns positions of a long enough list, so the request goes out
    // before focus reaches the end.
    return count >= kTvMinTitlesForMore && index >= count - kTvColumns && !loadingMore;
}

QCoro::Task<> GenreMediaBloc::handle(GenreMediaEvent event) {
    if (auto* initial = std::get_if<GenreMediaFetchInitial>(&event))
        co_await onFetchInitial(std::move(*initial));
    else if (auto* type = std::get_if<GenreMediaTypeChanged>(&event))
        co_await onTypeChanged(std::move(*type));
    else
        co_await onLoadMore();
}

QCoro::Task<> GenreMediaBloc::onFetchInitial(GenreMediaFetchInitial event) {
    // Taken before the first suspension: the controller may be destroyed while the request runs,
    // and no member may be touched afterwards unless the guard still holds.
    auto guard = alive();
    emitState(GenreMediaLoading{});
    try {
        QList<MediaListModel> page =
            co_await repository_.fetchMediaByGenre(event.genreId, 1, kFirstType);
        if (!guard)
            co_return;
        // An empty first page is a loaded list with nothing more to fetch, not an error.
        const bool more = !page.isEmpty();
        emitState(GenreMediaLoaded{event.genreId, event.genreName, kFirstType, std::move(page), 1,
                                   more, false});
    } catch (const std::exception& error) {
        qCWarning(lcGenreMediaBloc) << "First page failed:" << error.what();
        if (guard)
            emitState(GenreMediaError{QStringLiteral("Failed to load ") + event.genreName +
                                      QStringLiteral(" titles.")});
    }
}

QCoro::Task<> GenreMediaBloc::onTypeChanged(GenreMediaTypeChanged event) {
    const auto* loaded = std::get_if<GenreMediaLoaded>(&state());
    if (!loaded || loaded->mediaType == event.mediaType)
        co_return;
    // Copied out first, because emitting the loading state replaces the value that loaded points
    // to.
    const int genreId = loaded->genreId;
    const QString genreName = loaded->genreName;
    auto guard = alive();
    emitState(GenreMediaLoading{});
    try {
        QList<MediaListModel> page =
            co_await repository_.fetchMediaByGenre(genreId, 1, event.mediaType);
        if (!guard)
            co_return;
        const bool more = !page.isEmpty();
        emitState(
            GenreMediaLoaded{genreId, genreName, event.mediaType, std::move(page), 1, more, false});
    } catch (const std::exception& error) {
        qCWarning(lcGenreMediaBloc) << "Switching the type failed:" << error.what();
        if (guard)
            emitState(GenreMediaError{kSwitchFailed});
    }
}

QCoro::Task<> GenreMediaBloc::onLoadMore() {
    const auto* loaded = std::get_if<GenreMediaLoaded>(&state());
    if (!loaded || !loaded->hasMore || loaded->isLoadingMore)
        co_return;
    const GenreMediaLoaded before = *loaded;
    auto guard = alive();
    // Emitted before the request, so a second load-more event stops at the isLoadingMore check
    // above instead of fetching the same page twice.
    emitState(before.copyWith(true));
    try {
        const int next = before.currentPage + 1;
        const QList<MediaListModel> page =
            co_await repository_.fetchMediaByGenre(before.genreId, next, before.mediaType);
        if (!guard)
            co_return;
        // The page may have been reloaded or switched meanwhile.
        const auto* current = std::get_if<GenreMediaLoaded>(&state());
        // A finished reload or switch starts with isLoadingMore false, which also rejects a page
        // requested for the earlier list.
        if (!current || current->mediaType != before.mediaType || !current->isLoadingMore)
            co_return;
        // After page 2, a filled page 3 is appended and hasMore stays true; an empty page 3 adds
        // nothing and sets hasMore to false, which ends the paging.
        emitState(current->copyWith(false, current->items + page, next, !page.isEmpty()));
    } catch (const std::exception& error) {
        qCWarning(lcGenreMediaBloc) << "Next page failed:" << error.what();
        if (!guard)
            co_return;
        // Only the loading mark is cleared. Titles, currentPage and hasMore stay, so the next
        // attempt asks for the same page again.
        if (const auto* current = std::get_if<GenreMediaLoaded>(&state()))
            emitState(current->copyWith(false));
    }
}

void GenreMediaBloc::onStateReplaced() {
    const auto* loaded = std::get_if<GenreMediaLoaded>(&state());
    // Any state but the loaded one empties the model, so the old titles vanish while a switch is
    // loading.
    items_.setItems(loaded ? loaded->items : QList<MediaListModel>{});
}

} // namespace tavelo
