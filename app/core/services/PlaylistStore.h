#pragma once

#include "models/MediaListModel.h"
#include "models/PlaylistModel.h"

#include <QList>
#include <QString>

namespace tavelo {

// The user's folders as the library reads and changes them. A store logs its own failures; a
// failed call changes nothing (and a failed fetch gives an empty list).
class PlaylistStore {
public:
    virtual ~PlaylistStore() = default;
    virtual QList<PlaylistModel> fetchPlaylists() = 0;
    virtual void createPlaylist(const QString& title, const QString& iconName) = 0;
    virtual void deletePlaylist(const QString& playlistId) = 0;
    // Adds `media` to the folder, or removes it when it is already there.
    virtual void toggleMediaInPlaylist(const QString& playlistId, const MediaListModel& media) = 0;
};

} // namespace tavelo
