/*
 * Opens an HTTPS and an HTTP listener per service address plus one for the control API, and runs
 * service requests through fault and logging steps. The pre-routing handler takes a fault from the
 * table, may answer in place of the route, and leaves a marker header on the response. The
 * post-routing handler removes that marker, garbles the body or finishes the caching rules, and
 * appends the log line. The control listener gets the common configuration but not this wrapping.
 * start() builds and binds everything before any accept thread runs; stop() ends the threads
 * before the servers are destroyed.
 */
#include "DemoServer.h"

#include "AccessLog.h"
#include "ConnectionDropper.h"
#include "ConnectionThreads.h"
#include "DemoContext.h"
#include "DemoPki.h"
#include "DemoService.h"
#include "FaultTable.h"
#include "ServiceAddress.h"
#include "ServiceReply.h"
#include "SignatureChecker.h"

#include <QDateTime>
#include <QJsonObject>
#include <QTextStream>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace demo {
namespace {

// Carries the fault that fired from the pre-routing step to the post-routing step of the same
// answer; taken out again before anything is written.
constexpr const char* kFaultMarker = "X-Tavelo-Demo-Fault";
// Set beside the marker when a status switch answered, so `malformed` keeps that status.
constexpr const char* kFaultStatus = "X-Tavelo-Demo-Fault-Status";
// Request headers worth keeping in the log: what the app's cache, signing and players send.
constexpr const char* kLoggedHeaders[] = {
    "x-timestamp", "x-signature",  "if-none-match", "if-modified-since",
    "range",       "content-type", "user-agent",    "referer",
    "origin",      "accept",       "cache-control", "if-range"};
// Counted in bytes and cut before UTF-8 decoding, so a character split at the limit shows up as a
// replacement character.
constexpr qsizetype kMaxLoggedBody = 64 * 1024;

// The path as sent, without the percent-decoding httplib applies to req.path: "/a%20b?x=1" gives
// "/a%20b". Fault matching, the log and the signature verdict all use this form. Without a '?'
// find() returns npos and substr() takes the whole target.
QByteArray rawPath(const httplib::Request& req) {
    const std::string& target = req.target.empty() ? req.path : req.target;
    return QByteArray::fromStdString(target.substr(0, target.find('?')));
}

// "/a?x=1" gives "x=1"; a target with no '?' and one that ends in '?' both give an empty result.
QByteArray rawQuery(const httplib::Request& req) {
    const auto mark = req.target.find('?');
    return mark == std::string::npos ? QByteArray()
                                     : QByteArray::fromStdString(req.target.substr(mark + 1));
}

QString reasonPhrase(int status) {
    switch (status) {
    case 400:
        return QStringLiteral("Bad request");
    case 404:
        return QStringLiteral("Not found");
    case 405:
        return QStringLiteral("Method not allowed");
    case 413:
        return QStringLiteral("Payload too large");
    case 416:
        return QStringLiteral("Range not satisfiable");
    default:
        return QStringLiteral("HTTP error %1").arg(status);
    }
}

} // namespace

// Keeps references only, so everything passed in must outlive this object and its threads.
DemoServer::DemoServer(DemoContext& context,
                       const std::vector<std::unique_ptr<DemoService>>& services,
                       const DemoPki& pki, AccessLog& log, FaultTable& faults,
                       const SignatureChecker& signatures)
    : context_(context)
    , services_(services)
    , pki_(pki)
    , log_(log)
    , faults_(faults)
    , signatures_(signatures) {}

// Destroying a std::thread that is still joinable terminates the process, so the threads are
// joined here. After an explicit stop() there is nothing left to do.
DemoServer::~DemoServer() {
    stop();
}

// Has to run before bind_to_port(), because httplib applies the socket options while it creates
// the listening socket.
void DemoServer::configure(httplib::Server& server) {
    // httplib's default also sets SO_REUSEPORT, which would let a second backend bind the same
    // port and take half of the connections; a busy port must fail instead.
    server.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // Accepted connections inherit this: without it a small TLS answer waits ~40 ms for
        // the client's delayed ACK before its last record leaves (Nagle).
        setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    });
    // httplib owns the queue it is given.
    server.new_task_queue = [] { return new ConnectionThreads(); };
    // 8 MiB; httplib answers a larger body with 413, and the error handler below supplies the
    // text.
    server.set_payload_max_length(8 * 1024 * 1024);
    // Rethrowing is the way to reach the exception inside the exception_ptr. A std::exception adds
    // its what() to the message; anything else thrown keeps the plain text.
    server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& res, std::exception_ptr error) {
            QString message = QStringLiteral("Internal server error");
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                message += QStringLiteral(": ") + QString::fromUtf8(e.what());
            } catch (...) {
            }
            ServiceReply::error(res, 500, message);
        });
    server.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
            // An error answer that already has content belongs to the service and is left alone.
            // The length is tested as well because a streamed answer has a length but an empty
            // `body`.
            if (!res.body.empty() || res.content_length_ > 0)
                return httplib::Server::HandlerResponse::Unhandled;
            ServiceReply::error(res, res.status, reasonPhrase(res.status));
            return httplib::Server::HandlerResponse::Handled;
        }));
}

void DemoServer::wrapService(httplib::Server& server, const QString& service,
                             const QString& scheme) {
    // Builds one log line. The handlers hold copies of this lambda long after wrapService() has
    // returned, hence the captures by value. It is called with status 0 for a dropped connection.
    const auto entry = [this, service, scheme](const httplib::Request& req, int status) {
        QJsonObject headers;
        for (const char* name : kLoggedHeaders)
            if (req.has_header(name))
                headers.insert(QLatin1String(name),
                               QString::fromStdString(req.get_header_value(name)));
        const QByteArray path = rawPath(req);
        // The verdict also receives has_header(), since get_header_value() returns the same empty
        // string for an absent header and an empty one.
        QJsonObject line{
            {QStringLiteral("ts"), QDateTime::currentMSecsSinceEpoch()},
            {QStringLiteral("service"), service},
            {QStringLiteral("scheme"), scheme},
            {QStringLiteral("method"), QString::fromStdString(req.method)},
            {QStringLiteral("host"), QString::fromStdString(req.get_header_value("Host"))},
            {QStringLiteral("path"), QString::fromUtf8(path)},
            {QStringLiteral("query"), QString::fromUtf8(rawQuery(req))},
            {QStringLiteral("headers"), headers},
            {QStringLiteral("body"),
             QString::fromUtf8(QByteArray::fromStdString(req.body).left(kMaxLoggedBody))},
            {QStringLiteral("signature"),
             signatures_.verdict(path,
                                 QByteArray::fromStdString(req.get_header_value("X-Timestamp")),
                                 QByteArray::fromStdString(req.get_header_value("X-Signature")),
                                 req.has_header("X-Signature"))},
            {QStringLiteral("status"), status}};
        return line;
    };

    // Runs before httplib looks for a route. Handled skips the routes, but the post-routing
    // handler still runs, which is why the marker is needed.
    server.set_pre_routing_handler(
        [this, service, entry](const httplib::Request& req, httplib::Response& res) {
            // take() uses up one count of the fault, so it must be called just once per request.
            const auto fault = faults_.take(service, QString::fromUtf8(rawPath(req)));
            if (!fault)
                return httplib::Server::HandlerResponse::Unhandled;
            // The delay comes first and combines with the other switches: delayMs 500 with status
            // 503 waits half a second, then answers 503. Only this connection's thread sleeps.
            if (fault->delayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
            if (fault->drop) {
                // Logged first: the client learns of the drop before any later step could run.
                QJsonObject line = entry(req, 0);
                line.insert(QStringLiteral("fault"), QStringLiteral("drop"));
                log_.append(line);
                // On this marker the post-routing handler returns before logging, so the request
                // has a single line, the one with status 0.
                res.set_header(kFaultMarker, "drop");
                ConnectionDropper::drop(req);
                res.status = 500;
                return httplib::Server::HandlerResponse::Handled;
            }
            // Reached only without `drop`, which wins over a status; 0 means no status was set.
            if (fault->status > 0) {
                ServiceReply::error(
                    res, fault->status,
                    QStringLiteral("Service unavailable (fault switch %1)").arg(fault->status));
                // With `malformed` too, this answer is the one garbled afterwards.
                res.set_header(kFaultMarker, fault->malformed ? "malformed" : "status");
                if (fault->malformed)
                    res.set_header(kFaultStatus, std::to_string(fault->status));
                return httplib::Server::HandlerResponse::Handled;
            }
            // The real route answers and the marker travels along on its response. A fault that
            // passed Fault::fromJson() sets at least one switch, so with drop, status and
            // malformed ruled out it is a plain delay.
            res.set_header(kFaultMarker, fault->malformed ? "malformed" : "delay");
            return httplib::Server::HandlerResponse::Unhandled;
        });

    server.set_post_routing_handler(
        [this, entry](const httplib::Request& req, httplib::Response& res) {
            const std::string fault = res.get_header_value(kFaultMarker);
            res.headers.erase(kFaultMarker);
            if (fault == "drop")
                return;
            // A 10-byte body keeps its first 5 bytes. An empty or streamed one has nothing in
            // `body` to cut, so a fixed JSON opening stands in for it.
            if (fault == "malformed") {
                // Half of the real answer and then bytes no JSON reader accepts.
                std::string body = res.body.empty() ? std::string("{\"success\":true,\"data\":[")
                                                    : res.body.substr(0, res.body.size() / 2);
                body += "\x01<!--garbled";
                // 200 unless a status switch fired with it: a broken body the client accepts.
                if (!res.has_header(kFaultStatus))
                    res.status = 200;
                res.headers.erase(kFaultStatus);
                res.body = std::move(body);
                // The ETag described the intact body; keeping it would let a client store the
                // garbled one under a good validator. set_header() adds rather than replaces, so
                // the old Content-Length must go first or two would be sent.
                res.headers.erase("ETag");
                res.headers.erase("Content-Length");
                res.set_header("Content-Length", std::to_string(res.body.size()));
            } else {
                ServiceReply::finishConditional(req, res);
            }
            // Made after the steps above, so it records the status the answer ends up with.
            QJsonObject line = entry(req, res.status);
            if (!fault.empty())
                line.insert(QStringLiteral("fault"), QString::fromStdString(fault));
            log_.append(line);
        });
}

// Works in three passes: build all listeners, bind them all, then start the threads. Because
// nothing is serving while ports are bound, a busy one can be reported with no thread to wind
// down.
DemoServer::StartResult DemoServer::start(const std::function<void(httplib::Server&)>& mountControl,
                                          QString* error) {
    const int port = context_.port();
    for (const ServiceAddress& address : ServiceAddress::all()) {
        // The SSLServer constructor takes plain char pointers, so the encoded paths are held in
        // locals. DemoPki::ensure() must have written these files before.
        const QByteArray cert = pki_.certPath(address.key).toLocal8Bit();
        const QByteArray key = pki_.keyPath(address.key).toLocal8Bit();
        auto https = std::make_unique<httplib::SSLServer>(cert.constData(), key.constData());
        if (!https->is_valid()) {
            *error = QStringLiteral("cannot load the certificate of %1").arg(address.key);
            listeners_.clear();
            return StartResult::Failed;
        }
        auto http = std::make_unique<httplib::Server>();
        for (auto* server : {static_cast<httplib::Server*>(https.get()), http.get()}) {
            configure(*server);
            wrapService(*server, address.key,
                        server == http.get() ? QStringLiteral("http") : QStringLiteral("https"));
            // The same service object is mounted on both servers. An address that no service
            // claims still listens, but has no routes.
            for (const auto& service : services_)
                if (service->key() == address.key)
                    service->mount(*server, context_);
        }
        // With port 9000, HTTPS listens on 9000 and its plain twin on 9001.
        listeners_.push_back({address.key, address.host, port, std::move(https)});
        listeners_.push_back({address.key, address.host, port + 1, std::move(http)});
    }
    auto control = std::make_unique<httplib::Server>();
    configure(*control);
    mountControl(*control);
    listeners_.push_back({QString(), QString::fromLatin1(kControlHost), port, std::move(control)});

    for (Listener& listener : listeners_) {
        if (!listener.server->bind_to_port(listener.host.toStdString(), listener.port)) {
            *error = QStringLiteral("cannot listen on %1:%2 (in use?)")
                         .arg(listener.host)
                         .arg(listener.port);
            listeners_.clear();
            return StartResult::AddressInUse;
        }
    }
    // Each thread borrows a raw server pointer; listeners_ owns the server and must not drop it
    // before stop() has joined the thread.
    for (Listener& listener : listeners_)
        threads_.emplace_back([server = listener.server.get()] { server->listen_after_bind(); });
    return StartResult::Started;
}

// All servers are told to stop first, then all threads are joined, and only then are the servers
// destroyed, since listen_after_bind() is still using them until its thread ends. The wait for a
// listener to come up is bounded at 2000 sleeps of 1 ms, at least two seconds.
void DemoServer::stop() {
    for (Listener& listener : listeners_) {
        // stop() does nothing until the accept loop runs; a signal right after READY must not
        // leave a thread behind.
        for (int i = 0; i < 2000 && !listener.server->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        listener.server->stop();
    }
    for (std::thread& thread : threads_)
        thread.join();
    threads_.clear();
    listeners_.clear();
}

} // namespace demo
