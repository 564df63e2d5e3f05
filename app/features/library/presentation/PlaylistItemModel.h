#pragma once

#include "models/KeyedListModel.h"
#include "models/MediaListItemModel.h"
#include "models/PlaylistModel.h"

#include <QHash>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace tavelo {

// The user's folders for QML views, keyed by folder id. Each folder's titles are a list model
// of their own (the `mediaItems` role), kept for as long as the folder exists and updated row by
// row, so a page showing one folder follows it without rebuilding.
//
//     QML:  ListView { model: libraryBloc.playlists
//                      delegate: Row { required property var playlist; required property var
//                      mediaItems } }
class PlaylistItemModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The library controller owns the folders")
public:
    enum Role {
        PlaylistRole = Qt::UserRole + 1, // the whole folder (playlistModel)
        PlaylistIdRole,
        TitleRole,
        IconNameRole,
        ItemCountRole,
        MediaItemsRole, // the folder's titles (a MediaListItemModel)
    };
    Q_ENUM(Role)

    explicit PlaylistItemModel(QObject* parent = nullptr)
        : KeyedListModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<PlaylistModel>& playlists() const { return playlists_; }
    // Replaces the folders; see KeyedListModel::replaceRows for the signals. The titles of a
    // folder that stays are updated in its own model.
    void setPlaylists(QList<PlaylistModel> playlists);
    // The folder at `row`, or an empty one outside the list.
    Q_INVOKABLE tavelo::PlaylistModel get(int row) const;
    // The titles of the folder with this id, or null; owned by this model.
    Q_INVOKABLE tavelo::MediaListItemModel* mediaItems(const QString& playlistId) const;

private:
    QList<PlaylistModel> playlists_;
    // One titles model per folder id.
    QHash<QString, MediaListItemModel*> contents_;
};

} // namespace tavelo
