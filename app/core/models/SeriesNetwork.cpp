#include "models/SeriesNetwork.h"

namespace tavelo {

SeriesNetwork SeriesNetwork::fromJson(const JsonReader& json) {
    return {json.truncated("id"), json.optText("logo_path"), json.text("name"),
            json.optAnyAsText("origin_country")};
}

OrderedJsonObject SeriesNetwork::toJson() const {
    OrderedJsonObject out;
    out.insert("id", id)
        .insert("logo_path", OrderedJsonObject::orNull(logoPath))
        .insert("name", name)
        .insert("origin_country", OrderedJsonObject::orNull(originCountry));
    return out;
}

} // namespace tavelo
