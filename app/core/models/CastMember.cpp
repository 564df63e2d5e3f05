/*
 * Converts one cast record from and to JSON and builds its portrait URL from the stored path.
 */
#include "models/CastMember.h"

#include "network/ApiConstants.h"

namespace tavelo {

CastMember CastMember::fromJson(const JsonReader& json) {
    // Values fill the struct by position, so their order must match the declaration order of id,
    // name, character and profilePath.
    return {json.truncated("id"), json.text("name"), json.text("character"),
            json.optText("profile_path")};
}

OrderedJsonObject CastMember::toJson() const {
    OrderedJsonObject out;
    out.insert("id", id)
        .insert("name", name)
        .insert("character", character)
        .insert("profile_path", OrderedJsonObject::orNull(profilePath));
    return out;
}

QString CastMember::profileUrl() const {
    if (!profilePath || profilePath->isEmpty())
        return {};
    return ApiConstants::imageUrl(QLatin1StringView("w185"), *profilePath);
}

} // namespace tavelo
