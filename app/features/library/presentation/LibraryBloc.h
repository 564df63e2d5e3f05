#pragma once

#include "bloc/Bloc.h"
#include "bloc/LoadStatus.h"
#include "library/data/LibraryRepository.h"
#include "library/presentation/PlaylistItemModel.h"
#include "models/MediaListItemModel.h"
#include "models/MediaListModel.h"
#include "models/PlaylistModel.h"
#include "services/PlaylistStore.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>
#include <variant>

namespace tavelo {

struct LibraryInitial {};
struct LibraryLoading {};
struct LibraryLoaded {
    QList<MediaListModel> items; // the history, most recently watched first
    QList<PlaylistModel> playlists;
};
struct LibraryError {
    QString message;
};
using LibraryState = std::variant<LibraryInitial, LibraryLoading, LibraryLoaded, LibraryError>;

struct LibraryLoadRequested {};
// Playback of `media` was chosen: its whole entry is written.
struct LibraryProgressUpdated {
    MediaListModel media;
};
// A player's position report; updates an existing entry only and emits nothing.
struct LibraryProgressTick {
    int mediaId = 0;
    double progress = 0.0;
    qint64 positionMs = 0;
    std::optional<int> seasonNumber;
    std::optional<int> episodeNumber;
};
// A player closed: its last tick goes to the disk and the lists show the positions reached.
struct LibraryPlaybackClosed {};
struct LibraryItemRemoved {
    int id = 0;
};
struct LibraryHistoryCleared {};
struct PlaylistCreated {
    QString title;
    QString iconName;
};
struct PlaylistMediaToggled {
    QString playlistId;
    MediaListModel media;
};
struct PlaylistDeleted {
    QString playlistId;
};
using LibraryEvent = std::variant<LibraryLoadRequested, LibraryProgressUpdated, LibraryProgressTick,
                                  LibraryPlaybackClosed, LibraryItemRemoved, LibraryHistoryCleared,
                                  PlaylistCreated, PlaylistMediaToggled, PlaylistDeleted>;

// The watch history and the user's folders, carried together: every change refreshes both, so
// each LibraryLoaded holds the current history and folders. One instance for the whole run (the
// root's): AppControllers::current()->libraryBloc()->add(LibraryProgressTick{...}).
// The first load of the run also applies the user's auto-delete choice to the history.
class LibraryBloc : public Bloc<LibraryState, LibraryEvent> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The root view owns the library controller")
    Q_PROPERTY(tavelo::LoadStatus status READ status NOTIFY stateChanged)
    // The history, most recently watched first; empty unless loaded.
    Q_PROPERTY(tavelo::MediaListItemModel* items READ itemModel CONSTANT)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY stateChanged)
    // The folders in folder order, each with its titles; empty unless loaded.
    Q_PROPERTY(tavelo::PlaylistItemModel* playlists READ playlistModel CONSTANT)

public:
    // `playlists` is the folder store (the playlist feature's repository in the app).
    LibraryBloc(LibraryRepository& repository, std::unique_ptr<PlaylistStore> playlists,
                QObject* parent = nullptr);
    ~LibraryBloc() override;

    LoadStatus status() const;
    // The loaded lists; empty unless loaded.
    const QList<MediaListModel>& items() const;
    const QList<PlaylistModel>& playlists() const;
    int itemCount() const { return int(items().size()); }
    // The same lists as QML reads them.
    MediaListItemModel* itemModel() { return &itemModel_; }
    PlaylistItemModel* playlistModel() { return &playlistModel_; }

    // For QML: each sends its event.
    Q_INVOKABLE void load() { add(LibraryLoadRequested{}); }
    Q_INVOKABLE void recordProgress(const tavelo::MediaListModel& media) {
        add(LibraryProgressUpdated{media});
    }
    Q_INVOKABLE void removeItem(int id) { add(LibraryItemRemoved{id}); }
    Q_INVOKABLE void clearHistory() { add(LibraryHistoryCleared{}); }
    Q_INVOKABLE void createPlaylist(const QString& title, const QString& iconName) {
        add(PlaylistCreated{title, iconName});
    }
    Q_INVOKABLE void togglePlaylistMedia(const QString& playlistId,
                                         const tavelo::MediaListModel& media) {
        add(PlaylistMediaToggled{playlistId, media});
    }
    Q_INVOKABLE void deletePlaylist(const QString& playlistId) { add(PlaylistDeleted{playlistId}); }
    // Brings the progress ticks so far to the disk; a closing player calls it (and so does the
    // app when it quits).
    Q_INVOKABLE void flushProgress() { repository_.flushProgress(); }
    // The loaded folder with this id (a PlaylistModel), or null: the folder screen follows it.
    Q_INVOKABLE QVariant playlistById(const QString& playlistId) const;
    // The titles of the loaded folder with this id, or null; a folder page's list model, kept
    // while the folder exists.
    Q_INVOKABLE tavelo::MediaListItemModel* playlistItems(const QString& playlistId) const {
        return playlistModel_.mediaItems(playlistId);
    }

protected:
    QCoro::Task<> handle(LibraryEvent event) override;

private:
    void onLoadRequested();
    void onProgressTick(const LibraryProgressTick& tick);
    // Runs `change`, then emits both lists freshly read; an exception emits `errorText`.
    template <typename Change> void changeAndRefresh(Change&& change, const QString& errorText);
    LibraryLoaded readLists();
    void onStateReplaced() override;

    LibraryRepository& repository_;
    std::unique_ptr<PlaylistStore> playlistRepository_;
    bool autoDeleteApplied_ = false;
    MediaListItemModel itemModel_{this};
    PlaylistItemModel playlistModel_{this};
};

} // namespace tavelo
