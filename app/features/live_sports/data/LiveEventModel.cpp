/*
 * Builds one sports event from JSON and formats it for display. fromJson() gathers the values in a
 * Fields object, with fallbacks for absent ones, and moves it into the model. The helpers set how
 * strict each kind of value is: an unreadable time or a non-object gives nothing, while a list of
 * the wrong type throws.
 */
#include "live_sports/data/LiveEventModel.h"

#include <QJsonArray>
#include <QLocale>

namespace tavelo {

namespace {

// ISO-8601 with its own offset kept (no conversion to local time); nothing when unreadable.
std::optional<QDateTime> isoTime(const std::optional<QString>& text) {
    if (!text)
        return std::nullopt;
    QDateTime time = QDateTime::fromString(*text, Qt::ISODateWithMs);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

// A list of objects where only the maps count: other elements are skipped, not failed.
QJsonArray listOrEmpty(const JsonReader& json, JsonKey key) {
    const QJsonValue value = json.value(key);
    // Missing and null both count as an empty list; a value of any other type is an error, not an
    // empty list.
    if (value.isUndefined() || value.isNull())
        return {};
    if (!value.isArray())
        JsonReader::fail(key, "a list");
    return value.toArray();
}

// Only an object is parsed. Errors thrown by T::fromJson() pass through, so a malformed league or
// team fails the event, while one that is not an object is simply left out.
template <typename T> std::optional<T> fromMap(const JsonReader& json, JsonKey key) {
    const QJsonValue value = json.value(key);
    if (!value.isObject())
        return std::nullopt;
    return T::fromJson(JsonReader(value.toObject()));
}

} // namespace

LiveEventModel LiveEventModel::fromJson(const JsonReader& json, const QDateTime& now) {
    Fields f;
    f.id = json.optAnyAsText("id").value_or(QString());
    f.sport = json.text("sport", QStringLiteral("other"));
    f.title = json.text("title", QStringLiteral("Unknown Event"));
    f.status = LiveSportsEnums::statusFromText(json.text("status"));
    f.startTime = isoTime(json.optText("startTime")).value_or(now);
    isoTime(json.optText("endTime"));
    isoTime(json.optText("createdAt"));
    isoTime(json.optText("updatedAt"));
    f.league = fromMap<LiveLeagueModel>(json, "league");
    f.homeTeam = fromMap<LiveTeamModel>(json, "homeTeam");
    f.awayTeam = fromMap<LiveTeamModel>(json, "awayTeam");
    f.poster = json.optText("poster");

    const QJsonArray streams = listOrEmpty(json, "streams");
    for (qsizetype i = 0; i < streams.size(); ++i) {
        if (!streams.at(i).isObject())
            continue;
        try {
            LiveStreamModel stream =
                LiveStreamModel::fromJson(JsonReader(streams.at(i).toObject()));
            if (!stream.url().isEmpty())
                f.streams.append(std::move(stream));
        } catch (const JsonReadError& e) {
            // Adds the feed's position to the error, counting skipped elements: a bad third
            // element is reported at index 2. The rethrow gives up the whole event, not just that
            // feed.
            throw e.nestedIn(JsonReader::indexPath("streams", i));
        }
    }
    const QJsonArray providers = listOrEmpty(json, "providers");
    for (qsizetype i = 0; i < providers.size(); ++i)
        if (providers.at(i).isObject())
            JsonReader(providers.at(i).toObject()).optAnyAsText("name");
    return LiveEventModel(std::move(f));
}

QString LiveEventModel::displayTitle() const {
    // One known team is not enough and falls back to the title. The check also guards the two
    // dereferences below.
    if (hasTeams())
        return f_.homeTeam->name() + QStringLiteral(" vs ") + f_.awayTeam->name();
    return f_.title;
}

QString LiveEventModel::startTimeText() const {
    // The time is read without converting to local time, so 19:30 at +05:30 shows as 07:30 PM on a
    // device in any zone. The fixed locale keeps AM and PM the same under every system language.
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(f_.startTime.time(), QStringLiteral("hh:mm AP"));
}

QVariantList LiveEventModel::streamList() const {
    QVariantList list;
    list.reserve(f_.streams.size());
    // Each feed is wrapped in a QVariant so QML can read it; every call builds a new list of
    // copies.
    for (const LiveStreamModel& stream : f_.streams)
        list.append(QVariant::fromValue(stream));
    return list;
}

} // namespace tavelo
