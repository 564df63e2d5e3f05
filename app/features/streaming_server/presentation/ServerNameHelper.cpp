/*
 * Finds the name a viewer sees for a scraper server. The server's identifier is normalised and
 * looked up in a fixed table, and a server the table does not know keeps the name it came with.
 */
#include "streaming_server/presentation/ServerNameHelper.h"

#include <QHash>

namespace tavelo {

namespace {
const QHash<QString, QString>& displayNames() {
    // Built on the first call and shared afterwards. Keys have to be lower case and without outer
    // spaces, because getName() normalises only the text it looks up: a key written "Nitro" would
    // never match.
    static const QHash<QString, QString> names{
        {QStringLiteral("nitro"), QStringLiteral("Desi Stream")},
        {QStringLiteral("mbox"), QStringLiteral("Bharat Play")},
        {QStringLiteral("mhbox"), QStringLiteral("Maha Play")},
        {QStringLiteral("bkl-blast"), QStringLiteral("Desi Blast")},
        {QStringLiteral("rive-citadel"), QStringLiteral("Citadel")},
        {QStringLiteral("watchout"), QStringLiteral("Multi Stream")},
        {QStringLiteral("holly"), QStringLiteral("Lolly Stream")},
        {QStringLiteral("rive-primevids"), QStringLiteral("Prime Stream")},
        {QStringLiteral("stvv"), QStringLiteral("Star Stream")},
        {QStringLiteral("imovr"), QStringLiteral("Top Stream")},
        {QStringLiteral("awsind"), QStringLiteral("India Play")},
        {QStringLiteral("castle"), QStringLiteral("Cast Play")},
        {QStringLiteral("ophim"), QStringLiteral("Asia Play")},
        {QStringLiteral("yomovies"), QStringLiteral("StreamX")},
        {QStringLiteral("rive-asiacloud"), QStringLiteral("Asia Cloud")},
        {QStringLiteral("toonstream"), QStringLiteral("Toon Stream")},
        {QStringLiteral("vidapi"), QStringLiteral("Vid Stream")},
        {QStringLiteral("levi"), QStringLiteral("Heaven Stream")},
        {QStringLiteral("tamilblasters"), QStringLiteral("Tamil Stream")},
        {QStringLiteral("rive-flowcast"), QStringLiteral("Flow Stream")},
        {QStringLiteral("hdhub4u"), QStringLiteral("4K Stream")},
        {QStringLiteral("k4khdhub"), QStringLiteral("4K Hub")},
        {QStringLiteral("filmyfly"), QStringLiteral("Fly Stream")},
        {QStringLiteral("streamflix"), QStringLiteral("StreamFlix")},
        {QStringLiteral("rive-guru"), QStringLiteral("Guru Stream")},
        {QStringLiteral("rive-hindicast"), QStringLiteral("Hindi Stream")},
        {QStringLiteral("em-8"), QStringLiteral("Vid Hindi")},
    };
    return names;
}
} // namespace

QString ServerNameHelper::getName(const ScraperServer* server) {
    if (!server)
        return QStringLiteral("Auto");
    // " Nitro " becomes "nitro" and gives "Desi Stream". Inner characters are kept, so "bkl blast"
    // does not match the key "bkl-blast" and falls back to the server's name, which is returned
    // unaltered.
    return displayNames().value(server->scraper.trimmed().toLower(), server->name);
}

} // namespace tavelo
