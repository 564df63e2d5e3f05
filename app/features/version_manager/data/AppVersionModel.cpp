/*
 * Reads one release from its JSON object key by key; a value of the wrong type throws, so no
 * half-filled model is returned.
 */
#include "version_manager/data/AppVersionModel.h"

namespace tavelo {

AppVersionModel AppVersionModel::fromJson(const JsonReader& json) {
    AppVersionModel model;
    model.id = json.text("_id");
    model.version = json.text("version", QStringLiteral("1.0.0"));
    json.boolean("minimumSupported");
    model.latest = json.boolean("latest");
    model.forceUpdate = json.boolean("forceUpdate");
    json.text("updateUrl");
    model.releaseNotes = json.text("releaseNotes");
    return model;
}

} // namespace tavelo
