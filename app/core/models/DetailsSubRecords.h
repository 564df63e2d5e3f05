#pragma once

#include "models/CastMember.h"
#include "json/JsonReader.h"
#include "json/OrderedJsonObject.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>
#include <type_traits>

namespace tavelo::details {

// Reading and writing shared by the sub-records of the film and series details records. Where
// the film and the series differ only in whether a text may be absent, the field's own type
// decides: QString reads as text ("" when absent or null), std::optional<QString> as text?
// (absent when absent or null), and writes back as text or null.

template <typename Text> Text readText(const JsonReader& json, JsonKey key) {
    if constexpr (std::is_same_v<Text, QString>) {
        return json.text(key);
    } else {
        static_assert(std::is_same_v<Text, std::optional<QString>>, "a text field");
        return json.optText(key);
    }
}

inline QJsonValue writtenText(const QString& text) {
    return text;
}
inline QJsonValue writtenText(const std::optional<QString>& text) {
    return OrderedJsonObject::orNull(text);
}

// A company of a details record: a film's or a series' production company, a series' network.
// "id", "logo_path" and "name" read alike; each record has its own rule for "origin_country",
// given as `readOrigin`.
template <typename Company, typename ReadOrigin>
Company readCompany(const JsonReader& json, ReadOrigin&& readOrigin) {
    return {json.truncated("id"), json.optText("logo_path"), json.text("name"), readOrigin(json)};
}

template <typename Company> OrderedJsonObject companyToJson(const Company& company) {
    OrderedJsonObject out;
    out.insert("id", company.id)
        .insert("logo_path", OrderedJsonObject::orNull(company.logoPath))
        .insert("name", company.name)
        .insert("origin_country", writtenText(company.originCountry));
    return out;
}

// A spoken language of a film or series.
template <typename Language> Language readSpokenLanguage(const JsonReader& json) {
    return {readText<decltype(Language::englishName)>(json, "english_name"),
            readText<decltype(Language::iso6391)>(json, "iso_639_1"), json.text("name")};
}

template <typename Language> OrderedJsonObject spokenLanguageToJson(const Language& language) {
    OrderedJsonObject out;
    out.insert("english_name", writtenText(language.englishName))
        .insert("iso_639_1", writtenText(language.iso6391))
        .insert("name", language.name);
    return out;
}

// The first `limit` members of "credits" → "cast"; none when "credits" is absent or null.
inline QList<CastMember> readCast(const JsonReader& json, qsizetype limit) {
    return json
        .object("credits",
                [limit](const JsonReader& credits) {
                    return credits.objects("cast", &CastMember::fromJson, limit);
                })
        .value_or(QList<CastMember>());
}

} // namespace tavelo::details
