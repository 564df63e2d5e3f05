/*
 * Carries a running download between the forms it is needed in: a map for QML, the text of a
 * notification, and the JSON kept in its task's metadata. toJson() and fromJson() are a pair, so a
 * field added to one needs its counterpart in the other.
 */
#include "downloads/presentation/ActiveDownload.h"

#include <QVariant>

namespace tavelo {

namespace {
// An absent value is written as null, which the type checks in fromJson() read back as absent.
template <typename T> QJsonValue orNull(const std::optional<T>& value) {
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}
template <typename T> QVariant orNullVariant(const std::optional<T>& value) {
    return value ? QVariant(*value) : QVariant();
}
// Tells a missing number from zero: 0 gives 0, while null, a string or no key at all gives
// nothing.
std::optional<int> optInt(const QJsonValue& value) {
    return value.isDouble() ? std::optional<int>(value.toInt()) : std::nullopt;
}
} // namespace

QString ActiveDownload::notificationText() const {
    return title + QStringLiteral(" (") + quality + QLatin1Char(')');
}

// `percent` drops the fraction, so 0.426 shows as 42 and 100 appears only at 1.0.
QVariantMap ActiveDownload::toVariantMap(const QString& downloadKey) const {
    return {
        {QStringLiteral("downloadKey"), downloadKey},
        {QStringLiteral("id"), id},
        {QStringLiteral("title"), title},
        {QStringLiteral("posterUrl"), posterUrl.value_or(QString())},
        {QStringLiteral("mediaType"), mediaType},
        {QStringLiteral("quality"), quality},
        {QStringLiteral("progress"), progress},
        {QStringLiteral("percent"), int(progress * 100)},
        {QStringLiteral("seasonNumber"), orNullVariant(seasonNumber)},
        {QStringLiteral("episodeNumber"), orNullVariant(episodeNumber)},
    };
}

// `progress` is left out, so a download read back starts at 0.0 until its transfer reports again.
QJsonObject ActiveDownload::toJson() const {
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("title"), title},
        {QStringLiteral("posterUrl"), orNull(posterUrl)},
        {QStringLiteral("mediaType"), mediaType},
        {QStringLiteral("quality"), quality},
        {QStringLiteral("seasonNumber"), orNull(seasonNumber)},
        {QStringLiteral("episodeNumber"), orNull(episodeNumber)},
    };
}

// Only the id and the title are required. A missing media type becomes an empty string and a
// missing quality "Default".
std::optional<ActiveDownload> ActiveDownload::fromJson(const QJsonObject& json) {
    if (!json.value(QStringLiteral("id")).isDouble() ||
        !json.value(QStringLiteral("title")).isString())
        return std::nullopt;
    ActiveDownload a;
    a.id = json.value(QStringLiteral("id")).toInt();
    a.title = json.value(QStringLiteral("title")).toString();
    if (json.value(QStringLiteral("posterUrl")).isString())
        a.posterUrl = json.value(QStringLiteral("posterUrl")).toString();
    a.mediaType = json.value(QStringLiteral("mediaType")).toString();
    a.quality = json.value(QStringLiteral("quality")).toString(QStringLiteral("Default"));
    a.seasonNumber = optInt(json.value(QStringLiteral("seasonNumber")));
    a.episodeNumber = optInt(json.value(QStringLiteral("episodeNumber")));
    return a;
}

} // namespace tavelo
