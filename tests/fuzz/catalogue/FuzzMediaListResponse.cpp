// A list page, read as films or as series by the first byte.
#include "FuzzSupport.h"
#include "models/MediaListResponse.h"

using namespace tavelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString type = size > 0 && (data[0] & 1) ? MediaListModel::kTv : MediaListModel::kMovie;
    try {
        const MediaListResponse page =
            MediaListResponse::fromJson(JsonReader::parse(fuzz::bytes(data, size)), type);
        for (const MediaListModel& m : page.results()) {
            (void)m.rating();
            (void)m.typeLabel();
            (void)m.toJson().toJson();
        }
    } catch (const JsonReadError&) {
    }
    return 0;
}
