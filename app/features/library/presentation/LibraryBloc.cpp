#include "library/presentation/LibraryBloc.h"

#include "foundation/Logging.h"

#include <QCoreApplication>

namespace tavelo {

namespace {
const QList<MediaListModel> kNoItems;
const QList<PlaylistModel> kNoPlaylists;

template <class... Ts> struct Overloaded : Ts... { using Ts::operator()...; };
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;
} // namespace

LibraryBloc::LibraryBloc(LibraryRepository& repository, std::unique_ptr<PlaylistStore> playlists,
                         QObject* parent)
    : Bloc(LibraryInitial{}, parent)
    , repository_(repository)
    , playlistRepository_(std::move(playlists)) {
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &LibraryBloc::flushProgress);
}

LibraryBloc::~LibraryBloc() = default;

QString LibraryBloc::errorMessage() const {
    const auto* error = std::get_if<LibraryError>(&state());
    return error ? error->message : QString();
}

const QList<MediaListModel>& LibraryBloc::items() const {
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

void LibraryBloc::cacheValues() {
    itemValues_.clear();
    playlistValues_.clear();
    itemValues_.reserve(items().size());
    for (const MediaListModel& media : items())
        itemValues_.append(QVariant::fromValue(media));
    for (const PlaylistModel& folder : playlists())
        playlistValues_.append(QVariant::fromValue(folder));
}

LibraryLoaded LibraryBloc::readLists() {
    return LibraryLoaded{repository_.fetchLibraryItems(), playlistRepository_->fetchPlaylists()};
}

template <typename Change>
void LibraryBloc::changeAndRefresh(Change&& change, const QString& errorText) {
    try {
        change();
        emitState(readLists());
    } catch (const std::exception& e) {
        qCWarning(lcLibrary).noquote() << "[LibraryBloc]" << errorText << e.what();
        emitState(LibraryError{errorText});
    }
}

void LibraryBloc::onLoadRequested() {
    emitState(LibraryLoading{});
    changeAndRefresh(
        [this] {
            // Old history goes once per run, before the first list is shown.
            if (!autoDeleteApplied_) {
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
        qCDebug(lcLibrary).noquote() << "[LibraryBloc] Progress tick failed:" << e.what();
    }
}

QCoro::Task<> LibraryBloc::handle(LibraryEvent event) {
    std::visit(
        Overloaded{
            [this](const LibraryLoadRequested&) { onLoadRequested(); },
            [this](const LibraryProgressUpdated& e) {
                changeAndRefresh([&] { repository_.saveProgress(e.media); },
                                 QStringLiteral("Failed to update progress."));
            },
            [this](const LibraryProgressTick& e) { onProgressTick(e); },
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
    co_return;
}

} // namespace tavelo
