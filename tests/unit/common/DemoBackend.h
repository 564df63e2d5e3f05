#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace tavelo::test {

// Runs tavelo_demo_backend for a test: a fresh temporary state dir, a free port, READY awaited.
// The backend serves every outside service over HTTPS with its own CA and pins (see app.env), and
// takes fault switches, scenario changes and log queries through its control API. Every control
// call blocks briefly without running the Qt event loop, and throws std::runtime_error when the
// backend refuses it. The backend's stderr goes to the test's stderr.
//
//   DemoBackend backend;                       // scenario "default"
//   backend.loadConfig();                      // AppConfig now points at it
//   backend.setFault({.service = "product", .path = "/api/app/servers", .status = 503});
//   ... run the code under test ...
//   auto lines = backend.logLines("product", "/api/app/servers");
class DemoBackend {
public:
    struct Options {
        QString scenario = QStringLiteral("default");
        QString dataDir{};  // empty: the source tree's tools/demo-backend/data
        QString stateDir{}; // empty: a fresh temporary folder, removed afterwards
    };
    // A fault switch: fires for requests to `service` ("*" = any) whose path equals `path`, or
    // starts with it when it ends with '*'. `count` -1 fires until cleared.
    struct Fault {
        QString service{};
        QString path{};
        int status = 0;
        int delayMs = 0;
        bool drop = false;
        bool malformed = false;
        int count = -1;
    };

    // Starts the backend; throws std::runtime_error when it cannot.
    DemoBackend();
    explicit DemoBackend(Options options);
    ~DemoBackend();
    DemoBackend(const DemoBackend&) = delete;
    DemoBackend& operator=(const DemoBackend&) = delete;

    QString stateDir() const;
    QString envPath() const; // <state>/app.env
    QString caPath() const;  // <state>/pki/ca.pem
    int port() const { return port_; }
    // "catalogue", "product", "scraper", "media", "subtitles", "sports".
    QString host(const QString& service) const;
    QString baseUrl(const QString& service) const;  // https://<host>:<port>
    QString plainUrl(const QString& service) const; // http://<host>:<port+1>
    QString controlUrl() const;                     // http://127.0.0.8:<port>
    // A value of app.env ("" when absent), for example envValue("SERVER_FINGERPRINT").
    QString envValue(const QString& key) const;
    // Loads app.env into AppConfig.
    void loadConfig() const;

    void setFault(const Fault& fault);
    void clearFaults();
    void setScenario(const QString& name);
    // The access log so far, one object per request, oldest first.
    QList<QJsonObject> logLines() const;
    // Only the requests to one service (and path, when given).
    QList<QJsonObject> logLines(const QString& service, const QString& path = QString()) const;
    void clearLog();
    // Polls the log, running the event loop between polls so the code under test goes on,
    // until a line satisfies `predicate`; that line, or an empty object on time-out.
    QJsonObject waitForLogLine(const std::function<bool(const QJsonObject&)>& predicate,
                               int timeoutMs = 5000) const;

    // Asks for a clean shutdown and waits for the exit; killed if it hangs. Idempotent.
    void stop();
    bool isRunning() const;
    // The exit code after stop(), -1 before.
    int exitCode() const { return exitCode_; }

    // One request to the control API; the status and body. Throws when nobody answers.
    std::pair<int, QByteArray> control(const QByteArray& method, const QByteArray& path,
                                       const QByteArray& body = QByteArray()) const;

private:
    bool startOnce(const Options& options, int port, QString* error, bool* portBusy);

    std::unique_ptr<QTemporaryDir> dir_;
    QString stateDir_;
    std::unique_ptr<QProcess> process_;
    int port_ = 0;
    int exitCode_ = -1;
    mutable QHash<QString, QString> env_;
};

} // namespace tavelo::test
