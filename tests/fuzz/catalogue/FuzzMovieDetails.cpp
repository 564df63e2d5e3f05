// A film's details: reads, writes, and the written form reads again.
#include "FuzzSupport.h"
#include "models/MovieDetailsModel.h"

using namespace tavelo;

// The input bytes are wrapped without a copy, which holds because libFuzzer keeps them alive for
// the whole call.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const MovieDetailsModel m =
            MovieDetailsModel::fromJson(JsonReader::parse(fuzz::bytes(data, size)));
        fuzz::check(m.cast().size() <= MovieDetailsModel::kMaxCast, "cast capped");
        (void)m.formattedRuntime();
        (void)m.genreNames();
        const MovieDetailsModel back =
            MovieDetailsModel::fromJson(JsonReader::parse(m.toJson().toJson()));
        // Genres are compared by count alone, so a genre whose name changed on the way would still
        // pass; id, title and revenue must compare equal.
        fuzz::check(back.id() == m.id() && back.title() == m.title() &&
                        back.genres().size() == m.genres().size() && back.revenue() == m.revenue(),
                    "film reads back equal");
    } catch (const JsonReadError&) {
    }
    return 0;
}
