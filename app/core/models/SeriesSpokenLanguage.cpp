#include "models/SeriesSpokenLanguage.h"

namespace tavelo {

SeriesSpokenLanguage SeriesSpokenLanguage::fromJson(const JsonReader& json) {
    return {json.optText("english_name"), json.optText("iso_639_1"), json.text("name")};
}

OrderedJsonObject SeriesSpokenLanguage::toJson() const {
    OrderedJsonObject out;
    out.insert("english_name", OrderedJsonObject::orNull(englishName))
        .insert("iso_639_1", OrderedJsonObject::orNull(iso6391))
        .insert("name", name);
    return out;
}

} // namespace tavelo
