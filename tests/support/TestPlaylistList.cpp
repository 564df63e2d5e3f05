/*
 * Builds playlists from QML maps with the app's JSON reader and hands the finished list over in
 * one call; a folder that fails to read is logged and left out.
 */
#include "support/TestPlaylistList.h"

#include "json/JsonReadError.h"

#include <QJsonObject>
#include <QtDebug>

namespace tavelo::test {

void TestPlaylistList::assign(const QVariantList& folders) {
    QList<PlaylistModel> playlists;
    for (const QVariant& folder : folders) {
        try {
            playlists.append(PlaylistModel::fromJson(QJsonObject::fromVariantMap(folder.toMap())));
        } catch (const JsonReadError& e) {
            qWarning() << "[TestPlaylistList] Unreadable folder:" << e.what() << folder;
        }
    }
    setPlaylists(std::move(playlists));
}

} // namespace tavelo::test
