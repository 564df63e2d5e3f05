/*
 * Reads a playlist from its stored JSON, writes it back and answers questions about its titles.
 * Reading is strict about the id and the title but falls back to a default icon, and each title is
 * handled by MediaListModel in both directions.
 */
#include "models/PlaylistModel.h"

#include <QJsonArray>

namespace tavelo {

namespace {
// A required text: absent, null or another type fails the record.
QString requiredText(const JsonReader& json, JsonKey key) {
    const QJsonValue value = json.value(key);
    // A number or a boolean is refused too, not converted. This relies on fail throwing, since
    // toString would turn such a value into "".
    if (!value.isString())
        JsonReader::fail(key, "a string");
    return value.toString();
}
} // namespace

PlaylistModel PlaylistModel::fromJson(const JsonReader& json) {
    QString id = requiredText(json, "id");
    QString title = requiredText(json, "title");
    QString iconName = json.text("iconName", kDefaultIcon);
    QList<MediaListModel> items = json.objects(
        "mediaItems", [](const JsonReader& item) { return MediaListModel::fromJson(item); });
    return PlaylistModel(std::move(id), std::move(title), std::move(iconName), std::move(items));
}

OrderedJsonObject PlaylistModel::toJson() const {
    QList<OrderedJsonObject> items;
    items.reserve(mediaItems_.size());
    for (const MediaListModel& media : mediaItems_)
        items.append(media.toJson());
    OrderedJsonObject out;
    out.insert("id", id_).insert("title", title_).insert("iconName", iconName_);
    out.insert("mediaItems", std::move(items));
    return out;
}

bool PlaylistModel::containsMedia(int mediaId) const {
    // Walks the list and stops at the first match; an empty folder gives false.
    return std::any_of(mediaItems_.begin(), mediaItems_.end(),
                       [mediaId](const MediaListModel& media) { return media.id() == mediaId; });
}

// Builds a new list of copies on each read of the property, so a loop in QML should read it once.
QVariantList PlaylistModel::mediaItemValues() const {
    QVariantList values;
    values.reserve(mediaItems_.size());
    for (const MediaListModel& media : mediaItems_)
        values.append(QVariant::fromValue(media));
    return values;
}

} // namespace tavelo
