// The API client against the demo backend: real TLS with the backend's own CA and pins, its
// access log as the witness of what reached each service.
#include "network/ApiClient.h"
#include "DemoBackendSuite.h"
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "foundation/AppDirectory.h"
#include "network/ApiSignatureInterceptor.h"
#include "network/HttpCacheRules.h"
#include "network/ResponseCacheStore.h"

#include <QDateTime>
#include <QFile>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace tavelo;
using tavelo::test::DemoBackend;

namespace {
// These two paths are asked of the product service and kTrending of the catalogue, so a test can
// tell from the access log which host was reached.
constexpr auto kServers = "/api/app/servers";
constexpr auto kVersions = "/api/app/versions";
constexpr auto kTrending = "/3/trending/movie/day";
// In milliseconds, the unit of the cache clock: 2 * 86400 * 1000 = 172800000.
constexpr qint64 kTwoDays = 2 * 86400 * 1000LL;

// Runs the task to its end and hands back the ApiError it threw. If the task succeeds, the test is
// marked as failed and a placeholder error is returned so that the caller can go on; a caller that
// expects Connection still fails, because the failure is already recorded. Other exception types
// pass through.
ApiError failureOf(QCoro::Task<ApiResponse> task) {
    try {
        const ApiResponse response = test::runTask(std::move(task));
        ADD_FAILURE() << "expected an error, got status " << response.statusCode();
    } catch (const ApiError& error) {
        return error;
    }
    return ApiError(ApiError::Kind::Connection, QStringLiteral("no error"));
}

QString str(const char* text) {
    return QString::fromLatin1(text);
}
} // namespace

// Gives each test its own home directory, a cache clock it can move, and helpers to change the
// configuration or make the backend misbehave. The tests then compare what the client returned
// with what the backend logged.
class ApiClientTest : public test::DemoBackendSuite {
protected:
    void SetUp() override {
        home_ = std::make_unique<test::IsolatedHome>();
        startFresh();
        // Every client of a test shares this store, on the test's clock.
        cacheStore_ = ResponseCacheStore::shared();
        // The offset is read at each call of the clock, so advanceClock takes effect on the next
        // cache lookup. The lambda holds the fixture's address, so it must not be called after the
        // fixture is gone.
        cacheStore_->setClock(
            [this] { return QDateTime::currentMSecsSinceEpoch() + clockOffset_; });
    }
    // Undoes what a test may have left behind: faults on the backend and an altered AppConfig. The
    // reference to the cache store is dropped before the home directory.
    void TearDown() override {
        cacheStore_.reset();
        backend().clearFaults();
        AppConfig::reset();
        home_.reset();
    }

    static QString url(const char* service, const char* path) {
        return backend().baseUrl(str(service)) + str(path);
    }
    // app.env with some keys replaced ("" makes a key absent).
    static void useConfig(const QList<QPair<QString, QString>>& overrides) {
        QFile file(backend().envPath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        // The overrides are appended to the text, so the key appears twice and this relies on the
        // later line winning. The file itself stays as it is, which is why envValue still returns
        // the original values afterwards.
        for (const auto& [key, value] : overrides)
            text += QLatin1Char('\n') + key + QLatin1Char('=') + value;
        AppConfig::loadFromText(text);
    }
    // Status 0 leaves the backend's normal answer in place, so a fault can delay, drop or garble
    // it without choosing an error code. A fault applies to one path of one service; other paths
    // keep answering normally.
    static void fault(const char* service, const char* path, int status, int delayMs = 0,
                      bool drop = false, bool malformed = false) {
        backend().setFault({str(service), str(path), status, delayMs, drop, malformed, -1});
    }
    // A delayed answer is logged when the server finally sends it; waiting keeps it out of the
    // next test's log.
    static void awaitLogged(const char* path, qsizetype count) {
        // Looks at the product service alone, and counts all lines of the path since the log was
        // last cleared, so callers pass the total for the test and not just the late ones.
        test::waitFor([&] { return backend().logLines(str("product"), str(path)).size() >= count; },
                      std::chrono::seconds(10));
    }
    // Moves the cache's clock, so stored answers turn stale without waiting.
    void advanceClock(qint64 ms) { clockOffset_ += ms; }

    std::unique_ptr<test::IsolatedHome> home_;
    // GoogleTest builds a new fixture object for each test, so time starts unshifted each time.
    qint64 clockOffset_ = 0;
    std::shared_ptr<ResponseCacheStore> cacheStore_;
};

// --- certificate pins -------------------------------------------------------------------------

TEST_F(ApiClientTest, AcceptsThePinnedCertificateWrittenInUpperCaseWithColons) {
    // Guards the premise: if the configured fingerprint had no colons, the test would pass without
    // showing that this notation is accepted.
    ASSERT_TRUE(backend().envValue(str("SERVER_FINGERPRINT")).contains(QLatin1Char(':')));
    ApiClient client;
    const ApiResponse answer = test::runTask(client.get(url("product", kServers)));
    EXPECT_EQ(answer.statusCode(), 200);
    EXPECT_FALSE(answer.isFromCache());
    // A second request rides the same connection: no handshake, checked again on the reply.
    EXPECT_EQ(test::runTask(client.get(url("product", kVersions))).statusCode(), 200);
    const auto lines = backend().logLines(str("product"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].value(QStringLiteral("scheme")).toString(), QStringLiteral("https"));
    // The client sends a JSON content type even on a GET, which has no body.
    EXPECT_EQ(lines[0]
                  .value(QStringLiteral("headers"))
                  .toObject()
                  .value(QStringLiteral("content-type"))
                  .toString(),
              QStringLiteral("application/json"));
}

TEST_F(ApiClientTest, RejectedHostsNeverReceiveARequest) {
    // A well-formed fingerprint that belongs to another host, so the rejection comes from
    // comparing pins and not from failing to read one.
    const QString otherPin = backend().envValue(str("TMDB_FINGERPRINT"));
    struct Case {
        const char* name;
        QList<QPair<QString, QString>> config;
        bool plainHttp;
    };
    const Case cases[] = {
        {"fingerprint absent", {{str("SERVER_FINGERPRINT"), QString()}}, false},
        {"fingerprint of another host", {{str("SERVER_FINGERPRINT"), otherPin}}, false},
        {"host not configured", {{str("BACKEND_HOST"), str("api.elsewhere.test")}}, false},
        {"plain HTTP", {}, true},
        // Chain validation stays on: without the demo CA the right pin does not help.
        {"unknown certificate authority", {{str("EXTRA_CA_CERTS"), QString()}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useConfig(c.config);
        ApiClient client; // trust settings are read when a client is built
        const QString target =
            (c.plainHttp ? backend().plainUrl(str("product")) : backend().baseUrl(str("product"))) +
            str(kServers);
        // Several at once: the ones queued behind a rejected handshake must not ride its
        // connection; and one more afterwards on the same client.
        std::vector<QCoro::Task<ApiResponse>> burst;
        // Tasks start when they are created, so all eight requests are under way before the first
        // one is awaited. Caching is off so that each of them needs the network.
        for (int i = 0; i < 8; ++i)
            burst.push_back(client.get(target, CacheOptions::noCache()));
        for (auto& request : burst) {
            const ApiError error = failureOf(std::move(request));
            EXPECT_EQ(error.kind(), ApiError::Kind::BadCertificate) << error.what();
            EXPECT_FALSE(error.hasResponse());
        }
        EXPECT_EQ(failureOf(client.get(target)).kind(), ApiError::Kind::BadCertificate);
    }
    // A pinned request afterwards proves the log is current; nothing reached the product host.
    backend().loadConfig();
    // A new client is needed because the ones above were built with the altered trust settings.
    ApiClient client;
    test::runTask(client.get(url("catalogue", kTrending)), std::chrono::seconds(20));
    EXPECT_EQ(backend().logLines(str("catalogue")).size(), 1);
    EXPECT_EQ(backend().logLines(str("product")).size(), 0);
}

// The client is kept while the configuration changes under it, so the check on the reply has to
// use the pin configured at that moment, not the one that was valid when the connection was
// opened.
TEST_F(ApiClientTest, AReusedConnectionIsCheckedAgainOnEveryReply) {
    ApiClient client;
    test::runTask(client.get(url("product", kServers), CacheOptions::noCache()));
    // Same host, another pin: the open connection makes no handshake, the reply check catches it.
    useConfig({{str("SERVER_FINGERPRINT"), backend().envValue(str("TMDB_FINGERPRINT"))}});
    const ApiError error =
        failureOf(client.get(url("product", kVersions), CacheOptions::noCache()));
    EXPECT_EQ(error.kind(), ApiError::Kind::BadCertificate) << error.what();
}

// --- response cache ---------------------------------------------------------------------------

TEST_F(ApiClientTest, FailedGetIsAnsweredFromTheCacheUnlessItsStatusIsExcepted) {
    // The first answer fills the cache, and each case then makes the server fail for the same
    // address. 404, 429, a dropped connection and a garbled answer are covered by the stored copy,
    // while the listed 5xx codes, 401 and 403 reach the caller as errors.
    ApiClient client;
    const ApiResponse first = test::runTask(client.get(url("product", kVersions)));
    ASSERT_FALSE(first.isFromCache());
    advanceClock(kTwoDays); // stale, but well within seven days

    struct Case {
        int status;
        bool drop;
        bool malformed;
        bool fromCache;
    };
    const Case cases[] = {
        {404, false, false, true},  {429, false, false, true},  {0, true, false, true},
        {0, false, true, true},     {500, false, false, false}, {502, false, false, false},
        {503, false, false, false}, {504, false, false, false}, {401, false, false, false},
        {403, false, false, false},
    };
    // The entry has to stay stale through the whole loop. If an answer from the cache renewed it,
    // the later cases would be served without asking the server and would not see their fault.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drop        ? std::string("drop")
                     : c.malformed ? "malformed"
                                   : std::to_string(c.status));
        fault("product", kVersions, c.status, 0, c.drop, c.malformed);
        if (c.fromCache) {
            const ApiResponse answer = test::runTask(client.get(url("product", kVersions)));
            EXPECT_TRUE(answer.isFromCache());
            EXPECT_EQ(answer.body(), first.body());
        } else {
            const ApiError error = failureOf(client.get(url("product", kVersions)));
            EXPECT_EQ(error.kind(), ApiError::Kind::BadStatus);
            EXPECT_EQ(error.statusCode(), c.status);
            EXPECT_FALSE(error.body().isEmpty()); // the backend's own error body is passed on
        }
        backend().clearFaults();
    }
    // Every one of them went to the server first (Qt's HTTP stack resends a GET whose connection
    // dropped, so there may be more).
    EXPECT_GE(backend().logLines(str("product"), str(kVersions)).size(), 1 + std::size(cases));

    // Nothing stored: the error itself, with the catalogue's explanation.
    const ApiError missing = failureOf(client.get(url("catalogue", "/3/movie/999999")));
    EXPECT_EQ(missing.statusCode(), 404);
    EXPECT_FALSE(missing.statusMessage().isEmpty()) << missing.body().toStdString();
}

TEST_F(ApiClientTest, RequestsThatPassErrorsOnAreNeverAnsweredFromTheCache) {
    ApiClient client;
    const ApiRequestOptions flags = CacheOptions::errorsPassedOn(std::nullopt);
    test::runTask(client.get(url("product", kVersions), flags));
    advanceClock(kTwoDays);
    // With default options a 404 is answered from a stale copy, as the test before shows, so the
    // options alone make the difference here.
    fault("product", kVersions, 404);
    EXPECT_EQ(failureOf(client.get(url("product", kVersions), flags)).statusCode(), 404);
}

TEST_F(ApiClientTest, StaleEntriesAreRevalidatedAndA304IsAnsweredFromTheCache) {
    ApiClientSettings signing;
    // The marker is the product host, so requests to it are signed; the check at the end of the
    // test needs that.
    signing.signedHostMarker = backend().host(str("product"));
    ApiClient client(signing);
    const ApiResponse first = test::runTask(client.get(url("product", kVersions)));
    const QByteArray etag = first.headers().value("ETag");
    // Without an ETag the client would have nothing to send as If-None-Match, and the checks below
    // would fail for a reason that has nothing to do with the cache.
    ASSERT_FALSE(etag.isEmpty());

    advanceClock(kTwoDays);
    const ApiResponse second = test::runTask(client.get(url("product", kVersions)));
    EXPECT_TRUE(second.isFromCache());
    // The caller does not get to see the 304: it receives the stored answer with its own status
    // and body. The 304 shows up in the server log alone.
    EXPECT_EQ(second.statusCode(), 200);
    EXPECT_EQ(second.body(), first.body());

    const auto lines = backend().logLines(str("product"), str(kVersions));
    ASSERT_EQ(lines.size(), 2);
    const QJsonObject revalidation = lines[1];
    EXPECT_EQ(revalidation.value(QStringLiteral("status")).toInt(), 304);
    EXPECT_EQ(revalidation.value(QStringLiteral("headers"))
                  .toObject()
                  .value(QStringLiteral("if-none-match"))
                  .toString(),
              QString::fromLatin1(etag));
    // The revalidation left for the network, so it was signed when it left.
    EXPECT_EQ(revalidation.value(QStringLiteral("signature")).toString(), QStringLiteral("valid"));
}

TEST_F(ApiClientTest, MaximumStalenessBoundsHowLongAnEntryServes) {
    ApiClient client;
    CacheOptions oneHour = CacheOptions::global();
    oneHour.maxStale = std::chrono::hours(1);
    // Taken before the request, so the computed lifetime can be off by the duration of the
    // request. The five minutes of distance to the limit on either side absorb that.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const ApiResponse first = test::runTask(client.get(url("product", kVersions), oneHour));
    // Staleness counts from the answer's own expiry.
    const qint64 lifetime = HttpCacheRules::freshUntil(first.headers(), before) - before;
    // From here on the network fails for this path, so each request depends on whether the stored
    // copy may still be used.
    fault("product", kVersions, 0, 0, /*drop=*/true);

    // 55 minutes past the expiry, which is inside the allowed hour.
    advanceClock(lifetime + 55 * 60 * 1000LL);
    EXPECT_TRUE(test::runTask(client.get(url("product", kVersions), oneHour)).isFromCache());

    // Now 65 minutes past the expiry, so the copy is too old and the connection error comes
    // through.
    advanceClock(10 * 60 * 1000LL);
    EXPECT_EQ(failureOf(client.get(url("product", kVersions), oneHour)).kind(),
              ApiError::Kind::Connection);
}

TEST_F(ApiClientTest, NoCacheRequestsAreNeitherStoredNorAnswered) {
    ApiClient client;
    const ApiRequestOptions noCache = CacheOptions::noCache();
    // The stored copy is fresh, so a second request with default options could be answered without
    // the network. Two log lines therefore show that noCache skips the lookup.
    test::runTask(client.get(url("product", kServers)));          // stored, fresh
    test::runTask(client.get(url("product", kServers), noCache)); // goes out all the same
    EXPECT_EQ(backend().logLines(str("product"), str(kServers)).size(), 2);

    // The other half: this path is fetched with noCache alone. The later request uses default
    // options and would accept a stale copy, so its failure shows that none was written.
    test::runTask(client.get(url("product", kVersions), noCache));
    advanceClock(kTwoDays);
    fault("product", kVersions, 0, 0, /*drop=*/true);
    EXPECT_EQ(failureOf(client.get(url("product", kVersions))).kind(),
              ApiError::Kind::Connection); // nothing was stored
}

TEST_F(ApiClientTest, PostIsNeverCached) {
    ApiClient client;
    const QJsonObject event{{QStringLiteral("installationId"), QStringLiteral("t")},
                            {QStringLiteral("event"), QStringLiteral("app_open")}};
    const ApiResponse answer =
        test::runTask(client.post(url("product", "/api/app/analytics"), event));
    EXPECT_FALSE(answer.isFromCache());
    const auto lines = backend().logLines(str("product"), str("/api/app/analytics"));
    ASSERT_EQ(lines.size(), 1);
    // QJsonObject keeps its keys sorted, so "event" comes before "installationId" although the
    // code above lists them the other way round.
    EXPECT_EQ(lines[0].value(QStringLiteral("body")).toString(),
              QStringLiteral(R"({"event":"app_open","installationId":"t"})"));

    // The same POST succeeded a moment ago. A GET would now fall back to a stored copy; this has
    // to fail.
    fault("product", "/api/app/analytics", 0, 0, /*drop=*/true);
    EXPECT_EQ(failureOf(client.post(url("product", "/api/app/analytics"), event)).kind(),
              ApiError::Kind::Connection);
}

TEST_F(ApiClientTest, TimeoutsAndCancellationEndRequests) {
    ApiClientSettings quick;
    // Far below the 3000 ms delays set below, but long enough for the undelayed first request that
    // fills the cache.
    quick.receiveTimeout = std::chrono::milliseconds(300);
    ApiClient client(quick);
    test::runTask(client.get(url("product", kVersions)));
    advanceClock(kTwoDays);
    fault("product", kVersions, 0, 3000);
    fault("product", kServers, 0, 3000);

    // A time-out is a failure without an answer: a stored copy serves, else the time-out shows.
    EXPECT_TRUE(test::runTask(client.get(url("product", kVersions))).isFromCache());
    EXPECT_EQ(failureOf(client.get(url("product", kServers))).kind(), ApiError::Kind::Timeout);

    // A cancelled request is never answered from the cache.
    ApiClient patient;
    ApiCancelToken token;
    QTimer::singleShot(100, &token, &ApiCancelToken::cancel);
    // A stale copy of this path is in the cache and served the time-out above, so Cancelled shows
    // that cancelling skips that fallback.
    EXPECT_EQ(failureOf(patient.get(url("product", kVersions),
                                    ApiRequestOptions().withCancelToken(&token)))
                  .kind(),
              ApiError::Kind::Cancelled);
    // Nor does a request whose token was cancelled before it started.
    backend().clearFaults();
    // The token stays cancelled once it has fired. The backend answers normally again, so the
    // error can come from the token alone.
    EXPECT_EQ(failureOf(patient.get(url("product", kVersions),
                                    ApiRequestOptions().withCancelToken(&token)))
                  .kind(),
              ApiError::Kind::Cancelled);
    // Three lines: the first fetch, the one that timed out and the one cancelled on its way. The
    // request with the token already cancelled never left, so it adds none.
    awaitLogged(kVersions, 3);
    awaitLogged(kServers, 1);
}

// The task outlives the client that made it. It has to end with an error then, as a caller
// awaiting it would otherwise wait forever.
TEST_F(ApiClientTest, DestroyingTheClientFailsItsRequestsAsCancelled) {
    auto client = std::make_unique<ApiClient>();
    fault("product", kServers, 0, 2000);
    auto pending = client->get(url("product", kServers));
    // The condition is never true, so this just runs the event loop for 300 ms: time for the
    // request to leave, while the answer is held back for 2000 ms.
    test::waitFor([] { return false; }, std::chrono::milliseconds(300)); // on its way
    client.reset();
    EXPECT_EQ(failureOf(std::move(pending)).kind(), ApiError::Kind::Cancelled);
    awaitLogged(kServers, 1);
}

TEST_F(ApiClientTest, ManyRequestsRunAtOnceOnOneClient) {
    ApiClient client;
    fault("product", "/api/app/feature-flags", 0, 1500);
    std::vector<int> finished;
    // A coroutine made from a lambda reads its captures through the lambda object, so track must
    // live until all its tasks are done; it does, because the test waits for them below. The task
    // and the index are parameters and are kept in the coroutine itself.
    auto track = [&finished](QCoro::Task<ApiResponse> task, int index) -> QCoro::Task<> {
        const ApiResponse answer = co_await std::move(task);
        // EXPECT and not ASSERT: ASSERT contains a plain return, which a coroutine does not allow.
        EXPECT_EQ(answer.statusCode(), 200);
        finished.push_back(index);
    };
    const ApiRequestOptions noCache = CacheOptions::noCache();
    // Coroutines start at once: all of these are in flight together.
    std::vector<QCoro::Task<>> running;
    // The slow request, held back for 1500 ms, is started first and carries the index -1. If
    // requests waited for each other, it would not finish last.
    running.push_back(track(client.get(url("product", "/api/app/feature-flags"), noCache), -1));
    for (int i = 0; i < 12; ++i)
        running.push_back(track(client.get(url("product", kServers),
                                           ApiRequestOptions(CacheOptions::noCache())
                                               .withQuery(QStringLiteral("n"), QString::number(i))),
                                i));
    // The vector is handed over as a parameter, so the coroutine owns the tasks. A capture would
    // be gone with the temporary lambda after the call.
    test::runUntilDone(
        [](std::vector<QCoro::Task<>> tasks) -> QCoro::Task<> {
            for (auto& task : tasks)
                co_await std::move(task);
        }(std::move(running)),
        std::chrono::seconds(30));
    // Twelve quick requests and the slow one. This is an ASSERT because back() on an empty vector
    // is undefined.
    ASSERT_EQ(finished.size(), 13u);
    EXPECT_EQ(finished.back(), -1); // the slow one held up none of the others
    EXPECT_EQ(backend().logLines(str("product"), str(kServers)).size(), 12);
}

// --- request signing --------------------------------------------------------------------------

TEST_F(ApiClientTest, OnlyMarkerHostsAreSignedAndTheServerVerifiesThePathSignature) {
    ApiClientSettings settings;
    // Signing depends on the host matching this marker. The product requests must carry a
    // signature, while the catalogue request below, made by the same client, must not.
    settings.signedHostMarker = backend().host(str("product"));
    ApiClient client(settings);
    for (const char* page : {"1", "2"})
        test::runTask(client.get(url("product", kServers),
                                 ApiRequestOptions(CacheOptions::noCache())
                                     .withQuery(QStringLiteral("page"), str(page))));
    test::runTask(client.get(url("catalogue", kTrending), CacheOptions::noCache()));

    const auto signedLines = backend().logLines(str("product"), str(kServers));
    ASSERT_EQ(signedLines.size(), 2);
    const QByteArray key = backend().envValue(str("BACKEND_SECRET_KEY")).toUtf8();
    // Each signature is checked twice: by the server's own verdict and by computing it again from
    // the key, the address without its query and the timestamp the client sent.
    for (const QJsonObject& line : signedLines) {
        EXPECT_EQ(line.value(QStringLiteral("signature")).toString(), QStringLiteral("valid"));
        const QJsonObject headers = line.value(QStringLiteral("headers")).toObject();
        // Same path, other query: the signature is the path's at that timestamp.
        EXPECT_EQ(headers.value(QStringLiteral("x-signature")).toString().toLatin1(),
                  ApiSignatureInterceptor::signature(
                      key, QUrl(url("product", kServers)),
                      headers.value(QStringLiteral("x-timestamp")).toString().toLatin1()));
    }
    const auto catalogue = backend().logLines(str("catalogue"));
    ASSERT_EQ(catalogue.size(), 1);
    const QJsonObject headers = catalogue[0].value(QStringLiteral("headers")).toObject();
    EXPECT_FALSE(headers.contains(QStringLiteral("x-signature")));
    EXPECT_FALSE(headers.contains(QStringLiteral("x-timestamp")));
    EXPECT_EQ(catalogue[0].value(QStringLiteral("signature")).toString(), QStringLiteral("absent"));
}

TEST_F(ApiClientTest, TheBuildKeySignsWhenNoKeyIsConfigured) {
    useConfig({{str("BACKEND_SECRET_KEY"), QString()}});
    // The wrong key matters as much as the right one: "invalid" means that a signature was sent
    // and made with the fallback key. Had the client left the signature out, the verdict would be
    // "absent".
    for (const auto& [fallback, verdict] :
         {std::pair{backend().envValue(str("BACKEND_SECRET_KEY")), QStringLiteral("valid")},
          std::pair{QStringLiteral("some other key"), QStringLiteral("invalid")}}) {
        // Both rounds ask for the same path, so the log is emptied for the check on exactly one
        // line.
        backend().clearLog();
        ApiClientSettings settings;
        settings.signedHostMarker = QStringLiteral("127.0.0.3");
        settings.fallbackSigningKey = fallback;
        ApiClient client(settings);
        test::runTask(client.get(url("product", kServers), CacheOptions::noCache()));
        const auto lines = backend().logLines(str("product"));
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0].value(QStringLiteral("signature")).toString(), verdict);
    }
}

namespace {
// Qt takes the message handler as a plain function pointer, which cannot carry captures, so the
// messages are collected in a static list. It outlives a single test and has to be cleared before
// use.
QStringList& captured() {
    static QStringList messages;
    return messages;
}
void capture(QtMsgType, const QMessageLogContext&, const QString& message) {
    captured() << message;
}
} // namespace

TEST_F(ApiClientTest, TheLoggerNeverWritesTheKeyOrTheSignature) {
    // Turns on the debug messages of the network categories, which could otherwise stay silent and
    // leave nothing to search.
    QLoggingCategory::setFilterRules(QStringLiteral("tavelo.network.*.debug=true"));
    captured().clear();
    const auto previous = qInstallMessageHandler(capture);
    ApiClientSettings settings;
    settings.signedHostMarker = backend().host(str("product"));
    ApiClient client(settings);
    test::runTask(client.get(url("product", kServers), CacheOptions::noCache()));
    // Restored before the checks, so that the ASSERT below, which leaves the test on failure,
    // cannot leave the capturing handler or the debug rules in place for later tests.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());

    const QString key = backend().envValue(str("BACKEND_SECRET_KEY"));
    const QString signature = backend()
                                  .logLines(str("product"))
                                  .value(0)
                                  .value(QStringLiteral("headers"))
                                  .toObject()
                                  .value(QStringLiteral("x-signature"))
                                  .toString();
    // Needed for the loop below: contains() is true for an empty string, so a missing signature
    // would be reported as a leak in each message. It also catches an empty log, since value(0)
    // then gives an empty object.
    ASSERT_FALSE(signature.isEmpty());
    for (const QString& message : captured()) {
        EXPECT_FALSE(message.contains(key)) << message.toStdString();
        EXPECT_FALSE(message.contains(signature)) << message.toStdString();
    }
}

// The backend gone altogether: its own instance, stopped halfway.
TEST(ApiClientServerDown, AnswersStoredCopiesWhenTheServerIsDown) {
    // Uses a plain TEST with its own backend, since stopping the one the fixture's tests share
    // would take it away from them. Setup and cleanup are therefore done by hand here.
    const test::IsolatedHome home;
    AppDirectory::init();
    DemoBackend own;
    own.loadConfig();
    ApiClient client;
    const ApiResponse first =
        test::runTask(client.get(own.baseUrl(str("product")) + str(kVersions)));
    qint64 offset = 0;
    ResponseCacheStore::shared()->setClock(
        [&offset] { return QDateTime::currentMSecsSinceEpoch() + offset; });
    // Makes the stored copy stale, so the client has to try the stopped server before it falls
    // back to the cache.
    offset = kTwoDays;
    own.stop();

    const ApiResponse answer =
        test::runTask(client.get(own.baseUrl(str("product")) + str(kVersions)));
    EXPECT_TRUE(answer.isFromCache());
    EXPECT_EQ(answer.body(), first.body());
    // This path was never fetched, so there is no copy to fall back to and the connection error is
    // passed on.
    EXPECT_EQ(failureOf(client.get(own.baseUrl(str("product")) + str(kServers))).kind(),
              ApiError::Kind::Connection);

    // No fixture cleans up after this test, so the configuration loaded from its own backend is
    // dropped here.
    AppConfig::reset();
}
