/*
 * Keeps the user's folders as one map record per folder in a box that is looked up again for each
 * operation. Reading turns the records back into PlaylistModel objects and writing turns a model
 * into JSON, so both directions depend on toJson and fromJson agreeing. No folder is cached here;
 * the one piece of state is the clock that new identifiers are made from. Fetching, creating,
 * deleting and toggling each catch std::exception themselves and log it, so callers get no error
 * to handle.
 */
#include "playlist/data/PlaylistRepository.h"

#include "foundation/Logging.h"
#include "storage/Box.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"

#include <QJsonObject>

namespace {
Q_LOGGING_CATEGORY(lcPlaylistRepository, "tavelo.library.PlaylistRepository")
} // namespace

namespace tavelo {

PlaylistRepository::PlaylistRepository(std::function<QDateTime()> now)
    : now_(std::move(now)) {}

Box& PlaylistRepository::box() {
    return Boxes::box(BoxNames::playlists);
}

QList<PlaylistModel> PlaylistRepository::exampleFolders() {
    return {
        PlaylistModel(QStringLiteral("1"), QStringLiteral("Weekend Binge"),
                      QStringLiteral("local_activity"), {}),
        PlaylistModel(QStringLiteral("2"), QStringLiteral("Sci-Fi Masterpieces"),
                      QStringLiteral("rocket_launch"), {}),
        PlaylistModel(QStringLiteral("3"), QStringLiteral("Blockbuster Action"),
                      QStringLiteral("flash_on"), {}),
    };
}

QList<PlaylistModel> PlaylistRepository::fetchPlaylists() {
    try {
        Box& playlists = box();
        // Seeding happens on read, so deleting the last folder brings the three examples back at
        // the next fetch.
        if (playlists.isEmpty()) {
            QList<std::pair<BoxKey, QVariant>> examples;
            for (const PlaylistModel& folder : exampleFolders())
                examples.append({folder.id(), folder.toJson().toJsonObject()});
            playlists.putAll(examples);
        }
        QList<PlaylistModel> out;
        out.reserve(playlists.length());
        // Text keys list in text order, which is the folder order.
        for (const QVariant& value : playlists.values()) {
            // One record of another type abandons the whole fetch: the throw lands in the catch
            // below and the caller gets an empty list, not the folders read so far.
            if (value.typeId() != QMetaType::QVariantMap)
                throw JsonReadError(QString(), QStringLiteral("a folder record"));
            out.append(PlaylistModel::fromJson(QJsonObject::fromVariantMap(value.toMap())));
        }
        return out;
    } catch (const std::exception& e) {
        qCWarning(lcPlaylistRepository).noquote() << "Error fetching playlists:" << e.what();
        return {};
    }
}

void PlaylistRepository::createPlaylist(const QString& title, const QString& iconName) {
    try {
        // The identifier is also the sort key and is compared as text: a folder made at
        // 1700000000000 lists after "1" and before "2".
        const QString id = QString::number(now_().toMSecsSinceEpoch());
        box().put(id, PlaylistModel(id, title, iconName, {}).toJson().toJsonObject());
    } catch (const std::exception& e) {
        qCWarning(lcPlaylistRepository).noquote() << "Error creating playlist:" << e.what();
    }
}

void PlaylistRepository::deletePlaylist(const QString& playlistId) {
    try {
        box().remove(playlistId);
    } catch (const std::exception& e) {
        qCWarning(lcPlaylistRepository).noquote() << "Error deleting playlist:" << e.what();
    }
}

void PlaylistRepository::toggleMediaInPlaylist(const QString& playlistId,
                                               const MediaListModel& media) {
    try {
        Box& playlists = box();
        const QVariant stored = playlists.get(playlistId);
        if (stored.typeId() != QMetaType::QVariantMap)
            return; // deleted meanwhile, or never there
        const PlaylistModel folder =
            PlaylistModel::fromJson(QJsonObject::fromVariantMap(stored.toMap()));
        // Edits a copy of the list; the stored record changes only at the final put, which
        // rewrites the folder whole.
        QList<MediaListModel> items = folder.mediaItems();
        const auto present = std::find_if(items.begin(), items.end(), [&](const MediaListModel& m) {
            return m.id() == media.id();
        });
        if (present == items.end()) {
            items.append(media);
            qCDebug(lcPlaylistRepository).noquote()
                << "Added media item" << media.id() << "to playlist" << playlistId;
        } else {
            items.erase(present);
            qCDebug(lcPlaylistRepository).noquote()
                << "Removed media item" << media.id() << "from playlist" << playlistId;
        }
        // Identifier, title and icon carry over unchanged; only the list of items differs.
        const PlaylistModel updated(folder.id(), folder.title(), folder.iconName(),
                                    std::move(items));
        playlists.put(playlistId, updated.toJson().toJsonObject());
    } catch (const std::exception& e) {
        qCWarning(lcPlaylistRepository).noquote() << "Error updating playlist:" << e.what();
    }
}

} // namespace tavelo
