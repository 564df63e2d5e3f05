/*
 * Reads one feed of an event from JSON and builds its two display texts. Defaults are filled in
 * only at display time, so the stored optionals still tell an absent value from a given one.
 */
#include "live_sports/data/LiveStreamModel.h"

namespace tavelo {

LiveStreamModel LiveStreamModel::fromJson(const JsonReader& json) {
    Fields f;
    f.id = json.text("id");
    f.provider = json.text("provider");
    json.optAnyAsText("providerStreamId");
    json.optAnyAsText("providerEventId");
    LiveSportsEnums::streamTypeFromText(json.text("type"));
    f.url = json.text("url");
    f.label = json.optText("label");
    f.quality = json.optText("quality");
    f.language = json.optText("language");
    json.optReal("viewers");
    return LiveStreamModel(std::move(f));
}

QString LiveStreamModel::displayLabel() const {
    // A label that is present but empty is returned as it is.
    return f_.label ? *f_.label : f_.provider + QStringLiteral(" Feed");
}

QString LiveStreamModel::details() const {
    return f_.quality.value_or(QStringLiteral("HD")) + QStringLiteral(" • ") +
           f_.language.value_or(QStringLiteral("English"));
}

} // namespace tavelo
