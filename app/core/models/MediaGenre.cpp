/*
 * Converts a genre between JSON and its id and name pair, writing "id" first.
 */
#include "models/MediaGenre.h"

namespace tavelo {

MediaGenre MediaGenre::fromJson(const JsonReader& json) {
    return {json.truncated("id"), json.text("name")};
}

OrderedJsonObject MediaGenre::toJson() const {
    OrderedJsonObject out;
    out.insert("id", id).insert("name", name);
    return out;
}

} // namespace tavelo
