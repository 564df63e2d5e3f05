/*
 * Builds a stream source from one JSON object: four text keys are stored, three more are read and
 * dropped, and a wrongly typed value throws.
 */
#include "player/data/ScraperSource.h"

namespace tavelo {

ScraperSource ScraperSource::fromJson(const JsonReader& json) {
    ScraperSource source;
    source.id = json.text("id");
    source.orgUri = json.text("org_uri");
    source.quality = json.text("quality");
    source.label = json.text("label");
    // Read for their type only.
    json.text("provider");
    json.text("url");
    json.text("type");
    return source;
}

} // namespace tavelo
