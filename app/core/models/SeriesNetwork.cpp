/*
 * Reads and writes a network through the shared company helpers; its lambda passes on the origin
 * country without a blank check.
 */
#include "models/SeriesNetwork.h"

#include "models/DetailsSubRecords.h"

namespace tavelo {

SeriesNetwork SeriesNetwork::fromJson(const JsonReader& json) {
    return details::readCompany<SeriesNetwork>(
        json, [](const JsonReader& j) { return j.optAnyAsText("origin_country"); });
}

OrderedJsonObject SeriesNetwork::toJson() const {
    return details::companyToJson(*this);
}

} // namespace tavelo
