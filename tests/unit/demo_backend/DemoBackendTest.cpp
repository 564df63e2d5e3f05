// The demo backend seen from outside, through the DemoBackend helper the other tests use: its
// certificates and app.env, the signature verdicts, fault switches, the plain-HTTP twin, the
// control API and the access log.
#include "DemoBackend.h"
#include "BackendFetch.h"
#include "TestSupport.h"
#include "config/AppConfig.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <gtest/gtest.h>
#include <memory>

using tavelo::test::BackendAnswer;
using tavelo::test::DemoBackend;
using tavelo::test::fetch;

namespace {

// The signature is the HMAC-SHA256 of "path:timestamp" in lower-case hex. Path and timestamp must
// be byte for byte what the request carries, or the backend computes another value and logs the
// request as invalid.
QByteArray sign(const QByteArray& key, const QByteArray& path, const QByteArray& timestamp) {
    return QMessageAuthenticationCode::hash(path + ':' + timestamp, key, QCryptographicHash::Sha256)
        .toHex();
}

// Brings both spellings of a fingerprint to one form: "AB:CD" from app.env and "abcd" from a hex
// digest both become "abcd". The argument is taken by value because remove() edits it in place.
QString normalised(QString fingerprint) {
    return fingerprint.remove(QLatin1Char(':')).toLower();
}

// One backend for the tests that can share it; each test leaves it clean.
class DemoBackendTest : public ::testing::Test {
protected:
    // The backend is created once before the first test of the suite and deleted after the last,
    // so what a test changes in it is seen by the next one unless SetUp undoes it.
    static void SetUpTestSuite() { backend_ = new DemoBackend(); }
    static void TearDownTestSuite() {
        delete backend_;
        backend_ = nullptr;
    }
    // Resets the three things tests change: fault switches, scenario and access log. The empty log
    // matters as much as the others, since several tests count its lines exactly or address them
    // by index.
    void SetUp() override {
        backend().clearFaults();
        backend().setScenario(QStringLiteral("default"));
        backend().clearLog();
    }
    static DemoBackend& backend() { return *backend_; }
    // The path must begin with a slash, as it is appended to the base URL unchanged.
    static QString product(const char* path) { return backend().baseUrl("product") + path; }

private:
    static inline DemoBackend* backend_ = nullptr;
};

TEST_F(DemoBackendTest, AppEnvPinsMatchTheServedCertificates) {
    // The backend's service names and the prefixes in app.env differ, so the pairs are spelled
    // out: the pin of "catalogue" is stored under TMDB_FINGERPRINT. A new pinned service needs a
    // row here to be covered.
    const QList<std::pair<QString, QString>> services{
        {"catalogue", "TMDB"}, {"product", "SERVER"},     {"scraper", "VEXLO"},
        {"media", "MOVIEBOX"}, {"subtitles", "SUBTITLE"}, {"sports", "SPORTS"}};
    for (const auto& [service, prefix] : services) {
        SCOPED_TRACE(service.toStdString());
        // The path is of no interest and the status is not checked: the TLS handshake alone
        // delivers the certificate that is compared below.
        const BackendAnswer answer = fetch(backend(), backend().baseUrl(service) + "/pin-check");
        // The chain and the IP SAN check out against the CA named by EXTRA_CA_CERTS.
        EXPECT_TRUE(answer.sslErrors.isEmpty());
        // The digest taken below is only meaningful for a real certificate, so the test stops here
        // if the handshake produced none.
        ASSERT_FALSE(answer.peer.isNull());
        const QString served =
            QString::fromLatin1(answer.peer.digest(QCryptographicHash::Sha256).toHex());
        const QString written = backend().envValue(prefix + "_FINGERPRINT");
        EXPECT_EQ(normalised(written).toStdString(), served.toStdString());
        // Written as `openssl x509 -fingerprint -sha256` prints it.
        EXPECT_TRUE(
            QRegularExpression("^([0-9A-F]{2}:){31}[0-9A-F]{2}$").match(written).hasMatch());
    }

    // From here on the values are read through AppConfig, which shows that the app itself finds
    // them under these keys. AppConfig is global, hence the reset at the end of the test, which
    // keeps this backend's addresses away from later tests.
    backend().loadConfig();
    EXPECT_EQ(tavelo::AppConfig::get("BACKEND_URL"), backend().baseUrl("product"));
    EXPECT_EQ(tavelo::AppConfig::get("TMDB_BASE_URL"), backend().baseUrl("catalogue") + "/3");
    EXPECT_EQ(tavelo::AppConfig::get("TMDB_IMAGE_BASE_URL"),
              backend().baseUrl("catalogue") + "/t/p/");
    EXPECT_EQ(tavelo::AppConfig::get("SPORTS_HOST"), "127.0.0.7");
    EXPECT_EQ(tavelo::AppConfig::get("EXTRA_CA_CERTS"), backend().caPath());
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}$")
                    .match(tavelo::AppConfig::get("BACKEND_SECRET_KEY"))
                    .hasMatch());
    tavelo::AppConfig::reset();
}

TEST_F(DemoBackendTest, SignatureVerdicts) {
    // The secret is used as text: the HMAC key is the 64 hex characters themselves, not the 32
    // bytes they would decode to.
    const QByteArray key = backend().envValue("BACKEND_SECRET_KEY").toUtf8();
    // One timestamp serves every row, so the header and the signed text agree unless a row makes
    // them differ on purpose.
    const QByteArray now = QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    const QByteArray path = "/api/app/servers";
    struct Case {
        const char* name;
        QList<std::pair<QByteArray, QByteArray>> headers;
        const char* verdict;
    };
    // Each invalid row departs from the valid one in a single point: the signed path, the key, the
    // timestamp sent, or its absence. In "other timestamp" the header gets an extra digit after
    // signing, so the signature no longer belongs to it. With neither header the verdict is
    // "absent", not "invalid".
    const QList<Case> cases{
        {"valid", {{"X-Timestamp", now}, {"X-Signature", sign(key, path, now)}}, "valid"},
        {"other path",
         {{"X-Timestamp", now}, {"X-Signature", sign(key, "/api/app/versions", now)}},
         "invalid"},
        {"other key",
         {{"X-Timestamp", now}, {"X-Signature", sign("not-the-key", path, now)}},
         "invalid"},
        {"other timestamp",
         {{"X-Timestamp", now + "1"}, {"X-Signature", sign(key, path, now)}},
         "invalid"},
        {"no timestamp", {{"X-Signature", sign(key, path, now)}}, "invalid"},
        {"unsigned", {}, "absent"},
    };
    for (int i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // The query is not signed: only the path and the timestamp are.
        const QString query = QStringLiteral("case=%1").arg(i);
        // Every row expects 200: the backend does not refuse a bad signature, it writes its
        // verdict to the access log. That is why the verdict has to be looked up there.
        EXPECT_EQ(fetch(backend(), product("/api/app/servers?") + query, cases[i].headers).status,
                  200);
        const auto lines = backend().logLines("product", "/api/app/servers");
        // The log still holds the lines of earlier rows, all with the same path, so the row's own
        // "case=N" query picks out its line.
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const QJsonObject& l) {
            return l["query"].toString() == query;
        });
        // Stops before the iterator is dereferenced if the request was not logged.
        ASSERT_NE(line, lines.end());
        EXPECT_EQ((*line)["signature"].toString().toStdString(), cases[i].verdict);
    }
}

TEST_F(DemoBackendTest, StatusFaultFiresOnlyForItsServiceAndPathUntilCleared) {
    // The fault is keyed by service and path together; the requests that follow vary one of them
    // at a time, to show that both have to match.
    backend().setFault({.service = "product", .path = "/api/app/versions", .status = 503});

    const BackendAnswer hit = fetch(backend(), product("/api/app/versions"));
    EXPECT_EQ(hit.status, 503);
    EXPECT_EQ(hit.json()["success"], QJsonValue(false));
    EXPECT_EQ(fetch(backend(), product("/api/app/servers")).status, 200);
    // Same path on another service: its own answer (no route there, so 404), not the fault.
    EXPECT_EQ(fetch(backend(), backend().baseUrl("sports") + "/api/app/versions").status, 404);
    // The plain twin shares the switch.
    EXPECT_EQ(fetch(backend(), backend().plainUrl("product") + "/api/app/versions").status, 503);

    backend().clearFaults();
    EXPECT_EQ(fetch(backend(), product("/api/app/versions")).status, 200);
    const auto lines = backend().logLines("product", "/api/app/versions");
    // Three lines carry this service and path: the faulted request, the one to the plain twin, and
    // the one after clearing. The sports request is logged under its own service and the servers
    // request under another path.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0]["fault"].toString(), "status");
    EXPECT_EQ(lines[0]["status"].toInt(), 503);
    // An ordinary answer has no "fault" key at all, so its presence is enough to tell faulted
    // lines apart.
    EXPECT_FALSE(lines[2].contains("fault"));
}

TEST_F(DemoBackendTest, CountedAndPrefixFaults) {
    // The count covers all paths under the prefix together. The servers request uses the first of
    // the two and the first ad-links request the second; the embed page in between does not match
    // the prefix and uses none, so the second ad-links request gets its normal answer.
    backend().setFault({.service = "product", .path = "/api/app/*", .status = 500, .count = 2});
    EXPECT_EQ(fetch(backend(), product("/api/app/servers")).status, 500);
    EXPECT_EQ(fetch(backend(), product("/embed/nova/movie/550")).status, 200);
    EXPECT_EQ(fetch(backend(), product("/api/app/ad-links")).status, 500);
    // Spent after two.
    EXPECT_EQ(fetch(backend(), product("/api/app/ad-links")).status, 200);

    // The newest matching switch decides.
    backend().setFault({.service = "*", .path = "*", .status = 404});
    // Set after the catch-all switch, so servers answers 429 although both match. The media
    // request matches just the catch-all and gets 404. Setting the two in the opposite order would
    // let the catch-all decide for servers as well.
    backend().setFault({.service = "product", .path = "/api/app/servers", .status = 429});
    EXPECT_EQ(fetch(backend(), product("/api/app/servers")).status, 429);
    EXPECT_EQ(fetch(backend(), backend().baseUrl("media") + "/anything").status, 404);
}

TEST_F(DemoBackendTest, DropClosesTheConnectionWithoutAnAnswer) {
    // Until cleared: Qt resends a request once when a connection dies before the answer.
    backend().setFault({.service = "product", .path = "/api/app/feature-flags", .drop = true});
    const BackendAnswer dropped = fetch(backend(), product("/api/app/feature-flags"));
    // No status line arrived, so the status attribute of the reply is unset and converts to 0.
    EXPECT_EQ(dropped.status, 0);
    EXPECT_EQ(dropped.error, QNetworkReply::RemoteHostClosedError);
    EXPECT_TRUE(dropped.body.isEmpty());
    // Over plain HTTP too, where the socket is found by its addresses.
    EXPECT_EQ(fetch(backend(), backend().plainUrl("product") + "/api/app/feature-flags").error,
              QNetworkReply::RemoteHostClosedError);

    const auto lines = backend().logLines("product", "/api/app/feature-flags");
    // The number of lines is left open because a resent request is logged again. The list still
    // has to be non-empty, or the loop below would pass without checking anything.
    ASSERT_FALSE(lines.isEmpty());
    for (const QJsonObject& line : lines) {
        EXPECT_EQ(line["fault"].toString(), "drop");
        EXPECT_EQ(line["status"].toInt(), 0);
    }
    backend().clearFaults();
    EXPECT_EQ(fetch(backend(), product("/api/app/feature-flags")).status, 200);
}

TEST_F(DemoBackendTest, MalformedAndDelayedAnswers) {
    // Tells a garbled body from a missing one. An empty body fails to parse too, so without the
    // first condition an answer with no body at all would count as malformed.
    const auto unreadable = [](const QByteArray& body) {
        QJsonParseError error{};
        QJsonDocument::fromJson(body, &error);
        return !body.isEmpty() && error.error != QJsonParseError::NoError;
    };
    // Each switch in this test has a count of 1 and is used up by the fetch that follows it, so
    // the next switch starts from a backend without faults and no clearing is needed in between.
    backend().setFault(
        {.service = "product", .path = "/api/app/servers", .malformed = true, .count = 1});
    const BackendAnswer garbled = fetch(backend(), product("/api/app/servers"));
    EXPECT_EQ(garbled.status, 200);
    EXPECT_TRUE(unreadable(garbled.body));

    // With a status switch, that status and a garbled body.
    backend().setFault({.service = "product",
                        .path = "/api/app/servers",
                        .status = 503,
                        .malformed = true,
                        .count = 1});
    const BackendAnswer both = fetch(backend(), product("/api/app/servers"));
    EXPECT_EQ(both.status, 503);
    EXPECT_TRUE(unreadable(both.body));

    backend().setFault(
        {.service = "product", .path = "/api/app/servers", .delayMs = 50, .count = 1});
    // A delay holds the answer back but changes neither its status nor its body, so this one
    // parses as JSON and reports success.
    const BackendAnswer late = fetch(backend(), product("/api/app/servers"));
    EXPECT_EQ(late.status, 200);
    EXPECT_TRUE(late.json()["success"].toBool());

    // One line per request in the order they were sent: garbled, garbled with a status, delayed.
    // The last shows that a delay is logged as a fault although its answer looks normal.
    const auto lines = backend().logLines("product", "/api/app/servers");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0]["fault"].toString(), "malformed");
    EXPECT_EQ(lines[1]["status"].toInt(), 503);
    EXPECT_EQ(lines[2]["fault"].toString(), "delay");
}

TEST_F(DemoBackendTest, PlainHttpTwinServesTheSameRoutesAndIsLoggedAsHttp) {
    const BackendAnswer secure = fetch(backend(), product("/api/app/feature-flags"));
    const BackendAnswer plain =
        fetch(backend(), backend().plainUrl("product") + "/api/app/feature-flags");
    EXPECT_EQ(plain.status, 200);
    // Compares parsed objects, so the formatting of the JSON plays no part.
    EXPECT_EQ(plain.json(), secure.json());

    const auto lines = backend().logLines("product", "/api/app/feature-flags");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0]["scheme"].toString(), "https");
    EXPECT_EQ(lines[1]["scheme"].toString(), "http");
    // The plain twin listens on the port one above the TLS port, and the logged host includes that
    // port.
    EXPECT_EQ(lines[1]["host"].toString(),
              QStringLiteral("127.0.0.3:%1").arg(backend().port() + 1));
}

TEST_F(DemoBackendTest, ControlApiRefusesSwitchesThatCannotWork) {
    // Each body breaks one rule. Besides the rows marked below: text that is not JSON, a service
    // that does not exist, a path without its leading slash, a status that is no valid HTTP code,
    // a count of zero that could not fire, a string where a boolean belongs, and a delay far too
    // long.
    const QList<QByteArray> bodies{
        "not json",
        R"({"service":"product","path":"/api/app/servers","delay":100})", // unknown key
        R"({"service":"cdn","path":"/x","status":500})",
        R"({"service":"product","path":"api/app/servers","status":500})",
        R"({"service":"product","path":"/x"})", // does nothing
        R"({"service":"product","path":"/x","status":42})",
        R"({"service":"product","path":"/x","status":500,"count":0})",
        R"({"service":"product","path":"/x","drop":"yes"})",
        R"({"service":"product","path":"/x","delayMs":1e12})",
    };
    for (const QByteArray& body : bodies) {
        SCOPED_TRACE(body.toStdString());
        EXPECT_EQ(backend().control("POST", "/faults", body).first, 400);
    }
    // setScenario reports a refused name by throwing. The list holds an unknown name, one that
    // climbs out of its directory with "..", and an empty one.
    for (const char* name : {"no_such_scenario", "../default", ""})
        EXPECT_THROW(backend().setScenario(QString::fromLatin1(name)), std::runtime_error) << name;
    // A refused switch must leave nothing behind: after all the bad requests this path still gets
    // its normal answer.
    EXPECT_EQ(fetch(backend(), product("/api/app/servers")).status, 200);
}

TEST_F(DemoBackendTest, LogKeepsPostBodiesAndEmptiesOnRequest) {
    const QByteArray body = R"({"installationId":"tav_1_00","event":"app_open"})";
    // The answer is ignored on purpose; this test is about what the backend recorded of the
    // request.
    fetch(backend(), product("/api/app/analytics"), {{"Content-Type", "application/json"}}, "POST",
          body);
    const auto lines = backend().logLines("product", "/api/app/analytics");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0]["method"].toString(), "POST");
    // The body is kept as a string inside the log line, not as nested JSON, so it can be compared
    // byte for byte with what was sent.
    EXPECT_EQ(lines[0]["body"].toString().toUtf8(), body);
    EXPECT_EQ(lines[0]["headers"]["content-type"].toString(), "application/json");
    EXPECT_GT(lines[0]["ts"].toInteger(), 0);

    // The log file holds one JSON object per line. Its first line has to equal what logLines()
    // returned, which ties the helper's view to the file on disk.
    QFile file(backend().stateDir() + "/access.log");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QJsonDocument::fromJson(file.readLine()).object(), lines[0]);
    file.close();

    backend().clearLog();
    EXPECT_TRUE(backend().logLines().isEmpty());
    // QFileInfo reports size 0 for a missing file as well, so this holds whether the log is
    // truncated or removed.
    EXPECT_EQ(QFileInfo(backend().stateDir() + "/access.log").size(), 0);
}

TEST_F(DemoBackendTest, ConditionalRequestsAreAnsweredWith304) {
    // The first answer supplies the validators that the rows below send back. It may be cached for
    // 300 seconds, but fetch() uses a new manager without a cache, so each later request still
    // reaches the backend.
    const BackendAnswer first = fetch(backend(), product("/api/app/servers"));
    const QByteArray etag = first.headers.value("etag");
    const QByteArray modified = first.headers.value("last-modified");
    ASSERT_FALSE(etag.isEmpty());
    ASSERT_FALSE(modified.isEmpty());
    EXPECT_EQ(first.headers.value("cache-control"), "public, max-age=300");

    struct Case {
        const char* name;
        QList<std::pair<QByteArray, QByteArray>> headers;
        int status;
    };
    // Entity tags are compared weakly, so the W/ prefix does not prevent a match, and one match
    // within a list is enough. The 2001 date is older than the file's last change, which makes
    // that row a full answer.
    const QList<Case> cases{
        {"same etag", {{"If-None-Match", etag}}, 304},
        {"weak form and a list", {{"If-None-Match", "\"other\", W/" + etag}}, 304},
        {"other etag", {{"If-None-Match", "\"other\""}}, 200},
        {"not modified since", {{"If-Modified-Since", modified}}, 304},
        {"modified since", {{"If-Modified-Since", "Mon, 01 Jan 2001 00:00:00 GMT"}}, 200},
        // If-None-Match decides when both are sent.
        {"etag wins", {{"If-None-Match", "\"other\""}, {"If-Modified-Since", modified}}, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BackendAnswer answer = fetch(backend(), product("/api/app/servers"), c.headers);
        EXPECT_EQ(answer.status, c.status);
        // A 304 carries no body, since the client already has it; the other rows must repeat the
        // first body in full.
        if (c.status == 304)
            EXPECT_TRUE(answer.body.isEmpty());
        else
            EXPECT_EQ(answer.body, first.body);
    }
}

// Backends of their own: the state dir, the exit paths.
TEST(DemoBackendLifecycleTest, PersistentStateKeepsItsPinsAndRenewsWhatIsMissing) {
    // The directory outlives the first backend, so the second one starts on the keys and
    // certificates the first left there.
    QTemporaryDir state;
    const QStringList keys{"TMDB_FINGERPRINT", "SERVER_FINGERPRINT", "BACKEND_SECRET_KEY"};
    QHash<QString, QString> first;
    {
        // The inner scope ends this backend before the state directory is touched, so the two
        // never work on it at the same time. The values are copied out because the object is gone
        // when they are compared.
        DemoBackend backend({.stateDir = state.path()});
        for (const QString& key : keys)
            first.insert(key, backend.envValue(key));
    }
    // Removing one certificate shows that renewal is per file: the product pin has to change,
    // while the catalogue pin and the signing secret stay as they were.
    ASSERT_TRUE(QFile::remove(state.path() + "/pki/product.pem"));
    DemoBackend again({.stateDir = state.path()});
    EXPECT_EQ(again.envValue("TMDB_FINGERPRINT"), first["TMDB_FINGERPRINT"]);
    EXPECT_EQ(again.envValue("BACKEND_SECRET_KEY"), first["BACKEND_SECRET_KEY"]);
    EXPECT_NE(again.envValue("SERVER_FINGERPRINT"), first["SERVER_FINGERPRINT"]);
    // The renewed leaf is what is served.
    const BackendAnswer answer = fetch(again, again.baseUrl("product") + "/api/app/versions");
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(normalised(again.envValue("SERVER_FINGERPRINT")),
              QString::fromLatin1(answer.peer.digest(QCryptographicHash::Sha256).toHex()));
    // Keys and the secret are readable by their owner only.
    EXPECT_EQ(QFileInfo(state.path() + "/pki/backend-secret").permissions() & 0x0077, 0);
    // Qt's permission flags use one hex digit per class of user, so 0x0077 covers every right of
    // the group and of others. It is not an octal Unix mode.
    EXPECT_EQ(QFileInfo(state.path() + "/pki").permissions() & 0x0077, 0);
}

TEST(DemoBackendLifecycleTest, ExitCodes) {
    const QString program = tavelo::test::binaryDir() + "/tavelo_demo_backend";
    QTemporaryDir state;
    // Runs the backend program to its end and returns the exit code. Its error output goes to the
    // test's own, so the reason for a refusal can be read there.
    const auto run = [&](const QStringList& arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, arguments);
        process.waitForFinished(60000);
        return process.exitCode();
    };
    // Code 2 stands for arguments the program cannot work with: none at all, a port above 65535,
    // or an unknown scenario.
    EXPECT_EQ(run({}), 2);
    EXPECT_EQ(run({"--state-dir", state.path(), "--port", "70000"}), 2);
    EXPECT_EQ(run({"--state-dir", state.path(), "--scenario", "no_such_scenario"}), 2);

    // A busy port is an error, never a second listener sharing it.
    DemoBackend running;
    QTemporaryDir other;
    // A separate state directory leaves the port as the one thing in conflict with the running
    // backend, and a busy port has its own code, 3.
    EXPECT_EQ(run({"--state-dir", other.path(), "--port", QString::number(running.port())}), 3);

    // SIGTERM is a clean shutdown.
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The running backend holds its port and the next one for the plain twin, so the first port
    // free of both is two above.
    process.start(program,
                  {"--state-dir", other.path(), "--port", QString::number(running.port() + 2)});
    ASSERT_TRUE(tavelo::test::waitFor(
        [&] { return process.canReadLine() || process.waitForReadyRead(100); },
        std::chrono::seconds(60)));
    // READY marks the end of start-up. Waiting for it ensures that the signal below reaches a
    // backend that is serving, not one still starting.
    EXPECT_EQ(process.readLine().trimmed(), "READY");
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(30000));
    // A process killed by an unhandled signal is reported as CrashExit, so NormalExit shows that
    // the program handled SIGTERM and returned by itself.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);

    running.stop();
    EXPECT_EQ(running.exitCode(), 0);
}

} // namespace
