/*
 * Answers three GET routes from one constant table of providers: a list of servers, a list of
 * links per provider and title, and the streams behind those links. The link list builds each
 * address from the provider's name, the title's key and the link's slug; the stream route takes
 * the same three parts apart and looks them up again, so nothing is kept between the two requests.
 * A dead or stalling link looks like a good one in the list and shows what it does when its stream
 * is requested. The scenario is read on each request.
 */
#include "ScraperService.h"

#include "DemoContext.h"
#include "DemoTitles.h"
#include "MediaService.h"
#include "ServiceReply.h"

#include <QJsonArray>
#include <QJsonObject>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

namespace demo {

namespace {

// What a link does when played.
enum class Behaviour { Play, Stall, Gone };

// One link of a provider, in the order in which /sources lists it.
struct LinkSpec {
    const char* label;
    const char* quality;
    // The last part of the stream address, so it has to fit the route's pattern (lower-case
    // letters, digits, hyphens) and be unique within its provider. An empty slug makes a link
    // without an address: /sources sends blanks for it and the stream route passes over it.
    const char* slug;
    Behaviour behaviour;
    // Empty for links that are not meant to play.
    const char* clip; // for Play
};

// The table entry that both /sources and /stream look up by name.
struct ProviderSpec {
    // Compared with the `provider` parameter and also used as a part of the stream address, so it
    // too has to fit the stream route's pattern.
    const char* scraper;
    // What /sources answers: links, an `error`, an empty list, or a 502.
    enum class Answer { Links, Error, Empty, Fail } answer;
    // Sent by /sources when the answer is Links; empty for the other kinds.
    std::vector<LinkSpec> links;
};

// In the backend's order; the app puts Hindi labels first.
const std::vector<ProviderSpec>& providers() {
    // Built on the first call and constant from then on. The handlers keep pointers to its
    // entries, which stay valid because the table is neither changed nor destroyed while the
    // server runs.
    static const std::vector<ProviderSpec> table{
        {"nitro",
         ProviderSpec::Answer::Links,
         {{"English 1080p", "1080p", "english-1080p", Behaviour::Play, "clip-720p.mp4"},
          {"Hindi 720p", "720p", "hindi-720p", Behaviour::Stall, ""},
          {"Hindi 480p", "480p", "hindi-480p", Behaviour::Play, "clip-480p.mp4"}}},
        {"mbox", ProviderSpec::Answer::Error, {}},
        {"holly", ProviderSpec::Answer::Fail, {}},
        {"castle", ProviderSpec::Answer::Empty, {}},
        {"levi", ProviderSpec::Answer::Links, {{"Hindi", "720p", "", Behaviour::Gone, ""}}},
        {"yomovies",
         ProviderSpec::Answer::Links,
         {{"Multi 720p", "720p", "multi-720p", Behaviour::Gone, ""},
          {"Multi 480p", "480p", "multi-480p", Behaviour::Play, "clip-480p.mp4"}}},
        {"hdhub4u",
         ProviderSpec::Answer::Links,
         {{"4K", "2160p", "uhd", Behaviour::Play, "clip-720p.mp4"}}},
    };
    return table;
}

// The match is exact and case-sensitive. Null means an unknown name, which includes the empty text
// of a request without the parameter; both callers answer it with 404.
const ProviderSpec* providerOf(const QString& scraper) {
    for (const ProviderSpec& p : providers())
        if (scraper == QLatin1String(p.scraper))
            return &p;
    return nullptr;
}

// The id is a JSON value and not an int because the list mixes numbers with a text id ("2" for
// MBox). Download support is the opposite of web support, so an entry has exactly one of the two.
QJsonObject serverEntry(const QJsonValue& id, const char* name, const char* scraper,
                        const char* quality, bool web, QStringList types, int priority) {
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), QString::fromLatin1(name)},
        {QStringLiteral("scraper"), QString::fromLatin1(scraper)},
        {QStringLiteral("quality"), QString::fromLatin1(quality)},
        {QStringLiteral("web_support"), web},
        {QStringLiteral("dl_support"), !web},
        {QStringLiteral("high_priority"), priority},
        {QStringLiteral("types"), QJsonArray::fromStringList(types)},
    };
}

// Reads a number that may come under either of two names, the first one being preferred. A value
// that is not an int counts as absent, so season=x&s=2 gives 2; if neither name has a number, the
// result is empty.
std::optional<int> intParam(const httplib::Request& req, const char* name, const char* other) {
    for (const char* key : {name, other}) {
        if (!req.has_param(key))
            continue;
        bool ok = false;
        const int value = QString::fromStdString(req.get_param_value(key)).toInt(&ok);
        if (ok)
            return value;
    }
    return std::nullopt;
}

// Has to stay in step with the pattern of the /stream route. For nitro's third link it gives
// /stream/nitro/<item key>/hindi-480p.mp4.
QString streamPath(const ProviderSpec& provider, const QString& itemKey, const LinkSpec& link) {
    return QStringLiteral("/stream/%1/%2/%3.mp4")
        .arg(QLatin1String(provider.scraper), itemKey, QLatin1String(link.slug));
}

// What the stalling link plays in the "scraper_no_stall" scenario.
constexpr const char* kNoStallClip = "clip-720p.mp4";

// Headers, then no byte until the client gives up or the stall ends.
void stall(httplib::Response& res) {
    res.set_header("Cache-Control", "no-store");
    // A chunked body needs no length in advance, so the headers can go out before there is any
    // data.
    res.set_chunked_content_provider("video/mp4", [](size_t, httplib::DataSink& sink) {
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(ScraperService::kStallMs);
        // Sleeps in short steps so that the deadline and the sink are looked at about ten times a
        // second. The thread that handles the request is occupied all the while.
        while (std::chrono::steady_clock::now() < end && sink.is_writable())
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // False aborts the transfer, so the client gets a broken download and not a complete,
        // empty file.
        return false;
    });
}

} // namespace

// The handlers hold the context by reference and run after this method has returned, so the
// context must outlive the server's last request.
void ScraperService::mount(httplib::Server& server, DemoContext& context) {
    server.Get("/servers", [](const httplib::Request&, httplib::Response& res) {
        const QStringList both{QStringLiteral("movie"), QStringLiteral("tv")};
        // The scraper names must be spelled as in providers(), or /sources answers 404 for that
        // server. The types are information for the client; /sources does not check them.
        const QJsonArray servers{
            serverEntry(1, "Nitro", "nitro", "HD", true, both, 1),
            serverEntry(QStringLiteral("2"), "MBox", "mbox", "HD", true, {QStringLiteral("movie")},
                        2),
            serverEntry(3, "Holly", "holly", "SD", true, both, 3),
            serverEntry(4, "Castle", "castle", "HD", true, {QStringLiteral("tv")}, 4),
            serverEntry(5, "Levi", "levi", "HD", true, both, 5),
            serverEntry(6, "YoMovies", "yomovies", "HD", true, both, 6),
            serverEntry(7, "HDHub", "hdhub4u", "4K", false, both, 7),
        };
        // May be cached for five minutes because the list is the same in every scenario, unlike
        // the answers of /sources.
        ServiceReply::json(res, QJsonDocument(QJsonObject{{QStringLiteral("servers"), servers}}),
                           200, QStringLiteral("public, max-age=300"));
    });

    server.Get(R"(/sources/(\d+))", [&context](const httplib::Request& req,
                                               httplib::Response& res) {
        const QString scraper = QString::fromStdString(req.get_param_value("provider"));
        const ProviderSpec* provider = providerOf(scraper);
        if (!provider) {
            ServiceReply::json(res,
                               QJsonDocument(QJsonObject{
                                   {QStringLiteral("error"), QStringLiteral("Unknown provider")}}),
                               404, QStringLiteral("no-store"));
            return;
        }
        // Comes before the check for Error so that scraper_all_fail turns every known provider
        // into a 502. An unknown name has already been answered with 404, in that scenario too.
        if (provider->answer == ProviderSpec::Answer::Fail ||
            context.scenario() == QLatin1String("scraper_all_fail")) {
            ServiceReply::json(res,
                               QJsonDocument(QJsonObject{{QStringLiteral("error"),
                                                          QStringLiteral("Upstream timed out")}}),
                               502, QStringLiteral("no-store"));
            return;
        }
        if (provider->answer == ProviderSpec::Answer::Error) {
            // The scraper's own refusal comes with a 200 and an empty list beside it.
            ServiceReply::json(
                res,
                QJsonDocument(QJsonObject{
                    {QStringLiteral("error"), QStringLiteral("Blocked by the source site")},
                    {QStringLiteral("sources"), QJsonArray()}}),
                200, QStringLiteral("no-store"));
            return;
        }
        // Only the Links and Empty providers get this far. A title that is not found is no error:
        // the reply is a 200 with an empty list, the same as for an Empty provider.
        const QString type = QString::fromStdString(req.get_param_value("type"));
        const auto item =
            DemoTitles::shared().find(context, type, QString::fromStdString(req.matches[1]).toInt(),
                                      intParam(req, "season", "s"), intParam(req, "episode", "e"));
        QJsonArray sources;
        if (item && provider->answer == ProviderSpec::Answer::Links) {
            int n = 0;
            for (const LinkSpec& link : provider->links) {
                // Blanks rather than an empty text, so a client that tests only for emptiness
                // would take them for an address.
                const QString uri = *link.slug ? context.baseUrl(QStringLiteral("scraper")) +
                                                     streamPath(*provider, item->key, link)
                                               : QStringLiteral("   ");
                // The ids count from 1 in table order: nitro-1, nitro-2, nitro-3.
                sources.append(QJsonObject{
                    {QStringLiteral("id"), QStringLiteral("%1-%2").arg(scraper).arg(++n)},
                    {QStringLiteral("provider"), scraper},
                    {QStringLiteral("url"), uri},
                    {QStringLiteral("org_uri"), uri},
                    {QStringLiteral("quality"), QString::fromLatin1(link.quality)},
                    {QStringLiteral("label"), QString::fromLatin1(link.label)},
                    {QStringLiteral("type"), QStringLiteral("mp4")},
                });
            }
        }
        ServiceReply::json(res, QJsonDocument(QJsonObject{{QStringLiteral("sources"), sources}}),
                           200, QStringLiteral("no-store"));
    });

    server.Get(
        R"(/stream/([a-z0-9-]+)/([a-z0-9-]+)/([a-z0-9-]+)\.mp4)",
        [&context](const httplib::Request& req, httplib::Response& res) {
            const ProviderSpec* provider = providerOf(QString::fromStdString(req.matches[1]));
            const QString itemKey = QString::fromStdString(req.matches[2]);
            const QString slug = QString::fromStdString(req.matches[3]);
            const LinkSpec* link = nullptr;
            // Links without a slug are left out, as they have no stream address.
            if (provider)
                for (const LinkSpec& l : provider->links)
                    if (*l.slug && slug == QLatin1String(l.slug))
                        link = &l;
            // Checked before the Referer, so an address that does not exist gives 404 whatever
            // headers come with it.
            if (!link || !DemoTitles::shared().fromKey(context, itemKey)) {
                res.status = 404;
                return;
            }
            const QString origin = context.baseUrl(QStringLiteral("scraper"));
            // Any page under this host's base address will do, hence the prefix test; a missing
            // header reads as empty and fails it. The test precedes the switch, so stalling and
            // dead links answer 403 as well.
            if (!QString::fromStdString(req.get_header_value("Referer")).startsWith(origin)) {
                res.status = 403;
                res.set_content("missing or wrong Referer", "text/plain");
                return;
            }
            switch (link->behaviour) {
            case Behaviour::Gone:
                res.status = 404;
                res.set_content("stream gone", "text/plain");
                return;
            case Behaviour::Stall:
                if (context.scenario() != QLatin1String("scraper_no_stall")) {
                    stall(res);
                    return;
                }
                break;
            case Behaviour::Play:
                break;
            }
            // A stalling link has no clip of its own and gets here only in scraper_no_stall, where
            // it plays kNoStallClip.
            ServiceReply::clip(req, res, context, *link->clip ? link->clip : kNoStallClip);
        });
}

} // namespace demo
