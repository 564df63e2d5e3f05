/*
 * Converts a film's spoken language from and to JSON by handing both directions to the shared
 * details helpers.
 */
#include "models/MovieSpokenLanguage.h"

#include "models/DetailsSubRecords.h"

namespace tavelo {

MovieSpokenLanguage MovieSpokenLanguage::fromJson(const JsonReader& json) {
    return details::readSpokenLanguage<MovieSpokenLanguage>(json);
}

OrderedJsonObject MovieSpokenLanguage::toJson() const {
    return details::spokenLanguageToJson(*this);
}

} // namespace tavelo
