/*
 * Converts one subtitle record between the service's JSON and the four texts that are kept.
 * Reading checks three numeric fields first, so a malformed record throws before a value is built,
 * then turns the kept fields into text; writing uses the same four keys.
 */
#include "moviebox_player/data/SubtitleSource.h"

#include "json/JsonReader.h"

namespace tavelo {

namespace {

// Null and absent values are caught first, so they become an empty text and never reach the
// general conversion.
QString textOf(const QJsonValue& value) {
    return value.isNull() || value.isUndefined() ? QString() : JsonReader::anyAsText(value);
}

// Not kept, but a value that is neither a number nor numeric text marks the answer as broken.
void checkNumeric(const QJsonObject& json, QLatin1String key) {
    const QJsonValue value = json.value(key);
    if (value.isNull() || value.isUndefined() || value.isDouble())
        return;
    if (value.isString()) {
        bool ok = false;
        // Text such as " 23.976 " passes once trimmed; "25 fps" does not and falls through to the
        // throw.
        value.toString().trimmed().toDouble(&ok);
        if (ok)
            return;
    }
    JsonReader::fail(JsonKey(key), "a number or numeric text");
}

} // namespace

SubtitleSource SubtitleSource::fromJson(const QJsonObject& json) {
    checkNumeric(json, QLatin1String("score"));
    checkNumeric(json, QLatin1String("fps"));
    checkNumeric(json, QLatin1String("framerate"));
    SubtitleSource subtitle;
    subtitle.id = textOf(json.value(QLatin1String("id")));
    subtitle.language = textOf(json.value(QLatin1String("language")));
    subtitle.languageName = textOf(json.value(QLatin1String("language_name")));
    subtitle.url = textOf(json.value(QLatin1String("url")));
    return subtitle;
}

QJsonObject SubtitleSource::toJson() const {
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("language"), language},
                       {QStringLiteral("language_name"), languageName},
                       {QStringLiteral("url"), url}};
}

} // namespace tavelo
