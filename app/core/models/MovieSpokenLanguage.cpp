#include "models/MovieSpokenLanguage.h"

namespace tavelo {

MovieSpokenLanguage MovieSpokenLanguage::fromJson(const JsonReader& json) {
    return {json.text("english_name"), json.text("iso_639_1"), json.text("name")};
}

OrderedJsonObject MovieSpokenLanguage::toJson() const {
    OrderedJsonObject out;
    out.insert("english_name", englishName).insert("iso_639_1", iso6391).insert("name", name);
    return out;
}

} // namespace tavelo
