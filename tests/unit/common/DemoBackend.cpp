/*
 * Runs the demo backend as a child process and steers it over a small HTTP control API on a
 * loopback address. The constructor settles the state folder and tries random ports until
 * startOnce() reads READY; after that, addresses are derived from port_. Faults, scenarios and log
 * queries go through control(), which throws when no answer comes, and then through expectOk(),
 * which throws when the answer is a refusal. Values from app.env are read on first use and kept in
 * env_. stop() asks for a shutdown over the same API and falls back to ending the process.
 */
#include "DemoBackend.h"

#include "TestSupport.h"
#include "config/AppConfig.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <stdexcept>

namespace tavelo::test {
namespace {

constexpr int kAddressInUse = 3; // the backend's exit code when a port is taken
constexpr int kStartAttempts = 12;
// Generous: the sanitizer build on two shared cores is slow to make keys and start threads.
constexpr int kReadyTimeoutMs = 60000;
// Applies separately to each wait: process start, connecting, reading an answer and process exit.
constexpr int kControlTimeoutMs = 15000;

// Each service has its own loopback address, so all of them can share one port number.
const QHash<QString, QString>& hosts() {
    static const QHash<QString, QString> table{
        {QStringLiteral("catalogue"), QStringLiteral("127.0.0.2")},
        {QStringLiteral("product"), QStringLiteral("127.0.0.3")},
        {QStringLiteral("scraper"), QStringLiteral("127.0.0.4")},
        {QStringLiteral("media"), QStringLiteral("127.0.0.5")},
        {QStringLiteral("subtitles"), QStringLiteral("127.0.0.6")},
        {QStringLiteral("sports"), QStringLiteral("127.0.0.7")},
    };
    return table;
}

std::runtime_error failure(const QString& message) {
    return std::runtime_error("[DemoBackend] " + message.toStdString());
}

} // namespace

DemoBackend::DemoBackend()
    : DemoBackend(Options{}) {}

DemoBackend::DemoBackend(Options options)
    : stateDir_(options.stateDir) {
    // A folder named by the caller is used in place and never removed, because dir_ stays null. A
    // temporary one is deleted together with dir_.
    if (stateDir_.isEmpty()) {
        dir_ = std::make_unique<QTemporaryDir>();
        if (!dir_->isValid())
            throw failure(QStringLiteral("no temporary folder: ") + dir_->errorString());
        stateDir_ = dir_->path();
    }
    const QString program = binaryDir() + QStringLiteral("/tavelo_demo_backend");
    if (!QFileInfo(program).isExecutable())
        throw failure(
            QStringLiteral("%1 is missing; build the tavelo_demo_backend target").arg(program));
    QString error;
    // bounded() excludes its upper limit, so ports run from 20000 to 2 * 29999 = 59998 and PORT+1
    // stays within 59999.
    for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
        // Even ports from a wide range: PORT and PORT+1 are both used.
        const int port = 2 * int(QRandomGenerator::global()->bounded(10000, 30000));
        bool portBusy = false;
        if (startOnce(options, port, &error, &portBusy))
            return;
        // Only a taken port is worth another try; any other failure would most likely repeat with
        // a new number.
        if (!portBusy)
            break;
    }
    throw failure(QStringLiteral("the backend did not start: ") + error);
}

// The body runs before the members are destroyed, so the process has ended before its temporary
// folder is removed.
DemoBackend::~DemoBackend() {
    stop();
}

// On success process_ is running and port_ is set. portBusy is written only when the process exits
// by itself, so the caller must start it as false.
bool DemoBackend::startOnce(const Options& options, int port, QString* error, bool* portBusy) {
    QStringList arguments{QStringLiteral("--state-dir"), stateDir(),
                          QStringLiteral("--port"),      QString::number(port),
                          QStringLiteral("--scenario"),  options.scenario};
    if (!options.dataDir.isEmpty())
        arguments << QStringLiteral("--data-dir") << options.dataDir;
    process_ = std::make_unique<QProcess>();
    // Only stderr is forwarded; stdout has to stay readable here because READY arrives on it.
    process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_->start(binaryDir() + QStringLiteral("/tavelo_demo_backend"), arguments);
    if (!process_->waitForStarted(kControlTimeoutMs)) {
        *error = process_->errorString();
        return false;
    }
    QElapsedTimer clock;
    clock.start();
    QByteArray output;
    while (clock.elapsed() < kReadyTimeoutMs) {
        // Buffered lines are checked first, since waitForReadyRead() reports only new data. The
        // short wait lets the loop notice an exit or the time limit.
        if (process_->canReadLine() || process_->waitForReadyRead(100)) {
            while (process_->canReadLine()) {
                const QByteArray line = process_->readLine().trimmed();
                if (line == "READY") {
                    port_ = port;
                    env_.clear();
                    return true;
                }
                // Lines before READY are kept for the error message in case the process exits.
                output += line + '\n';
            }
        }
        // The exit code counts only after a normal exit; a crash must not be mistaken for a taken
        // port.
        if (process_->state() == QProcess::NotRunning) {
            *portBusy = process_->exitStatus() == QProcess::NormalExit &&
                        process_->exitCode() == kAddressInUse;
            *error = QStringLiteral("exit code %1 (its messages are on stderr) %2")
                         .arg(process_->exitCode())
                         .arg(QString::fromUtf8(output));
            process_.reset();
            return false;
        }
    }
    // The wait after kill() makes sure the process is gone. portBusy is still false, so the
    // constructor gives up rather than wait a full minute for each further attempt.
    process_->kill();
    process_->waitForFinished();
    process_.reset();
    *error = QStringLiteral("no READY within %1 ms").arg(kReadyTimeoutMs);
    return false;
}

QString DemoBackend::stateDir() const {
    return stateDir_;
}
QString DemoBackend::envPath() const {
    return stateDir() + QStringLiteral("/app.env");
}
QString DemoBackend::caPath() const {
    return stateDir() + QStringLiteral("/pki/ca.pem");
}

QString DemoBackend::host(const QString& service) const {
    const auto it = hosts().constFind(service);
    // An unknown name throws at once, instead of giving an address with an empty host that would
    // fail later and less clearly.
    if (it == hosts().constEnd())
        throw failure(QStringLiteral("unknown service \"%1\"").arg(service));
    return *it;
}

QString DemoBackend::baseUrl(const QString& service) const {
    return QStringLiteral("https://%1:%2").arg(host(service)).arg(port_);
}

QString DemoBackend::plainUrl(const QString& service) const {
    // Plain HTTP uses the next port up, which is why the constructor picks even ports.
    return QStringLiteral("http://%1:%2").arg(host(service)).arg(port_ + 1);
}

QString DemoBackend::controlUrl() const {
    return QStringLiteral("http://127.0.0.8:%1").arg(port_);
}

QString DemoBackend::envValue(const QString& key) const {
    if (env_.isEmpty()) {
        QFile file(envPath());
        if (!file.open(QIODevice::ReadOnly))
            throw failure(QStringLiteral("cannot read ") + envPath());
        for (const QByteArray& raw : file.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            // The first '=' splits the line, so A=b=c gives key A with value b=c. Lines without
            // '=' or with nothing before it are skipped, and a repeated key keeps its last value.
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (!line.startsWith(QLatin1Char('#')) && eq > 0)
                env_.insert(line.left(eq), line.mid(eq + 1));
        }
    }
    return env_.value(key);
}

void DemoBackend::loadConfig() const {
    AppConfig::load(envPath());
}

std::pair<int, QByteArray> DemoBackend::control(const QByteArray& method, const QByteArray& path,
                                                const QByteArray& body) const {
    if (!isRunning())
        throw failure(QStringLiteral("the backend is not running"));
    // A blocking socket, so a control call never runs the code under test on the event loop.
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.8"), quint16(port_));
    if (!socket.waitForConnected(kControlTimeoutMs))
        throw failure(QStringLiteral("control API unreachable: ") + socket.errorString());
    // "Connection: close" lets the reading loop take the end of the connection as the end of the
    // answer.
    const QByteArray request =
        method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.8:" + QByteArray::number(port_) +
        "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
        "\r\nConnection: close\r\n\r\n" + body;
    socket.write(request);
    QByteArray answer;
    QElapsedTimer clock;
    clock.start();
    while (socket.state() == QAbstractSocket::ConnectedState &&
           clock.elapsed() < kControlTimeoutMs) {
        // The result is ignored on purpose: a time-out only leads to another round, until the peer
        // closes or the time limit passes.
        socket.waitForReadyRead(100);
        answer += socket.readAll();
    }
    // Fetches bytes that were still buffered when the connection closed.
    answer += socket.readAll();
    const qsizetype split = answer.indexOf("\r\n\r\n");
    // "HTTP/1.1 200 OK" splits into three parts with the code at index 1. The body starts 4 bytes
    // after split, past the blank line.
    const QList<QByteArray> statusLine = answer.left(answer.indexOf("\r\n")).split(' ');
    if (split < 0 || statusLine.size() < 2)
        throw failure(QStringLiteral("no answer from the control API to %1 %2")
                          .arg(QString::fromLatin1(method), QString::fromLatin1(path)));
    return {statusLine.at(1).toInt(), answer.mid(split + 4)};
}

namespace {
// control() returns any status it gets, so this check is what turns a refusal into an exception.
// Only 200 to 299 pass.
void expectOk(const std::pair<int, QByteArray>& reply, const char* what) {
    if (reply.first < 200 || reply.first > 299)
        throw failure(QStringLiteral("%1 refused (%2): %3")
                          .arg(QLatin1String(what))
                          .arg(reply.first)
                          .arg(QString::fromUtf8(reply.second)));
}
} // namespace

void DemoBackend::setFault(const Fault& fault) {
    QJsonObject body{
        {QStringLiteral("service"), fault.service}, {QStringLiteral("path"), fault.path},
        {QStringLiteral("status"), fault.status},   {QStringLiteral("delayMs"), fault.delayMs},
        {QStringLiteral("drop"), fault.drop},       {QStringLiteral("malformed"), fault.malformed},
        {QStringLiteral("count"), fault.count}};
    expectOk(control("POST", "/faults", QJsonDocument(body).toJson(QJsonDocument::Compact)),
             "POST /faults");
}

void DemoBackend::clearFaults() {
    expectOk(control("DELETE", "/faults"), "DELETE /faults");
}

void DemoBackend::setScenario(const QString& name) {
    const QJsonObject body{{QStringLiteral("name"), name}};
    expectOk(control("POST", "/scenario", QJsonDocument(body).toJson(QJsonDocument::Compact)),
             "POST /scenario");
}

QList<QJsonObject> DemoBackend::logLines() const {
    const auto reply = control("GET", "/log");
    expectOk(reply, "GET /log");
    QList<QJsonObject> lines;
    // The log has one JSON object per line. A final line break leaves an empty last piece, which
    // must not become an entry.
    for (const QByteArray& line : reply.second.split('\n'))
        if (!line.trimmed().isEmpty())
            lines << QJsonDocument::fromJson(line).object();
    return lines;
}

QList<QJsonObject> DemoBackend::logLines(const QString& service, const QString& path) const {
    QList<QJsonObject> lines;
    // Fetches the whole log and filters it here. The path must match exactly; a trailing '*' has
    // no special meaning, unlike in a Fault.
    for (const QJsonObject& line : logLines())
        if (line.value(QStringLiteral("service")).toString() == service &&
            (path.isEmpty() || line.value(QStringLiteral("path")).toString() == path))
            lines << line;
    return lines;
}

void DemoBackend::clearLog() {
    expectOk(control("DELETE", "/log"), "DELETE /log");
}

QJsonObject DemoBackend::waitForLogLine(const std::function<bool(const QJsonObject&)>& predicate,
                                        int timeoutMs) const {
    QJsonObject found;
    waitFor(
        [&] {
            // Every poll starts again from the oldest line, so a request logged earlier can match
            // at once. Call clearLog() first when only new requests should count.
            for (const QJsonObject& line : logLines())
                if (predicate(line)) {
                    found = line;
                    return true;
                }
            return false;
        },
        std::chrono::milliseconds(timeoutMs));
    return found;
}

bool DemoBackend::isRunning() const {
    return process_ && process_->state() != QProcess::NotRunning;
}

void DemoBackend::stop() {
    // process_ is reset at the end, so a second call does nothing and exitCode_ keeps its value.
    if (!process_)
        return;
    if (isRunning()) {
        // The destructor calls stop(), and an exception leaving a destructor would end the
        // program, so a failed request is caught and replaced by terminate().
        try {
            control("POST", "/shutdown", "{}");
        } catch (const std::exception&) {
            process_->terminate();
        }
        if (!process_->waitForFinished(kControlTimeoutMs)) {
            process_->kill();
            process_->waitForFinished();
        }
    }
    // -2 stands for a crash or a kill, apart from the -1 that means stop() has not finished yet.
    // It must be read before process_ is reset.
    exitCode_ = process_->exitStatus() == QProcess::NormalExit ? process_->exitCode() : -2;
    process_.reset();
}

} // namespace tavelo::test
