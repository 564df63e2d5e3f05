/*
 * Moves a saved download between its struct and the JSON stored for it. fromJson stops at the
 * first required key that is missing or wrong, and toJson writes the fields back. The record's key
 * is derived from four fields, not stored, so changing the id, quality, season or episode points
 * at another record.
 */
#include "downloads/data/DownloadModel.h"

#include "downloads/data/DownloadKey.h"
#include "json/IsoDateTime.h"
#include "json/JsonReader.h"
#include "json/OrderedJsonObject.h"

#include <QVariant>

namespace tavelo {

namespace {
// The presence check comes first so that a missing key fails here and text() is read only for a
// key that exists.
QString requiredText(const JsonReader& json, JsonKey key) {
    if (!json.has(key))
        JsonReader::fail(key, "a string");
    return json.text(key);
}
} // namespace

QString DownloadModel::downloadKey() const {
    return DownloadKey::of(id, quality, seasonNumber, episodeNumber);
}

QVariant DownloadModel::seasonValue() const {
    // An absent number becomes an invalid QVariant, which QML sees as undefined, not as 0.
    return seasonNumber ? QVariant(*seasonNumber) : QVariant();
}

QVariant DownloadModel::episodeValue() const {
    return episodeNumber ? QVariant(*episodeNumber) : QVariant();
}

DownloadModel DownloadModel::fromJson(const QJsonObject& object) {
    const JsonReader json(object);
    DownloadModel m;
    if (!json.has("id"))
        JsonReader::fail("id", "an integer");
    m.id = json.integer("id");
    m.title = requiredText(json, "title");
    m.posterUrl = json.optText("posterUrl");
    m.filePath = requiredText(json, "filePath");
    m.mediaType = requiredText(json, "mediaType");
    m.fileSize = requiredText(json, "fileSize");
    // A record without a quality gets the same "Default" as a new model, so film 27205 yields
    // "27205_Default_0_0".
    m.quality = json.text("quality", QStringLiteral("Default"));
    const std::optional<QDateTime> at = json.optDateTime("downloadedAt");
    if (!at)
        JsonReader::fail("downloadedAt", "a date-time text");
    // The dereference relies on fail having thrown for a missing date.
    m.downloadedAt = *at;
    m.seasonNumber = json.optInteger("seasonNumber");
    m.episodeNumber = json.optInteger("episodeNumber");
    return m;
}

OrderedJsonObject DownloadModel::toJson() const {
    OrderedJsonObject json;
    json.insert("id", id)
        .insert("title", title)
        .insert("posterUrl", OrderedJsonObject::orNull(posterUrl))
        .insert("filePath", filePath)
        .insert("mediaType", mediaType)
        .insert("fileSize", fileSize)
        .insert("quality", quality)
        .insert("downloadedAt", IsoDateTime::format(downloadedAt))
        .insert("seasonNumber", OrderedJsonObject::orNull(seasonNumber))
        .insert("episodeNumber", OrderedJsonObject::orNull(episodeNumber));
    return json;
}

} // namespace tavelo
