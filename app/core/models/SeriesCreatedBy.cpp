/*
 * Converts a series creator from and to JSON, keeping the credit id and profile path optional.
 */
#include "models/SeriesCreatedBy.h"

namespace tavelo {

SeriesCreatedBy SeriesCreatedBy::fromJson(const JsonReader& json) {
    // The order must match the member declarations, since the braces assign by position.
    return {json.truncated("id"), json.optText("credit_id"), json.text("name"),
            json.truncated("gender"), json.optText("profile_path")};
}

OrderedJsonObject SeriesCreatedBy::toJson() const {
    OrderedJsonObject out;
    out.insert("id", id)
        .insert("credit_id", OrderedJsonObject::orNull(creditId))
        .insert("name", name)
        .insert("gender", gender)
        .insert("profile_path", OrderedJsonObject::orNull(profilePath));
    return out;
}

} // namespace tavelo
