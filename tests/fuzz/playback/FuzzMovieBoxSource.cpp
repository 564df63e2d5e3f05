// Direct streams of the media backend: reading never fails, every field is text, and the stored
// form reads back equal.
#include "PlaybackFuzzSupport.h"
#include "moviebox_player/data/MovieBoxSource.h"

using namespace tavelo;

// There is no try here: an exception from the reader leaves the function and ends the run as a
// failure. An object without a streams array is read as one entry, the whole object.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const QJsonObject& json :
         fuzz::entries(fuzz::bytes(data, size), QLatin1String("streams"))) {
        const MovieBoxSource s = MovieBoxSource::fromJson(json);
        const QJsonValue headers = json.value(QLatin1String("headers"));
        // Headers that are absent or not an object count as 0; two keys must give two headers,
        // whatever their values are.
        fuzz::check(s.headers.size() == (headers.isObject() ? headers.toObject().size() : 0),
                    "one header per key of a headers object");
        fuzz::check(MovieBoxSource::fromJson(s.toJson()) == s, "stored form reads back equal");
        fuzz::check(s.isSameStream(s), "a stream is the same as itself");
        const QString label = s.label();
        fuzz::check(label.isEmpty() == (s.provider.isEmpty() && s.quality.isEmpty()),
                    "label from provider and quality");
        (void)s.toString();
        (void)s.headerMap();
        const QJsonValue url = json.value(QLatin1String("url"));
        // A url that is not text is left unchecked.
        fuzz::check(!url.isString() || s.url == url.toString(), "a text url is kept as is");
    }
    return 0;
}
