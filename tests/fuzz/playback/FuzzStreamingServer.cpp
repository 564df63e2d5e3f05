// The web-player list of the product backend, read as its repository reads it: a record is read
// or the answer is refused with JsonReadError; text fields keep the answer's text, and each
// player's embed page starts with its base address.
#include "PlaybackFuzzSupport.h"
#include "streaming_server/data/StreamingServer.h"

using namespace tavelo;

namespace {

bool keeps(const QJsonObject& json, const char* key, const QString& read) {
    const QJsonValue value = json.value(QLatin1String(key));
    return !value.isString() || value.toString() == read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QList<StreamingServer> servers;
    try {
        const JsonReader answer = JsonReader::parse(fuzz::bytes(data, size));
        servers = answer.objects("servers", &StreamingServer::fromJson);
    } catch (const JsonReadError&) {
        return 0; // the documented failure; anything else escapes and stops the run
    }
    // Read without throwing: every element of the list is an object, or it is absent or null.
    const QJsonArray records = QJsonDocument::fromJson(fuzz::bytes(data, size))
                                   .object()
                                   .value(QLatin1String("servers"))
                                   .toArray();
    fuzz::check(records.size() == servers.size(), "one player per record");
    for (qsizetype i = 0; i < servers.size(); ++i) {
        const StreamingServer& s = servers.at(i);
        const QJsonObject json = records.at(i).toObject();
        fuzz::check(keeps(json, "_id", s.id()) && keeps(json, "name", s.name()) &&
                        keeps(json, "baseUrl", s.baseUrl()) && keeps(json, "badge", s.badge()),
                    "text fields kept as sent");
        fuzz::check(s.query().has_value() == json.value(QLatin1String("query")).isString(),
                    "a query only when one is sent");
        const QString film = s.embedUrl(QStringLiteral("movie"), 550, std::nullopt, std::nullopt);
        const QString episode = s.embedUrl(QStringLiteral("tv"), 1399, std::nullopt, 3);
        fuzz::check(film.startsWith(s.baseUrl() + QStringLiteral("/movie/550")), "film page");
        fuzz::check(episode.startsWith(s.baseUrl() + QStringLiteral("/tv/1399/1/3")),
                    "episode page, first season when none is given");
        const bool withQuery = s.query() && !s.query()->isEmpty();
        fuzz::check(
            film.endsWith(withQuery ? QLatin1Char('?') + *s.query() : QStringLiteral("/movie/550")),
            "query appended only when there is one");
    }
    return 0;
}
