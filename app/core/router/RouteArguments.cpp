/*
 * Turns a route's path parameters and its untyped payload into the checked argument map for a
 * page. The public builders read each value through the helpers above them, which rest on
 * isNullish(), integerValue() and parseId(). A payload of the wrong shape throws RouteError
 * through fail(), while an absent optional value becomes a fallback or an explicit null, so its
 * key is still in the result. Nothing is kept between calls.
 */
#include "router/RouteArguments.h"

#include "config/AppConfig.h"
#include "models/MediaListModel.h"
#include "router/RouteError.h"

#include <QMetaType>
#include <cmath>
#include <limits>

namespace tavelo {

namespace {

// Being noreturn, it lets callers use the checked value straight after the test, as requiredId()
// does with its optional.
[[noreturn]] void fail(const QString& message) {
    throw RouteError(message.toStdString());
}

QString typeNameOf(const QVariant& value) {
    return value.isValid() ? QString::fromLatin1(value.typeName()) : QStringLiteral("nothing");
}

// The payload as a map; absent or null gives an empty map, anything else is the caller's mistake.
QVariantMap optionalMap(const QVariant& payload, const QString& route) {
    if (RouteArguments::isNullish(payload))
        return {};
    // The exact type is required because toMap() on, say, a text would quietly give an empty map
    // and hide the mistake.
    if (payload.typeId() != QMetaType::QVariantMap)
        fail(QStringLiteral("%1 takes a map payload, got %2").arg(route, typeNameOf(payload)));
    return payload.toMap();
}

// An optional text value of a payload map: absent or null gives `fallback`.
QVariant optionalText(const QVariantMap& map, const QString& key, const QString& route,
                      const QVariant& fallback = QVariant::fromValue(nullptr)) {
    const QVariant value = map.value(key);
    if (RouteArguments::isNullish(value))
        return fallback;
    // Nothing is converted: a title given as the number 7 is refused, not turned into "7". An
    // empty text is accepted as it is.
    if (value.typeId() != QMetaType::QString)
        fail(QStringLiteral("%1: %2 must be text, got %3").arg(route, key, typeNameOf(value)));
    return value;
}

// Gives null for an absent value, otherwise an int, or a qint64 when `wide` is set. 3000000000 is
// refused as an int but accepted as wide; a double 2.0 becomes 2, and the text "5" is refused
// because integerValue() takes no text.
QVariant optionalInteger(const QVariantMap& map, const QString& key, const QString& route,
                         bool wide = false) {
    const QVariant value = map.value(key);
    if (RouteArguments::isNullish(value))
        return QVariant::fromValue(nullptr);
    const auto number = RouteArguments::integerValue(value);
    // The test of `number` comes first, as the range checks read through it.
    const bool fits = number && (wide || (*number >= std::numeric_limits<int>::min() &&
                                          *number <= std::numeric_limits<int>::max()));
    if (!fits)
        fail(QStringLiteral("%1: %2 must be an integer, got %3")
                 .arg(route, key,
                      value.toString().isEmpty() ? typeNameOf(value) : value.toString()));
    return wide ? QVariant::fromValue(*number) : QVariant(static_cast<int>(*number));
}

// Checks presence only, so an empty text passes. The type is left to the optional helper the
// caller runs next on the same key.
QVariant requiredValue(const QVariantMap& map, const QString& key, const QString& route) {
    if (RouteArguments::isNullish(map.value(key)))
        fail(QStringLiteral("%1: the payload lacks %2").arg(route, key));
    return map.value(key);
}

int requiredId(const QVariantMap& params, const QString& route) {
    const QString text = params.value(QStringLiteral("id")).toString();
    const auto id = RouteArguments::parseId(text);
    if (!id)
        fail(QStringLiteral("%1 needs a numeric id, got \"%2\"").arg(route, text));
    return *id;
}

// The placeholder the details page shows until the title's details arrive.
MediaListModel loadingItem(int id, const QString& type) {
    MediaListModel::Fields fields;
    fields.id = id;
    fields.mediaType = type;
    fields.title = QStringLiteral("Loading...");
    return MediaListModel(std::move(fields));
}

} // namespace

std::optional<int> RouteArguments::optionalInt(const QVariant& value) {
    if (isNullish(value))
        return std::nullopt;
    const std::optional<qint64> number = integerValue(value);
    return number ? std::optional<int>(int(*number)) : std::nullopt;
}

// Covers both forms of absence: a key missing from a map reads as an invalid variant, and a QML
// null arrives as a nullptr variant. Empty text, 0 and false count as present.
bool RouteArguments::isNullish(const QVariant& value) {
    return !value.isValid() || value.typeId() == QMetaType::Nullptr;
}

// Accepts an optional sign followed by ASCII digits and nothing else. "42" gives 42 and "-7" gives
// -7; an empty text, a lone "+", "4a" and " 42" give no value.
std::optional<int> RouteArguments::parseId(const QString& text) {
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    if (i == text.size())
        return std::nullopt;
    // Scanned by hand because toInt() alone would accept surrounding spaces.
    for (qsizetype j = i; j < text.size(); ++j) {
        if (text[j] < u'0' || text[j] > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // Digits can still overflow: "99999999999" passes the scan, but toInt() reports failure.
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Gives a value only where the variant holds a whole number that a qint64 can carry exactly. Texts
// and booleans fall to the default case, so "5" and true are not numbers here.
std::optional<qint64> RouteArguments::integerValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Checked before the conversion, since a larger unsigned value would come out negative.
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        // Numbers from QML may arrive as doubles, so whole ones are accepted: 3.0 gives 3, 2.5
        // gives nothing.
        const double d = value.toDouble();
        // 2^53: beyond it a double no longer holds every whole number.
        constexpr double kExact = 9007199254740992.0;
        // Infinity equals its own truncation, so it needs the finite test; the size limit also
        // keeps the cast below within range.
        if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > kExact)
            return std::nullopt;
        return static_cast<qint64>(d);
    }
    default:
        return std::nullopt;
    }
}

// This builder does not throw for a bad parameter or payload: a missing type becomes "movie", an
// unreadable id becomes 0, and a payload that is not a MediaListModel is replaced by the loading
// placeholder.
QVariantMap RouteArguments::mediaDetails(const QVariantMap& params, const QVariant& payload) {
    QString type = params.value(QStringLiteral("type")).toString();
    if (type.isEmpty())
        type = QStringLiteral("movie");
    const int id = parseId(params.value(QStringLiteral("id")).toString()).value_or(0);
    const bool isItem = payload.metaType() == QMetaType::fromType<MediaListModel>();
    const QVariant item = isItem ? payload : QVariant::fromValue(loadingItem(id, type));
    return {
        {QStringLiteral("type"), type}, {QStringLiteral("id"), id}, {QStringLiteral("item"), item}};
}

// Serves both player routes. Without `readsStreamKeys`, streamUrl and isOffline are neither
// checked nor put in the result, even if the payload has them.
QVariantMap RouteArguments::player(const QVariant& payload, bool readsStreamKeys) {
    const QString route =
        readsStreamKeys ? QStringLiteral("/player") : QStringLiteral("/moviebox-player");
    if (isNullish(payload))
        fail(QStringLiteral("%1 needs a payload map").arg(route));
    if (payload.typeId() != QMetaType::QVariantMap)
        fail(QStringLiteral("%1 takes a map payload, got %2").arg(route, typeNameOf(payload)));
    const QVariantMap map = payload.toMap();

    QVariantMap args;
    // Called for its check alone: optionalInteger() would let a missing mediaId through as null.
    requiredValue(map, QStringLiteral("mediaId"), route);
    args.insert(QStringLiteral("mediaId"), optionalInteger(map, QStringLiteral("mediaId"), route));
    for (const QString& key : {QStringLiteral("mediaType"), QStringLiteral("title")}) {
        requiredValue(map, key, route);
        args.insert(key, optionalText(map, key, route));
    }
    args.insert(QStringLiteral("subtitle"), optionalText(map, QStringLiteral("subtitle"), route));
    for (const QString& key : {QStringLiteral("seasonNumber"), QStringLiteral("episodeNumber")})
        args.insert(key, optionalInteger(map, key, route));
    // Read as wide, so the position is passed on as a qint64, unlike the season and episode
    // numbers, which are ints.
    args.insert(QStringLiteral("startPositionMs"),
                optionalInteger(map, QStringLiteral("startPositionMs"), route, true));
    if (readsStreamKeys) {
        args.insert(QStringLiteral("streamUrl"),
                    optionalText(map, QStringLiteral("streamUrl"), route));
        const QVariant offline = map.value(QStringLiteral("isOffline"));
        if (!isNullish(offline) && offline.typeId() != QMetaType::Bool)
            fail(QStringLiteral("%1: isOffline must be a boolean, got %2")
                     .arg(route, typeNameOf(offline)));
        // An absent isOffline stays null and is not turned into false, so the two remain
        // distinguishable.
        args.insert(QStringLiteral("isOffline"),
                    isNullish(offline) ? QVariant::fromValue(nullptr) : offline);
    }
    return args;
}

QString RouteArguments::sampleEmbedUrl() {
    return AppConfig::getOr(QStringLiteral("SAMPLE_EMBED_URL"),
                            QString::fromLatin1(kDefaultSampleEmbedUrl));
}

QVariantMap RouteArguments::embedPlayer(const QVariant& payload) {
    QString url;
    if (!isNullish(payload)) {
        if (payload.typeId() != QMetaType::QString && payload.typeId() != QMetaType::QUrl)
            fail(QStringLiteral("/embed-player takes the embed page address as text, got %1")
                     .arg(typeNameOf(payload)));
        url = payload.toString();
    }
    // Catches an absent payload as well as an empty text or an empty QUrl.
    if (url.isEmpty())
        url = sampleEmbedUrl();
    return {{QStringLiteral("url"), url}};
}

QVariantMap RouteArguments::person(const QVariantMap& params, const QVariant& payload) {
    const QString route = QStringLiteral("/person/:id");
    // The id is checked before the payload, so when both are wrong the error names the id.
    const int id = requiredId(params, route);
    const QVariantMap extra = optionalMap(payload, route);
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("name"),
         optionalText(extra, QStringLiteral("name"), route, QStringLiteral("Cast Member"))},
        {QStringLiteral("profileUrl"), optionalText(extra, QStringLiteral("profileUrl"), route)}};
}

QVariantMap RouteArguments::genre(const QVariantMap& params, const QVariant& payload) {
    const QString route = QStringLiteral("/genre/:id");
    const int id = requiredId(params, route);
    const QVariantMap extra = optionalMap(payload, route);
    return {{QStringLiteral("id"), id},
            {QStringLiteral("title"),
             optionalText(extra, QStringLiteral("title"), route, QStringLiteral("Genre"))}};
}

QVariantMap RouteArguments::network(const QVariantMap& params, const QVariant& payload) {
    const QString route = QStringLiteral("/network/:id");
    const QVariantMap extra = optionalMap(payload, route);
    // The id stays text and is not parsed, so unlike a person or genre id it need not be numeric;
    // a missing one becomes an empty text.
    return {{QStringLiteral("id"), params.value(QStringLiteral("id")).toString()},
            {QStringLiteral("title"),
             optionalText(extra, QStringLiteral("title"), route, QStringLiteral("Network"))}};
}

// Only presence is checked; a payload of whatever type is handed on unchanged under "playlist".
QVariantMap RouteArguments::playlistDetails(const QVariant& payload) {
    if (isNullish(payload))
        fail(QStringLiteral("/playlist-details needs the playlist as its payload"));
    return {{QStringLiteral("playlist"), payload}};
}

} // namespace tavelo
