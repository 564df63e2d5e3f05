/*
 * Serves the product's own endpoints: lists for the app, an analytics intake and small web pages.
 * The lists are fixture files handed out by ServiceReply, each with its own cache lifetime, and
 * the pages are templates filled with values taken from the address. An analytics body is checked
 * field by field and then answered with a fixture; its content is not kept. The handlers hold the
 * context by reference, so it must outlive the server.
 */
#include "ProductBackendService.h"

#include "BackendOptions.h"
#include "DemoContext.h"
#include "ServiceReply.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

namespace demo {
namespace {

// Names the data folder and also selects the host in baseUrl() and plainUrl(), so fixtures, pages
// and addresses all hang on this one value.
const QString kService = QStringLiteral("product");

// How long a client may reuse each list. Flags change without a release, so they are
// revalidated every time (ETag); the other lists change rarely.
const QString kServersCache = QStringLiteral("public, max-age=300");
const QString kVersionsCache = QStringLiteral("public, max-age=600");
const QString kFlagsCache = QStringLiteral("no-cache");
const QString kAdsCache = QStringLiteral("public, max-age=900");

void page(httplib::Response& res, const DemoContext& context, const QString& file,
          const QList<std::pair<QString, QString>>& values) {
    ServiceReply::page(res, context, kService, file, values,
                       QStringLiteral("public, max-age=3600"));
}

// What the backend's request validation refuses, or "" for a body it records.
QString analyticsProblem(const httplib::Request& req) {
    // A search and not a comparison, so "application/json; charset=utf-8" passes. A missing header
    // reads as empty text and is refused.
    if (req.get_header_value("Content-Type").find("application/json") == std::string::npos)
        return QStringLiteral("Content-Type must be application/json");
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(req.body), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return QStringLiteral("Body must be a JSON object");
    const QJsonObject body = document.object();
    // toString() gives empty text for a value that is not a string, so an installationId of 5 is
    // reported as missing and not as having the wrong type.
    if (body.value(QStringLiteral("installationId")).toString().isEmpty())
        return QStringLiteral("installationId is required");
    if (!ProductBackendService::isKnownEvent(body.value(QStringLiteral("event")).toString()))
        return QStringLiteral("event must be one of app_open, search, media_view, play_start, "
                              "play_error");
    // The two required fields are known to be strings by now, so this catches the remaining ones:
    // with "query": 7 added to a good body the answer is "query must be a string".
    for (auto it = body.begin(); it != body.end(); ++it)
        if (!it.value().isString())
            return QStringLiteral("%1 must be a string").arg(it.key());
    return {};
}

} // namespace

bool ProductBackendService::isKnownEvent(const QString& event) {
    static const QStringList events{QStringLiteral("app_open"), QStringLiteral("search"),
                                    QStringLiteral("media_view"), QStringLiteral("play_start"),
                                    QStringLiteral("play_error")};
    return events.contains(event);
}

// Each folder in the service's data directory is a scenario of that name, so adding one needs no
// code. The pages folder is left out by name, and a missing directory gives an empty list.
QStringList ProductBackendService::scenarios(const DemoContext& context) const {
    QStringList names;
    const auto folders =
        QDir(context.serviceDataDir(kService)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : folders)
        if (name != QLatin1String("pages") && BackendOptions::isValidScenarioName(name))
            names << name;
    return names;
}

std::vector<std::pair<QString, QString>>
ProductBackendService::envValues(const DemoContext& context) const {
    // The sample address has to fit the film route in mount(): it opens the player nova with id
    // 550.
    return {{QStringLiteral("PRODUCT_WEB_URL"), context.baseUrl(kService) + QLatin1Char('/')},
            // Plain http: the web engine trusts only the system's authorities, not the demo's.
            {QStringLiteral("SAMPLE_EMBED_URL"),
             context.plainUrl(kService) + QStringLiteral("/embed/nova/movie/550")}};
}

void ProductBackendService::mount(httplib::Server& server, DemoContext& context) {
    // Makes one handler per list. The handlers outlive this local lambda, so the file name and the
    // cache value are copied into them, and only the context stays a reference.
    const auto list = [&context](const char* file, const QString& cacheControl) {
        return [&context, file = QString::fromLatin1(file), cacheControl](const httplib::Request&,
                                                                          httplib::Response& res) {
            ServiceReply::fixture(res, context, kService, file, cacheControl);
        };
    };
    server.Get("/api/app/servers", list("servers.json", kServersCache));
    server.Get("/api/app/versions", list("versions.json", kVersionsCache));
    server.Get("/api/app/feature-flags", list("feature-flags.json", kFlagsCache));
    server.Get("/api/app/ad-links", list("ad-links.json", kAdsCache));

    server.Post("/api/app/analytics",
                [&context](const httplib::Request& req, httplib::Response& res) {
                    const QString problem = analyticsProblem(req);
                    // The text of the problem doubles as the flag: empty means accepted, and
                    // whatever else comes back is sent to the client as the reason for the 400.
                    if (!problem.isEmpty()) {
                        ServiceReply::error(res, 400, problem);
                        return;
                    }
                    ServiceReply::fixture(res, context, kService, QStringLiteral("analytics.json"),
                                          QStringLiteral("no-store"));
                });

    // Embed pages of the web players: <baseUrl>/movie/<id> and <baseUrl>/tv/<id>/<s>/<e>.
    server.Get(R"(/embed/([A-Za-z0-9_-]+)/movie/(\d+))",
               [&context](const httplib::Request& req, httplib::Response& res) {
                   const QString player = QString::fromStdString(req.matches[1]);
                   const QString id = QString::fromStdString(req.matches[2]);
                   page(res, context, QStringLiteral("embed.html"),
                        {{QStringLiteral("PLAYER"), player},
                         {QStringLiteral("TITLE"), QStringLiteral("Film %1").arg(id)},
                         {QStringLiteral("KIND"), QStringLiteral("movie")},
                         {QStringLiteral("ID"), id}});
               });
    server.Get(R"(/embed/([A-Za-z0-9_-]+)/tv/(\d+)/(\d+)/(\d+))",
               [&context](const httplib::Request& req, httplib::Response& res) {
                   const QString player = QString::fromStdString(req.matches[1]);
                   const QString id = QString::fromStdString(req.matches[2]);
                   // The three values are filled in together, so /embed/nova/tv/34/1/2 gives
                   // "Series 34 · S1 E2". The numbers stay text and keep leading zeros.
                   const QString title = QStringLiteral("Series %1 · S%2 E%3")
                                             .arg(id, QString::fromStdString(req.matches[3]),
                                                  QString::fromStdString(req.matches[4]));
                   page(res, context, QStringLiteral("embed.html"),
                        {{QStringLiteral("PLAYER"), player},
                         {QStringLiteral("TITLE"), title},
                         {QStringLiteral("KIND"), QStringLiteral("tv")},
                         {QStringLiteral("ID"), id}});
               });
    server.Get(
        R"(/promo/([a-z0-9-]+))", [&context](const httplib::Request& req, httplib::Response& res) {
            QString name = QString::fromStdString(req.matches[1]);
            // Only the first letter is raised and hyphens stay, so /promo/summer-sale becomes
            // "Summer-sale offers".
            name = name.left(1).toUpper() + name.mid(1) + QStringLiteral(" offers");
            page(res, context, QStringLiteral("promo.html"), {{QStringLiteral("NAME"), name}});
        });
    // The product's web page that "Update Now" opens.
    for (const char* path : {"/", "/download"})
        server.Get(path, [&context](const httplib::Request&, httplib::Response& res) {
            page(res, context, QStringLiteral("download.html"), {});
        });
}

} // namespace demo
