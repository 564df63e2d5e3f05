// Subtitle files of the subtitle service: a record is read, or the answer is refused with
// JsonReadError when score, fps or framerate is not numeric; a read record's stored form reads
// back equal.
#include "PlaybackFuzzSupport.h"
#include "moviebox_player/data/SubtitleSource.h"
#include "json/JsonReader.h"

using namespace tavelo;

namespace {

bool numericOrAbsent(const QJsonValue& value) {
    if (value.isNull() || value.isUndefined() || value.isDouble())
        return true;
    bool ok = false;
    value.toString().trimmed().toDouble(&ok);
    return value.isString() && ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const QJsonObject& json :
         fuzz::entries(fuzz::bytes(data, size), QLatin1String("subtitles"))) {
        const bool numeric = numericOrAbsent(json.value(QLatin1String("score"))) &&
                             numericOrAbsent(json.value(QLatin1String("fps"))) &&
                             numericOrAbsent(json.value(QLatin1String("framerate")));
        try {
            const SubtitleSource s = SubtitleSource::fromJson(json);
            fuzz::check(numeric, "a non-numeric score, fps or framerate is refused");
            fuzz::check(SubtitleSource::fromJson(s.toJson()) == s, "stored form reads back equal");
            const QJsonValue url = json.value(QLatin1String("url"));
            fuzz::check(!url.isString() || s.url == url.toString(), "a text url is kept as is");
        } catch (const JsonReadError&) {
            fuzz::check(!numeric, "only a non-numeric score, fps or framerate is refused");
        }
    }
    return 0;
}
