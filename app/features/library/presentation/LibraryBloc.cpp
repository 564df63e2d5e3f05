/*
 * Turns library events into store calls and publishes the outcome as one state. handle() picks the
 * action for each event; all but progress ticks run through changeAndRefresh(), which does the
 * work, rereads both lists and emits them, or emits an error if something throws.
 * onStateReplaced() then copies the lists into the two models that QML holds, which stay the same
 * objects for the bloc's whole life.
 */
#include "library/presentation/LibraryBloc.h"

#include "foundation/Logging.h"

#include <QCoreApplication>

namespace {
Q_LOGGING_CATEGORY(lcLibraryBloc, "tavelo.library.LibraryBloc")
} // namespace

namespace tavelo {

namespace {
// items() and playlists() return references, so they need lists that outlive the call when nothing
// is loaded.
const QList<MediaListModel> kNoItems;
const QList<PlaylistModel> kNoPlaylists;

// Joins the lambdas given to std::visit into one callable. None of them is generic, so an event
// type added to LibraryEvent does not compile until handle() has a case for it.
template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;
} // namespace

LibraryBloc::LibraryBloc(LibraryRepository& repository, std::unique_ptr<PlaylistStore> playlists,
                         QObject* parent)
    : Bloc(LibraryInitial{}, parent)
    , repository_(repository)
    , playlistRepository_(std::move(playlists)) {
    // Quitting may come without a player closing first, so the relaxed ticks are settled here too.
    // Without an application object there is no such signal to connect to.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &LibraryBloc::flushProgress);
}

LibraryBloc::~LibraryBloc() = default;

LoadStatus LibraryBloc::status() const {
    return LoadStatus::of<LibraryInitial, LibraryLoading, LibraryError>(state());
}

const QList<MediaListModel>& LibraryBloc::items() const {
    // The result points into the current state, so callers must not keep it across the next
    // emitState().
    const auto* loaded = std::get_if<LibraryLoaded>(&state());
    return loaded ? loaded->items : kNoItems;
}

const QList<PlaylistModel>& LibraryBloc::playlists() const {
    const auto* loaded = std::get_if<LibraryLoaded>(&state());
    return loaded ? loaded->playlists : kNoPlaylists;
}

QVariant LibraryBloc::playlistById(const QString& playlistId) const {
    for (const PlaylistModel& folder : playlists())
        if (folder.id() == playlistId)
            return QVariant::fromValue(folder);
    return {};
}

void LibraryBloc::onStateReplaced() {
    // A reload keeps the rows until its lists arrive (right after), so open pages keep their
    // delegates, focus and scroll position instead of emptying for a moment.
    if (std::holds_alternative<LibraryLoading>(state()))
        return;
    // Outside LibraryLoaded both lists are the empty ones, so an error state clears the rows of
    // both models.
    itemModel_.setItems(items());
    playlistModel_.setPlaylists(playlists());
}

LibraryLoaded LibraryBloc::readLists() {
    return LibraryLoaded{repository_.fetchLibraryItems(), playlistRepository_->fetchPlaylists()};
}

template <typename Change>
void LibraryBloc::changeAndRefresh(Change&& change, const QString& errorText) {
    try {
        change();
        // Both lists are read again instead of patched, so the state shows what the stores hold.
        // The repository logs its own failures and returns, so a history write that failed still
        // ends here with the entries as stored; the catch serves what `change` or the folder store
        // lets through.
        emitState(readLists());
    } catch (const std::exception& e) {
        qCWarning(lcLibraryBloc).noquote() << errorText << e.what();
        emitState(LibraryError{errorText});
    }
}

void LibraryBloc::onLoadRequested() {
    emitState(LibraryLoading{});
    changeAndRefresh(
        [this] {
            // Old history goes once per run, before the first list is shown.
            if (!autoDeleteApplied_) {
                // Set before the call, so auto-delete is tried once per run even when it fails or
                // removes nothing. It has to run before changeAndRefresh() reads the lists, or the
                // first list would still show the old entries.
                autoDeleteApplied_ = true;
                repository_.applyAutoDelete();
            }
        },
        QStringLiteral("Failed to load library history."));
}

void LibraryBloc::onProgressTick(const LibraryProgressTick& tick) {
    // Ticks only touch the store; open history screens refresh on the next load or change.
    try {
        repository_.updateProgressById(tick.mediaId, tick.progress, tick.positionMs,
                                       tick.seasonNumber, tick.episodeNumber);
    } catch (const std::exception& e) {
        qCDebug(lcLibraryBloc).noquote() << "Progress tick failed:" << e.what();
    }
}

QCoro::Task<> LibraryBloc::handle(LibraryEvent event) {
    std::visit(
        Overloaded{
            [this](const LibraryLoadRequested&) { onLoadRequested(); },
            [this](const LibraryProgressUpdated& e) {
                // The inner lambdas may capture the event by reference because changeAndRefresh()
                // calls them before it returns.
                changeAndRefresh([&] { repository_.saveProgress(e.media); },
                                 QStringLiteral("Failed to update progress."));
            },
            [this](const LibraryProgressTick& e) { onProgressTick(e); },
            [this](const LibraryPlaybackClosed&) {
                changeAndRefresh([&] { repository_.flushProgress(); },
                                 QStringLiteral("Failed to update progress."));
            },
            [this](const LibraryItemRemoved& e) {
                changeAndRefresh([&] { repository_.removeFromLibrary(e.id); },
                                 QStringLiteral("Failed to remove item."));
            },
            [this](const LibraryHistoryCleared&) {
                changeAndRefresh([&] { repository_.clearLibrary(); },
                                 QStringLiteral("Failed to clear history."));
            },
            [this](const PlaylistCreated& e) {
                changeAndRefresh([&] { playlistRepository_->createPlaylist(e.title, e.iconName); },
                                 QStringLiteral("Failed to create playlist."));
            },
            [this](const PlaylistMediaToggled& e) {
                changeAndRefresh(
                    [&] { playlistRepository_->toggleMediaInPlaylist(e.playlistId, e.media); },
                    QStringLiteral("Failed to update playlist."));
            },
            [this](const PlaylistDeleted& e) {
                changeAndRefresh([&] { playlistRepository_->deletePlaylist(e.playlistId); },
                                 QStringLiteral("Failed to delete playlist."));
            },
        },
        event);
    // Nothing above suspends, so an event's work and its emitted state are complete by this point;
    // co_return is what makes the function the coroutine its return type asks for.
    co_return;
}

} // namespace tavelo
