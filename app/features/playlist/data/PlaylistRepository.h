#pragma once

#include "services/PlaylistStore.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace tavelo {

class Box;

// The user's folders in the open `playlists_box` (text keys, the folder's id). Three example
// folders are written whenever the box is found empty. Nothing throws: a failure is logged and
// then does nothing (fetch returns an empty list).
class PlaylistRepository : public PlaylistStore {
public:
    // `now` gives the creation time that becomes a new folder's identifier (tests pin it).
    explicit PlaylistRepository(std::function<QDateTime()> now = &QDateTime::currentDateTime);

    // Every folder, in ascending order of id compared as text.
    QList<PlaylistModel> fetchPlaylists() override;
    // A new empty folder under the current time in milliseconds since 1970.
    void createPlaylist(const QString& title, const QString& iconName) override;
    void deletePlaylist(const QString& playlistId) override;
    // Adds `media` to the folder, or removes the title with the same identifier when it is there.
    // Does nothing when the folder does not exist.
    void toggleMediaInPlaylist(const QString& playlistId, const MediaListModel& media) override;

    // The example folders: ids "1", "2", "3".
    static QList<PlaylistModel> exampleFolders();

private:
    static Box& box();

    std::function<QDateTime()> now_;
};

} // namespace tavelo
