#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonDocument>
#include <QList>
#include <QString>
#include <httplib.h>
#include <optional>
#include <utility>

namespace demo {

class DemoContext;

// Answers shared by the services: JSON and HTML bodies, the product's error body, caching headers
// and fixture files read from data/<service>/. The server adds the ETag and answers conditional
// requests itself (finishConditional), so services only choose Cache-Control and Last-Modified.
class ServiceReply {
public:
    static constexpr const char* kJsonType = "application/json; charset=utf-8";

    static void json(httplib::Response& res, const QByteArray& body, int status = 200,
                     const QString& cacheControl = QString());
    static void json(httplib::Response& res, const QJsonDocument& body, int status = 200,
                     const QString& cacheControl = QString());
    static void html(httplib::Response& res, const QByteArray& body, int status = 200,
                     const QString& cacheControl = QString());
    // {"success":false,"message":...} with the status, never cached: what the backends send on
    // an error.
    static void error(httplib::Response& res, int status, const QString& message);
    static void setLastModified(httplib::Response& res, const QDateTime& time);

    // RFC 7231 date ("Tue, 15 Dec 2026 03:00:37 GMT") and back; nullopt when unreadable.
    static QString httpDate(const QDateTime& time);
    static std::optional<QDateTime> parseHttpDate(const QString& text);

    // A fixture of the scenario in force: data/<service>/<scenario>/<file>, else the same file of
    // data/<service>/default/. "" when neither exists.
    static QString scenarioFile(const DemoContext& context, const QString& service,
                                const QString& file);
    // Answers a scenario fixture. The file is the body as sent, with ${...} placeholders expanded
    // (DemoContext::expand). A top-level "_demo" object is taken out and shapes the answer:
    //   "status": HTTP status (default 200)
    //   "cacheControl": Cache-Control (default `cacheControl`)
    //   "raw": a text sent as the whole body instead of the JSON (an HTML error page, say)
    //   "contentType": content type for "raw" (default text/html)
    // Last-Modified is the file's time. A missing file answers 404.
    static void fixture(httplib::Response& res, const DemoContext& context, const QString& service,
                        const QString& file, const QString& cacheControl);

    // Answers data/<service>/pages/<file>, an HTML page with ${...} placeholders expanded
    // (DemoContext::expand) and each {{NAME}} of `values` replaced by its value, HTML-escaped. A
    // missing page answers 404.
    static void page(httplib::Response& res, const DemoContext& context, const QString& service,
                     const QString& file, const QList<std::pair<QString, QString>>& values,
                     const QString& cacheControl);

    // Serves `file` whole (200) or the one range asked for (206); the library cuts the range out
    // of the content provider's bytes and writes Content-Range. A range that starts past the end
    // answers 416 with the file's length. Never cached.
    static void rangedFile(const httplib::Request& req, httplib::Response& res, const QString& file,
                           const char* contentType);
    // Serves the generated MP4 clip `clip` of the media folder (DemoContext::mediaDir) as
    // rangedFile() does; 503 with a hint when tools/demo-backend/make-clips has not made it.
    static void clip(const httplib::Request& req, httplib::Response& res,
                     const DemoContext& context, const char* clip);

    // Run by the server after every route: gives a 200 GET answer an ETag when it has none and
    // turns it into 304 when If-None-Match (or, without it, If-Modified-Since) says the client's
    // copy is current.
    static void finishConditional(const httplib::Request& req, httplib::Response& res);
};

} // namespace demo
