// A season answer's episodes.
#include "FuzzSupport.h"
#include "models/EpisodeModel.h"

using namespace tavelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const JsonReader season = JsonReader::parse(fuzz::bytes(data, size));
        const auto episodes = season.objects(
            "episodes", [](const JsonReader& e) { return EpisodeModel::fromJson(e); });
        // Both results are dropped: the getters run on each episode that was read, so that a crash
        // or an exception other than JsonReadError inside them ends the run.
        for (const EpisodeModel& e : episodes) {
            (void)e.durationText();
            (void)e.stillUrl();
        }
    } catch (const JsonReadError&) {
    }
    return 0;
}
