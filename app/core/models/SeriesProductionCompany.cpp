/*
 * Uses the shared company helpers, but makes a blank origin country absent.
 */
#include "models/SeriesProductionCompany.h"

#include "models/DetailsSubRecords.h"

namespace tavelo {

SeriesProductionCompany SeriesProductionCompany::fromJson(const JsonReader& json) {
    return details::readCompany<SeriesProductionCompany>(json, [](const JsonReader& j) {
        std::optional<QString> country = j.optAnyAsText("origin_country");
        // Trimming serves the test alone: "  " becomes absent, while " US " keeps its spaces.
        if (country && country->trimmed().isEmpty())
            country.reset();
        return country;
    });
}

OrderedJsonObject SeriesProductionCompany::toJson() const {
    return details::companyToJson(*this);
}

} // namespace tavelo
