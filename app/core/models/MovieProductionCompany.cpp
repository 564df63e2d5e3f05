#include "models/MovieProductionCompany.h"

namespace tavelo {

MovieProductionCompany MovieProductionCompany::fromJson(const JsonReader& json) {
    return {json.truncated("id"), json.optText("logo_path"), json.text("name"),
            json.text("origin_country")};
}

OrderedJsonObject MovieProductionCompany::toJson() const {
    OrderedJsonObject out;
    out.insert("id", id)
        .insert("logo_path", OrderedJsonObject::orNull(logoPath))
        .insert("name", name)
        .insert("origin_country", originCountry);
    return out;
}

} // namespace tavelo
