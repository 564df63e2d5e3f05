/*
 * Registers the HTTP handlers through which tests steer the running backend. Handlers that need a
 * body first turn it into a JSON object, then validate it, and only then change the shared state:
 * the fault table, the download switches, the scenario or the log. A rejected request therefore
 * changes nothing. Except for the raw log, replies are JSON objects with an "ok" field, and errors
 * add an "error" text.
 */
#include "ControlApi.h"

#include "AccessLog.h"
#include "BackendOptions.h"
#include "DemoContext.h"
#include "DownloadFiles.h"
#include "FaultTable.h"
#include "ServiceAddress.h"
#include "ServiceReply.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace demo {
namespace {

// Every JSON reply passes through here and is marked no-store, so that a repeated GET shows the
// current state and not a cached one.
void answer(httplib::Response& res, const QJsonObject& body, int status = 200) {
    ServiceReply::json(res, QJsonDocument(body), status, QStringLiteral("no-store"));
}

void refuse(httplib::Response& res, int status, const QString& message) {
    answer(res, {{QStringLiteral("ok"), false}, {QStringLiteral("error"), message}}, status);
}

// On failure the 400 reply is already in res, so the caller must simply return. An empty body
// fails to parse, and a valid array such as [1] is refused too, because only an object will do.
std::optional<QJsonObject> bodyObject(const httplib::Request& req, httplib::Response& res) {
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(req.body), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        refuse(res, 400, QStringLiteral("the body must be a JSON object"));
        return std::nullopt;
    }
    return document.object();
}

} // namespace

// The context, fault table and log are kept as references and have to outlive this object.
ControlApi::ControlApi(DemoContext& context, FaultTable& faults, AccessLog& log,
                       QStringList scenarios, std::function<void()> shutdown)
    : context_(context)
    , faults_(faults)
    , log_(log)
    , scenarios_(std::move(scenarios))
    , shutdown_(std::move(shutdown)) {}

// Most handlers capture this, so the ControlApi must stay alive and in place for as long as the
// server can run them.
void ControlApi::mount(httplib::Server& server) {
    server.Get("/health", [](const httplib::Request&, httplib::Response& res) {
        answer(res, {{QStringLiteral("ok"), true}});
    });

    server.Post("/faults", [this](const httplib::Request& req, httplib::Response& res) {
        const auto object = bodyObject(req, res);
        if (!object)
            return;
        QString error;
        // Fault::fromJson gets the known service keys along with the object, and its error text
        // goes back to the client unchanged.
        const auto fault = Fault::fromJson(*object, ServiceAddress::keys(), &error);
        if (!fault) {
            refuse(res, 400, error);
            return;
        }
        faults_.add(*fault);
        QTextStream(stderr) << "[demo] fault switch set: "
                            << QJsonDocument(fault->toJson()).toJson(QJsonDocument::Compact)
                            << Qt::endl;
        answer(res, {{QStringLiteral("ok"), true}, {QStringLiteral("fault"), fault->toJson()}},
               201);
    });
    // The download files' switches (see DownloadFiles): {"dropEveryMb": n, "changeFile": true}.
    server.Post("/downloads", [](const httplib::Request& req, httplib::Response& res) {
        const auto object = bodyObject(req, res);
        if (!object)
            return;
        QString error;
        // These switches live in the shared DownloadFiles instance, not in the fault table, so
        // DELETE /faults does not touch them.
        if (!DownloadFiles::shared().setSwitches(*object, &error)) {
            refuse(res, 400, error);
            return;
        }
        QTextStream(stderr) << "[demo] download switches set: "
                            << QJsonDocument(*object).toJson(QJsonDocument::Compact) << Qt::endl;
        answer(res, {{QStringLiteral("ok"), true}});
    });
    server.Get("/faults", [this](const httplib::Request&, httplib::Response& res) {
        answer(res, {{QStringLiteral("ok"), true}, {QStringLiteral("faults"), faults_.toJson()}});
    });
    server.Delete("/faults", [this](const httplib::Request&, httplib::Response& res) {
        faults_.clear();
        answer(res, {{QStringLiteral("ok"), true}});
    });

    server.Post("/scenario", [this](const httplib::Request& req, httplib::Response& res) {
        const auto object = bodyObject(req, res);
        if (!object)
            return;
        // A missing or non-string name becomes an empty string, which the name check turns away,
        // so it ends in the same 404 as an unknown scenario.
        const QString name = object->value(QStringLiteral("name")).toString();
        if (!BackendOptions::isValidScenarioName(name) || !scenarios_.contains(name)) {
            refuse(res, 404,
                   QStringLiteral("unknown scenario \"%1\"; known: %2")
                       .arg(name, scenarios_.join(", ")));
            return;
        }
        context_.setScenario(name);
        answer(res, {{QStringLiteral("ok"), true}, {QStringLiteral("scenario"), name}});
    });
    server.Get("/scenario", [this](const httplib::Request&, httplib::Response& res) {
        answer(res, {{QStringLiteral("ok"), true},
                     {QStringLiteral("scenario"), context_.scenario()},
                     {QStringLiteral("scenarios"), QJsonArray::fromStringList(scenarios_)}});
    });

    server.Get("/log", [this](const httplib::Request&, httplib::Response& res) {
        // lines() returns its own copy taken under the log's lock, so requests logged meanwhile
        // cannot alter this reply. The size is passed explicitly, and an empty log gives an empty
        // body.
        const QByteArray lines = log_.lines();
        res.set_content(lines.constData(), size_t(lines.size()), "application/x-ndjson");
        res.set_header("Cache-Control", "no-store");
    });
    server.Delete("/log", [this](const httplib::Request&, httplib::Response& res) {
        log_.clear();
        answer(res, {{QStringLiteral("ok"), true}});
    });

    // httplib sends the reply only after the handler returns, so shutdown_ runs before the client
    // has its answer. A callback that waited here for open requests to finish would be waiting for
    // this one too.
    server.Post("/shutdown", [this](const httplib::Request&, httplib::Response& res) {
        answer(res, {{QStringLiteral("ok"), true}});
        shutdown_();
    });
}

} // namespace demo
