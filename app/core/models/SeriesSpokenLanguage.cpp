/*
 * Hands both directions to the shared spoken-language templates, so the JSON keys are handled
 * there, not here.
 */
#include "models/SeriesSpokenLanguage.h"

#include "models/DetailsSubRecords.h"

namespace tavelo {

SeriesSpokenLanguage SeriesSpokenLanguage::fromJson(const JsonReader& json) {
    return details::readSpokenLanguage<SeriesSpokenLanguage>(json);
}

OrderedJsonObject SeriesSpokenLanguage::toJson() const {
    return details::spokenLanguageToJson(*this);
}

} // namespace tavelo
