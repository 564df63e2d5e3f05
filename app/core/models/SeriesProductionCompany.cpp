#include "models/SeriesProductionCompany.h"

namespace tavelo {

SeriesProductionCompany SeriesProductionCompany::fromJson(const JsonReader& json) {
    std::optional<QString> country = json.optAnyAsText("origin_country");
    if (country && country->trimmed().isEmpty())
        country.reset();
    return {json.truncated("id"), json.optText("logo_path"), json.text("name"), std::move(country)};
}

OrderedJsonObject SeriesProductionCompany::toJson() const {
    OrderedJsonObject out;
    out.insert("id", id)
        .insert("logo_path", OrderedJsonObject::orNull(logoPath))
        .insert("name", name)
        .insert("origin_country", OrderedJsonObject::orNull(originCountry));
    return out;
}

} // namespace tavelo
