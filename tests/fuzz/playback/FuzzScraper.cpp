// The scraper backend's two answers, read as the player's repository reads them: the server list
// (only servers the web player can use, each id a number) and one server's stream links (only
// links with an address, Hindi first). Each reads or fails with JsonReadError.
#include "PlaybackFuzzSupport.h"
#include "player/data/StreamingRepository.h"

#include <QLoggingCategory>

using namespace tavelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The repository logs a scraper's error answers: quiet, so runs stay fast.
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
        return true;
    }();
    (void)quiet;
    const QJsonDocument document = QJsonDocument::fromJson(fuzz::bytes(data, size));
    const QJsonValue body =
        document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    try {
        const QList<ScraperServer> servers = StreamingRepository::serversFromBody(body);
        const QJsonArray listed = body.toObject().value(QLatin1String("servers")).toArray();
        fuzz::check(servers.size() <= listed.size(), "servers kept from the list");
        for (const ScraperServer& s : servers)
            fuzz::check(s.webSupport, "only servers the web player can use");
    } catch (const JsonReadError&) {
    }
    try {
        const std::optional<QList<ScraperSource>> sources =
            StreamingRepository::sourcesFromBody(body, QStringLiteral("vidsrc"));
        if (sources) {
            bool hindi = true;
            for (const ScraperSource& s : *sources) {
                fuzz::check(!s.orgUri.trimmed().isEmpty(), "links with an address");
                const bool isHindi = s.label.toLower().contains(QLatin1String("hindi"));
                fuzz::check(hindi || !isHindi, "Hindi links first");
                hindi = isHindi;
            }
        }
    } catch (const JsonReadError&) {
    }
    return 0;
}
