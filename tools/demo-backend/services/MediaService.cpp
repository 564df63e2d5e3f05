/*
 * Lists the streams of a film or episode and serves the clips behind them. The list and the clip
 * route build the stream path with the same streamPath(), and tokenFor() turns that path into the
 * token the client must send back, so nothing about issued addresses is stored. Both routes
 * resolve the item through DemoTitles and read the scenario per request, so a changed scenario
 * takes effect at once. The download files are mounted on the same server.
 */
#include "MediaService.h"

#include "DemoContext.h"
#include "DemoTitles.h"
#include "DownloadFiles.h"
#include "ServiceReply.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>

namespace demo {

namespace {

// One stream of a list: who offers it, its quality, and the clip it plays ("" = broken).
struct StreamSpec {
    const char* provider;
    const char* quality;
    const char* slug;
    const char* clip;
};

// In the order the backend answers, which is not the order the app plays them in.
const StreamSpec kStreams[] = {
    {"MovieBox English", "1080P", "english-1080p", ""},
    {"MovieBox Hindi", "480P", "hindi-480p", "clip-480p.mp4"},
    {"MovieBox English", "720P", "english-720p", "clip-720p.mp4"},
    {"MovieBox Hindi", "720P", "hindi-720p", "clip-720p.mp4"},
    {"MovieBox English", "480P", "english-480p", "clip-480p.mp4"},
};
// Kept out of kStreams because its slug exists only in the media_broken_first scenario; elsewhere
// specOf() does not know it and its address is a 404.
const StreamSpec kBrokenFirst{"MovieBox Hindi", "1080P", "hindi-1080p", ""};

// Absent and unreadable values look the same to the caller: season=abc counts as no season, which
// yields no item for a series, and episode=abc counts as no episode, which yields the season's
// first.
std::optional<int> intParam(const httplib::Request& req, const char* name) {
    if (!req.has_param(name))
        return std::nullopt;
    bool ok = false;
    const int value = QString::fromStdString(req.get_param_value(name)).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

const StreamSpec* specOf(const QString& slug, bool brokenFirst) {
    if (brokenFirst && slug == QLatin1String(kBrokenFirst.slug))
        return &kBrokenFirst;
    for (const StreamSpec& spec : kStreams)
        if (slug == QLatin1String(spec.slug))
            return &spec;
    return nullptr;
}

// For movie-12 and english-720p this gives /media/movie-12/english-720p.mp4. The clip route's
// pattern must accept what is built here, so slugs keep to lower-case letters, digits and hyphens.
QString streamPath(const QString& itemKey, const StreamSpec& spec) {
    return QStringLiteral("/media/%1/%2.mp4").arg(itemKey, QLatin1String(spec.slug));
}

} // namespace

// Hashes the path without the host, so the token holds whatever base address the server runs
// under. The 64 hex digits are cut to 32.
QString MediaService::tokenFor(const QString& path) {
    return QString::fromLatin1(
        QCryptographicHash::hash(("tavelo-demo-media|" + path).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(32));
}

void MediaService::mount(httplib::Server& server, DemoContext& context) {
    server.Get("/api/moviebox/streams", [&context](const httplib::Request& req,
                                                   httplib::Response& res) {
        const QString type = QString::fromStdString(req.get_param_value("type"));
        const std::optional<int> id = intParam(req, "tmdbId");
        // An unknown title, or a request without a usable tmdbId, is not an error: the answer
        // stays a 200 with an empty list.
        const auto item =
            id ? DemoTitles::shared().find(context, type, *id, intParam(req, "season"),
                                           intParam(req, "episode"))
               : std::nullopt;
        QJsonArray streams;
        if (item) {
            const bool brokenFirst = context.scenario() == QLatin1String("media_broken_first");
            QList<const StreamSpec*> specs;
            if (brokenFirst)
                specs << &kBrokenFirst;
            for (const StreamSpec& spec : kStreams)
                specs << &spec;
            // The token is made from the path alone while the url adds the host, so the clip route
            // can make the same token from the request it gets.
            for (const StreamSpec* spec : specs) {
                const QString path = streamPath(item->key, *spec);
                streams.append(QJsonObject{
                    {QStringLiteral("url"), context.baseUrl(QStringLiteral("media")) + path},
                    {QStringLiteral("quality"), QString::fromLatin1(spec->quality)},
                    {QStringLiteral("format"), QStringLiteral("mp4")},
                    {QStringLiteral("provider"), QString::fromLatin1(spec->provider)},
                    {QStringLiteral("headers"),
                     QJsonObject{{QStringLiteral("Referer"), QString::fromLatin1(kReferer)},
                                 {QString::fromLatin1(kTokenHeader), tokenFor(path)}}},
                });
            }
            // Whole files for downloads come after the clips, only in their scenario: the
            // players' lists stay as they are.
            if (context.scenario() == QLatin1String("media_downloads")) {
                for (const QJsonValue file : DownloadFiles::sources(context, item->key))
                    streams.append(file);
            }
        }
        // Stream addresses carry tokens that a real backend expires: never cached.
        ServiceReply::json(res, QJsonDocument(QJsonObject{{QStringLiteral("streams"), streams}}),
                           200, QStringLiteral("no-store"));
    });

    // These routes live under /files, /moved and /downgrade, so they do not compete with the
    // /media pattern below.
    DownloadFiles::shared().mount(server, context);

    server.Get(R"(/media/([a-z0-9-]+)/([a-z0-9-]+)\.mp4)", [&context](const httplib::Request& req,
                                                                      httplib::Response& res) {
        const QString itemKey = QString::fromStdString(req.matches[1]);
        const QString slug = QString::fromStdString(req.matches[2]);
        const bool brokenFirst = context.scenario() == QLatin1String("media_broken_first");
        const StreamSpec* spec = specOf(slug, brokenFirst);
        // The slug and the item are checked separately, since a known slug can be joined to a key
        // that names nothing. fromKey() finds only items the catalogue has.
        if (!spec || !DemoTitles::shared().fromKey(context, itemKey)) {
            res.status = 404;
            return;
        }
        // Rebuilt from the parsed parts instead of taken from the request, so it is the same text
        // the list hashed.
        const QString path = streamPath(itemKey, *spec);
        if (req.get_header_value("Referer") != kReferer ||
            QString::fromStdString(req.get_header_value(kTokenHeader)) != tokenFor(path)) {
            res.status = 403;
            res.set_content("missing or wrong stream headers", "text/plain");
            return;
        }
        // Tested after the headers, so a request without them gets 403 even for the broken stream,
        // and the 404 is seen only by a client that did its part.
        if (!*spec->clip) { // the broken stream: gone on the origin
            res.status = 404;
            res.set_content("stream gone", "text/plain");
            return;
        }
        ServiceReply::clip(req, res, context, spec->clip);
    });
}

} // namespace demo
