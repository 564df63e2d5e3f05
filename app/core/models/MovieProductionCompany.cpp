/*
 * Reads and writes a film's production company through the shared details helpers.
 */
#include "models/MovieProductionCompany.h"

#include "models/DetailsSubRecords.h"

namespace tavelo {

MovieProductionCompany MovieProductionCompany::fromJson(const JsonReader& json) {
    // The lambda supplies the part specific to this type: how origin_country is read.
    return details::readCompany<MovieProductionCompany>(
        json, [](const JsonReader& j) { return j.text("origin_country"); });
}

OrderedJsonObject MovieProductionCompany::toJson() const {
    return details::companyToJson(*this);
}

} // namespace tavelo
