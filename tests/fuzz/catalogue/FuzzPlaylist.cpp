// A stored playlist folder, handed back by its box as a map made from the JSON object: it reads or
// fails with JsonReadError, and writes back and reads again equal.
#include "FuzzSupport.h"
#include "models/PlaylistModel.h"

#include <QVariantMap>

using namespace tavelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const JsonReader json = JsonReader::parse(fuzz::bytes(data, size));
        const PlaylistModel folder =
            PlaylistModel::fromJson(QJsonObject::fromVariantMap(json.object().toVariantMap()));
        fuzz::check(folder.itemCount() == folder.mediaItems().size(), "item count");
        for (const MediaListModel& media : folder.mediaItems())
            fuzz::check(folder.containsMedia(media.id()), "holds its items");
        const PlaylistModel back = PlaylistModel::fromJson(
            QJsonObject::fromVariantMap(folder.toJson().toJsonObject().toVariantMap()));
        fuzz::check(back.id() == folder.id() && back.title() == folder.title() &&
                        back.iconName() == folder.iconName() &&
                        back.itemCount() == folder.itemCount(),
                    "folder reads back equal");
        for (qsizetype i = 0; i < folder.mediaItems().size(); ++i) {
            const auto& a = folder.mediaItems().at(i).fields();
            const auto& b = back.mediaItems().at(i).fields();
            fuzz::check(a.id == b.id && a.title == b.title && a.mediaType == b.mediaType &&
                            a.posterPath == b.posterPath && a.genreIds == b.genreIds,
                        "items read back equal");
        }
    } catch (const JsonReadError&) {
    }
    return 0;
}
