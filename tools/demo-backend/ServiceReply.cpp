/*
 * Turns bytes, JSON documents, page templates, fixtures and video files into HTTP responses. JSON
 * and HTML answers meet in setBody(), which writes status, body, content type and Cache-Control
 * together. Pages and fixtures are read from disk for each request, so an edited file shows in the
 * next answer. finishConditional() has to run last, because it hashes the finished body and may
 * swap the answer for a 304. rangedFile() leaves the body empty and streams through a content
 * provider, so its answers pass finishConditional() untouched.
 */
#include "ServiceReply.h"

#include "DemoContext.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QLocale>
#include <fstream>
#include <memory>

namespace demo {
namespace {

// The length is passed on its own, so a body with zero bytes in it is sent whole. An empty
// cacheControl leaves the header out rather than sending it blank.
void setBody(httplib::Response& res, const QByteArray& body, const char* type, int status,
             const QString& cacheControl) {
    res.status = status;
    res.set_content(body.constData(), size_t(body.size()), type);
    if (!cacheControl.isEmpty())
        res.set_header("Cache-Control", cacheControl.toStdString());
}

// Splitting at commas is enough for the tags made here, which are quoted hex. For the header
// W/"ab", "cd" and the tag "cd", the first entry fails and the second matches. A lone * matches
// whatever the tag is.
bool etagListMatches(const QString& header, const QString& etag) {
    // Weak comparison, as caches revalidate with it: W/"x" and "x" are the same validator.
    const auto strip = [](QString tag) {
        tag = tag.trimmed();
        return tag.startsWith(QLatin1String("W/")) ? tag.mid(2) : tag;
    };
    const QString wanted = strip(etag);
    for (const QString& candidate : header.split(QLatin1Char(','))) {
        const QString tag = candidate.trimmed();
        if (tag == QLatin1String("*") || strip(tag) == wanted)
            return true;
    }
    return false;
}

} // namespace

void ServiceReply::json(httplib::Response& res, const QByteArray& body, int status,
                        const QString& cacheControl) {
    setBody(res, body, kJsonType, status, cacheControl);
}

void ServiceReply::json(httplib::Response& res, const QJsonDocument& body, int status,
                        const QString& cacheControl) {
    json(res, body.toJson(QJsonDocument::Compact), status, cacheControl);
}

void ServiceReply::html(httplib::Response& res, const QByteArray& body, int status,
                        const QString& cacheControl) {
    setBody(res, body, "text/html; charset=utf-8", status, cacheControl);
}

void ServiceReply::page(httplib::Response& res, const DemoContext& context, const QString& service,
                        const QString& file, const QList<std::pair<QString, QString>>& values,
                        const QString& cacheControl) {
    QFile source(context.serviceDataDir(service) + QStringLiteral("/pages/") + file);
    if (!source.open(QIODevice::ReadOnly)) {
        error(res, 404, QStringLiteral("Not found"));
        return;
    }
    // Placeholders are expanded before the values go in, so a value that happens to contain ${...}
    // is shown as plain text. The pattern below turns a name such as TITLE into {{TITLE}}.
    QString text = context.expand(QString::fromUtf8(source.readAll()));
    for (const auto& [name, value] : values)
        text.replace(QStringLiteral("{{%1}}").arg(name), value.toHtmlEscaped());
    html(res, text.toUtf8(), 200, cacheControl);
}

void ServiceReply::error(httplib::Response& res, int status, const QString& message) {
    // QJsonObject keeps its keys sorted, so "message" comes before "success" in the bytes sent.
    const QJsonObject body{{QStringLiteral("success"), false},
                           {QStringLiteral("message"), message}};
    json(res, QJsonDocument(body), status, QStringLiteral("no-store"));
}

void ServiceReply::setLastModified(httplib::Response& res, const QDateTime& time) {
    res.set_header("Last-Modified", httpDate(time).toStdString());
}

// The C locale keeps day and month names English whatever the system language is. The time is
// converted to UTC first because " GMT" is added as plain text.
QString ServiceReply::httpDate(const QDateTime& time) {
    return QLocale::c().toString(time.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")) +
           QStringLiteral(" GMT");
}

// Reads just the form httpDate() writes; a text with another zone or layout gives nullopt, which
// finishConditional() takes as "not current".
std::optional<QDateTime> ServiceReply::parseHttpDate(const QString& text) {
    QString trimmed = text.trimmed();
    if (!trimmed.endsWith(QLatin1String(" GMT")))
        return std::nullopt;
    trimmed.chop(4);
    QDateTime time = QLocale::c().toDateTime(trimmed, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss"));
    if (!time.isValid())
        return std::nullopt;
    // The text was parsed as local time. Changing the time spec keeps the clock reading and
    // relabels it, so 03:00:37 stays 03:00:37 in UTC.
    time.setTimeSpec(Qt::UTC);
    return time;
}

QString ServiceReply::scenarioFile(const DemoContext& context, const QString& service,
                                   const QString& file) {
    const QString root = context.serviceDataDir(service);
    // When the scenario in force is itself "default", the same path is simply tried twice. A
    // folder of that name does not count as a file.
    for (const QString& scenario : {context.scenario(), QStringLiteral("default")}) {
        const QString path = root + QLatin1Char('/') + scenario + QLatin1Char('/') + file;
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

void ServiceReply::fixture(httplib::Response& res, const DemoContext& context,
                           const QString& service, const QString& file,
                           const QString& cacheControl) {
    const QString path = scenarioFile(context, service, file);
    QFile source(path);
    if (path.isEmpty() || !source.open(QIODevice::ReadOnly)) {
        error(res, 404, QStringLiteral("Not found"));
        return;
    }
    // Expansion comes before parsing, so placeholders also work inside the "_demo" object.
    const QByteArray body = context.expand(QString::fromUtf8(source.readAll())).toUtf8();
    const QDateTime modified = QFileInfo(path).lastModified();

    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    // An array at the top level, or a body that does not parse, yields an empty object here and is
    // sent as written. An empty "_demo" object counts as none and stays in the body.
    const QJsonObject meta = document.object().value(QStringLiteral("_demo")).toObject();
    if (parseError.error != QJsonParseError::NoError || meta.isEmpty()) {
        // Sent as written: keeps the file's key order, and lets a fixture be broken on purpose.
        json(res, body, 200, cacheControl);
        setLastModified(res, modified);
        return;
    }
    const int status = meta.value(QStringLiteral("status")).toInt(200);
    const QString cache = meta.value(QStringLiteral("cacheControl")).toString(cacheControl);
    if (meta.contains(QStringLiteral("raw"))) {
        // Held in a local because setBody() gets a bare pointer into it.
        const QByteArray type = meta.value(QStringLiteral("contentType"))
                                    .toString(QStringLiteral("text/html"))
                                    .toUtf8();
        setBody(res, meta.value(QStringLiteral("raw")).toString().toUtf8(), type.constData(),
                status, cache);
    } else {
        // Rebuilding the JSON sorts its keys, unlike the path above that sends the file's own
        // text.
        QJsonObject object = document.object();
        object.remove(QStringLiteral("_demo"));
        json(res, QJsonDocument(object), status, cache);
    }
    setLastModified(res, modified);
}

// Works on a finished answer with its body in memory. Errors, 206 and 416 answers and streamed
// files leave at the first check.
void ServiceReply::finishConditional(const httplib::Request& req, httplib::Response& res) {
    if ((req.method != "GET" && req.method != "HEAD") || res.status != 200 || res.body.empty())
        return;
    if (!res.has_header("ETag")) {
        // The first 32 hex digits, 128 bits of the hash, serve as the tag, so equal bodies get
        // equal tags across restarts. A tag set by the route is kept.
        const QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(res.body),
                                                           QCryptographicHash::Sha256)
                                      .toHex()
                                      .left(32);
        res.set_header("ETag", "\"" + digest.toStdString() + "\"");
    }
    bool current = false;
    // If-None-Match wins whenever it is sent: if its tags do not match, the dates are not looked
    // at and the full answer goes out.
    if (req.has_header("If-None-Match")) {
        current = etagListMatches(QString::fromStdString(req.get_header_value("If-None-Match")),
                                  QString::fromStdString(res.get_header_value("ETag")));
    } else if (req.has_header("If-Modified-Since") && res.has_header("Last-Modified")) {
        const auto since =
            parseHttpDate(QString::fromStdString(req.get_header_value("If-Modified-Since")));
        // The date is read back from the header rather than from the file, so both sides are in
        // whole seconds and a file time with milliseconds still compares equal.
        const auto modified =
            parseHttpDate(QString::fromStdString(res.get_header_value("Last-Modified")));
        current = since && modified && *modified <= *since;
    }
    if (current) {
        // A 304 has no body, so the headers describing one go too; ETag, Cache-Control and
        // Last-Modified stay.
        res.status = 304;
        res.body.clear();
        res.headers.erase("Content-Length");
        res.headers.erase("Content-Type");
    }
}

void ServiceReply::rangedFile(const httplib::Request& req, httplib::Response& res,
                              const QString& file, const char* contentType) {
    const qint64 size = QFileInfo(file).size();
    res.set_header("Accept-Ranges", "bytes");
    res.set_header("Cache-Control", "no-store");
    bool satisfiable = true;
    // The library gives -1 for a missing end. With a size of 1000, "500-" arrives as (500, -1) and
    // passes, "1000-" starts past the end and fails, "-200" arrives as (-1, 200) for the last 200
    // bytes and passes, and "-0" fails. One bad range refuses the whole request.
    for (const auto& [first, last] : req.ranges) {
        if (first >= 0 && (first >= size || (last >= 0 && last < first)))
            satisfiable = false;
        if (first < 0 && last <= 0)
            satisfiable = false;
    }
    if (!satisfiable) {
        res.status = 416;
        res.set_header("Content-Range", "bytes */" + std::to_string(size));
        return;
    }
    res.status = req.ranges.empty() ? 200 : 206;
    // The provider runs after this method has returned, so it has to own the stream. It is shared
    // because the provider is stored as a std::function, which must be copyable, and an ifstream
    // is not.
    auto stream = std::make_shared<std::ifstream>(file.toStdString(), std::ios::binary);
    res.set_content_provider(
        size_t(size), contentType, [stream](size_t offset, size_t length, httplib::DataSink& sink) {
            char buffer[64 * 1024];
            // A read that hit the end of the file leaves the fail bit set, and seekg() would then
            // do nothing.
            stream->clear();
            stream->seekg(std::streamoff(offset));
            // Each call sends at most 64 KiB; the library calls again with a later offset until
            // the length is met.
            const std::streamsize wanted = std::streamsize(std::min(length, sizeof buffer));
            stream->read(buffer, wanted);
            const std::streamsize got = stream->gcount();
            // Nothing could be read, for example because the file shrank after its size was taken.
            // Returning false ends the transfer instead of calling again for ever.
            if (got <= 0)
                return false;
            return sink.write(buffer, size_t(got));
        });
}

void ServiceReply::clip(const httplib::Request& req, httplib::Response& res,
                        const DemoContext& context, const char* clip) {
    const QString file = context.mediaDir() + QLatin1Char('/') + QLatin1String(clip);
    if (!QFileInfo(file).isFile()) {
        res.status = 503;
        res.set_content("clip missing: run tools/demo-backend/make-clips", "text/plain");
        return;
    }
    rangedFile(req, res, file, "video/mp4");
}

} // namespace demo
