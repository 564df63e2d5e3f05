/*
 * Converts a stream description between JSON, its struct and the forms used for display and logs;
 * reading is lenient, so missing fields become empty text.
 */
#include "moviebox_player/data/MovieBoxSource.h"

#include "json/JsonReader.h"

namespace tavelo {

namespace {

// Null and absent values are caught first so that they end up as an empty string; the rest is left
// to the JSON reader's text conversion.
QString textOf(const QJsonValue& value) {
    return value.isNull() || value.isUndefined() ? QString() : JsonReader::anyAsText(value);
}

} // namespace

QString MovieBoxSource::label() const {
    if (!provider.isEmpty() && !quality.isEmpty())
        return provider + QStringLiteral(" • ") + quality;
    if (!provider.isEmpty())
        return provider;
    return quality;
}

QString MovieBoxSource::toString() const {
    // The three values go into one arg call, which replaces all markers in a single pass. With
    // chained calls, a percent sequence such as "%20" in the url could be taken for a marker.
    return QStringLiteral("MovieBoxSource(provider: %1, quality: %2, url: %3)")
        .arg(provider, quality, url);
}

QVariantMap MovieBoxSource::headerMap() const {
    QVariantMap map;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

MovieBoxSource MovieBoxSource::fromJson(const QJsonObject& json) {
    MovieBoxSource source;
    source.url = textOf(json.value(QLatin1String("url")));
    source.quality = textOf(json.value(QLatin1String("quality")));
    source.format = textOf(json.value(QLatin1String("format")));
    source.provider = textOf(json.value(QLatin1String("provider")));
    const QJsonValue headers = json.value(QLatin1String("headers"));
    // Anything but an object leaves the map empty. A header whose value is null is kept, with
    // empty text.
    if (headers.isObject()) {
        const QJsonObject object = headers.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it)
            source.headers.insert(it.key(), textOf(it.value()));
    }
    return source;
}

QJsonObject MovieBoxSource::toJson() const {
    QJsonObject headerObject;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        headerObject.insert(it.key(), it.value());
    return QJsonObject{{QStringLiteral("url"), url},
                       {QStringLiteral("quality"), quality},
                       {QStringLiteral("format"), format},
                       {QStringLiteral("provider"), provider},
                       {QStringLiteral("headers"), headerObject}};
}

} // namespace tavelo
