/*
 * Converts a production country from and to JSON.
 */
#include "models/ProductionCountry.h"

namespace tavelo {

ProductionCountry ProductionCountry::fromJson(const JsonReader& json) {
    // The values fill the members in declaration order; reordering the members would swap code and
    // name.
    return {json.text("iso_3166_1"), json.text("name")};
}

OrderedJsonObject ProductionCountry::toJson() const {
    OrderedJsonObject out;
    out.insert("iso_3166_1", iso31661).insert("name", name);
    return out;
}

} // namespace tavelo
