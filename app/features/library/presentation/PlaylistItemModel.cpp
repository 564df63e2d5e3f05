/*
 * Presents the folders as rows and keeps, beside them, a hash from folder id to a list model of
 * that folder's titles. setPlaylists() changes both in a fixed order: fill the titles models,
 * replace the rows, then drop the models of folders that are gone.
 */
#include "library/presentation/PlaylistItemModel.h"

#include <QSet>

namespace tavelo {

int PlaylistItemModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : int(playlists_.size());
}

QVariant PlaylistItemModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.parent().isValid() || index.row() >= playlists_.size())
        return {};
    const PlaylistModel& folder = playlists_[index.row()];
    switch (role) {
    case PlaylistRole:
        return QVariant::fromValue(folder);
    case PlaylistIdRole:
        return folder.id();
    case TitleRole:
    case Qt::DisplayRole:
        return folder.title();
    case IconNameRole:
        return folder.iconName();
    case ItemCountRole:
        return folder.itemCount();
    case MediaItemsRole:
        return QVariant::fromValue(contents_.value(folder.id()));
    default:
        return {};
    }
}

QHash<int, QByteArray> PlaylistItemModel::roleNames() const {
    static const QHash<int, QByteArray> names{
        {PlaylistRole, "playlist"}, {PlaylistIdRole, "playlistId"}, {TitleRole, "title"},
        {IconNameRole, "iconName"}, {ItemCountRole, "itemCount"},   {MediaItemsRole, "mediaItems"},
    };
    return names;
}

void PlaylistItemModel::setPlaylists(QList<PlaylistModel> playlists) {
    // A new folder's titles model exists before its row is announced; a gone folder's model
    // outlives its row until the views have let go of it.
    QSet<QString> present;
    for (const PlaylistModel& folder : playlists) {
        present.insert(folder.id());
        // For a new id, operator[] inserts a null pointer, and the reference lets the new model be
        // stored in that slot. Folders sharing an id would share one model, showing the titles of
        // the last.
        MediaListItemModel*& contents = contents_[folder.id()];
        if (!contents)
            contents = new MediaListItemModel(this);
        contents->setItems(folder.mediaItems());
    }
    replaceRows(playlists_, std::move(playlists),
                [](const PlaylistModel& a, const PlaylistModel& b) { return a.id() == b.id(); });
    for (auto it = contents_.begin(); it != contents_.end();) {
        if (present.contains(it.key())) {
            ++it;
            continue;
        }
        // Deletion waits for the event loop, so delegates still bound to the model do not lose it
        // mid-update. erase() returns the next entry, which is why only the kept branch advances
        // the iterator.
        it.value()->deleteLater();
        it = contents_.erase(it);
    }
}

PlaylistModel PlaylistItemModel::get(int row) const {
    return row >= 0 && row < playlists_.size() ? playlists_[row] : PlaylistModel();
}

MediaListItemModel* PlaylistItemModel::mediaItems(const QString& playlistId) const {
    return contents_.value(playlistId);
}

} // namespace tavelo
