// A series' details: reads, writes, and the written form reads again.
#include "FuzzSupport.h"
#include "models/SeriesDetailsModel.h"

using namespace tavelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const SeriesDetailsModel s =
            SeriesDetailsModel::fromJson(JsonReader::parse(fuzz::bytes(data, size)));
        fuzz::check(s.cast().size() <= SeriesDetailsModel::kMaxCast, "cast capped");
        (void)s.seasonsLabel();
        (void)s.posterUrl();
        // The second read takes the text of the written form, so writing to text and parsing it
        // again are tested along with the model.
        const SeriesDetailsModel back =
            SeriesDetailsModel::fromJson(JsonReader::parse(s.toJson().toJson()));
        // The last episode is compared only by whether there is one, and seasons only by count;
        // languages are compared whole.
        fuzz::check(back.id() == s.id() && back.name() == s.name() &&
                        back.seasons().size() == s.seasons().size() &&
                        back.lastEpisodeToAir().has_value() == s.lastEpisodeToAir().has_value() &&
                        back.languages() == s.languages(),
                    "series reads back equal");
    } catch (const JsonReadError&) {
    }
    return 0;
}
