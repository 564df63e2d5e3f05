// Rules of the API client that need no server: pin decisions, request signing, freshness, the
// on-disk store and URL building.
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "foundation/AppDirectory.h"
#include "network/ApiClient.h"
#include "network/ApiSignatureInterceptor.h"
#include "network/CertificatePinCheck.h"
#include "network/HttpCacheRules.h"
#include "network/ResponseCacheStore.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tavelo;

namespace {
// Feeds literal inputs to the network classes and compares the results with expected values
// written out by hand, mostly through case tables whose failure message names the case. Tests that
// depend on configuration load it as text through a ConfigScope. Its destructor resets the shared
// AppConfig, so the scope has to be a named local that outlives every call reading the settings.
// The store tests instead take a temporary directory and a hand-moved clock from their fixture.
struct ConfigScope {
    explicit ConfigScope(const QString& text) { AppConfig::loadFromText(text); }
    ~ConfigScope() { AppConfig::reset(); }
};
} // namespace

TEST(CertificatePinCheck, DecidesByFirstMatchingHostAndNormalisedFingerprint) {
    // Order carries meaning here: the first entry with an equal host decides alone. Colons and
    // letter case are dropped before comparing, so AB:CD:EF:01 matches the digest abcdef01.
    const QList<CertificatePinCheck::HostPin> pins = {
        {QStringLiteral("api.one"), QStringLiteral("AB:CD:EF:01")},
        {QStringLiteral("api.two"), QString()},
        {QStringLiteral("api.one"), QStringLiteral("99")}, // shadowed by the first api.one
        {QString(), QStringLiteral("abcdef01")},           // absent host key
    };
    struct Case {
        const char* digest;
        const char* host;
        bool accepted;
    };
    // Two rows guard against empty values matching each other: an empty digest must not equal
    // api.two's empty fingerprint, and an empty host must not pick the entry without a host,
    // although that entry's fingerprint fits.
    const Case cases[] = {
        {"abcdef01", "api.one", true},  {"abcdef02", "api.one", false},
        {"", "api.one", false},         // no certificate (plain HTTP)
        {"99", "api.one", false},       // a later entry for the same host never decides
        {"abcdef01", "api.two", false}, // empty fingerprint rejects its host
        {"", "api.two", false},         {"abcdef01", "api.three", false}, // not configured
        {"abcdef01", "", false},        {"abcdef01", "API.ONE", false},   // exact host equality
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CertificatePinCheck::accepts(QString::fromLatin1(c.digest),
                                               QString::fromLatin1(c.host), pins),
                  c.accepted)
            << c.digest << " @ " << c.host;
    }
}

TEST(CertificatePinCheck, ReadsTheSixConfiguredPairsInOrder) {
    const ConfigScope config(QStringLiteral("TMDB_HOST=shared.host\n"
                                            "TMDB_FINGERPRINT=AA:BB\n"
                                            "BACKEND_HOST=shared.host\n"
                                            "SERVER_FINGERPRINT=cc:dd\n"
                                            "SPORTS_HOST=sports.host\n"
                                            "SPORTS_FINGERPRINT=EE\n"
                                            "MOVIE_HOST=movie.host\n"));
    const auto pins = CertificatePinCheck::configuredPins();
    // Six entries come back although the text sets only four hosts, so an unset pair keeps its
    // place. The order is the code's own: sports is last here but stands before movie in the text.
    ASSERT_EQ(pins.size(), 6);
    EXPECT_EQ(pins[0].host, QStringLiteral("shared.host"));
    EXPECT_EQ(pins[5].host, QStringLiteral("sports.host"));
    // TMDB's pair comes first, so its fingerprint decides for the shared host.
    EXPECT_TRUE(
        CertificatePinCheck::accepts(QStringLiteral("aabb"), QStringLiteral("shared.host"), pins));
    // ccdd is the fingerprint configured for the backend under this same host. It still loses,
    // because the search stops at the earlier TMDB entry instead of trying every pair.
    EXPECT_FALSE(
        CertificatePinCheck::accepts(QStringLiteral("ccdd"), QStringLiteral("shared.host"), pins));
    EXPECT_TRUE(
        CertificatePinCheck::accepts(QStringLiteral("ee"), QStringLiteral("sports.host"), pins));
    // Only a host is passed in, so the pins come from the active configuration. A host passes when
    // it is listed with a fingerprint; being listed alone, like movie.host, is not enough.
    EXPECT_TRUE(CertificatePinCheck::mayConnect(QStringLiteral("sports.host")));
    EXPECT_FALSE(CertificatePinCheck::mayConnect(QStringLiteral("movie.host"))); // no fingerprint
    EXPECT_FALSE(CertificatePinCheck::mayConnect(QStringLiteral("other.host")));
}

TEST(ApiSignatureInterceptor, SignsOnlyMarkerHostsOverThePathAndOverwritesOldHeaders) {
    // The non-ASCII letter checks the key's encoding: the signatures below are computed with its
    // UTF-8 bytes c3 a9, and another encoding would give a different HMAC.
    const ConfigScope config(QStringLiteral("BACKEND_SECRET_KEY=k3y-é\n"));
    // Known answer, computed independently: HMAC-SHA256("k3y-é", "/api/app/servers:1700000000123").
    EXPECT_EQ(ApiSignatureInterceptor::signature(
                  "k3y-\xc3\xa9",
                  QUrl(QStringLiteral("https://api.tavelo.test/api/app/servers?x=1")),
                  "1700000000123"),
              QByteArray("7d1f6095ba788caeebdc306257698105e1da97ffffee9e4454164506e1009b99"));
    // An escaped space in the path fixes which form of the path is signed. Switching between
    // encoded and decoded text would change this digest.
    EXPECT_EQ(ApiSignatureInterceptor::signature(
                  "k3y-\xc3\xa9", QUrl(QStringLiteral("https://api.tavelo.test/api/app/a%20b")),
                  "1700000000123"),
              QByteArray("cb0b24806dfa0a75a4ba22fafe5713f5041c92f4c7b99c04db5278f4163418c9"));

    // The marker is only part of the host api.tavelo.test, and that is enough to sign. The
    // fallback key must stay unused here, since a key is configured.
    ApiSignatureInterceptor signer(QStringLiteral("tavelo.test"), QStringLiteral("fallback"));
    // Both headers are already present, one in lower case, so replacing them has to ignore case.
    // Otherwise the old signature would travel beside the new one.
    ApiRequest request{"GET",
                       QUrl(QStringLiteral("https://api.tavelo.test/api/app/servers?page=2")),
                       HttpHeaders({{"x-signature", "old"}, {"X-Timestamp", "1"}}),
                       {},
                       {}};
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    EXPECT_FALSE(signer.onRequest(request).has_value());
    // The interceptor reads the real clock, so the test cannot know the time in advance. It
    // brackets the value between two readings, then recomputes the signature from the timestamp
    // actually sent.
    const QByteArray timestamp = request.headers.value("X-Timestamp");
    EXPECT_GE(timestamp.toLongLong(), before);
    EXPECT_LE(timestamp.toLongLong(), QDateTime::currentMSecsSinceEpoch());
    EXPECT_EQ(request.headers.fields().size(), 2); // replaced, not added
    EXPECT_EQ(request.headers.value("X-Signature"),
              ApiSignatureInterceptor::signature("k3y-\xc3\xa9", request.url, timestamp));

    ApiRequest other{
        "GET", QUrl(QStringLiteral("https://api.themoviedb.org/3/movie/1")), {}, {}, {}};
    signer.onRequest(other);
    EXPECT_TRUE(other.headers.isEmpty());

    // An empty string is contained in every host name, so an empty marker needs its own check;
    // without it this signer would sign requests to every host.
    ApiSignatureInterceptor unmarked(QString(), QStringLiteral("fallback"));
    ApiRequest unsignedRequest{"GET", request.url, {}, {}, {}};
    unmarked.onRequest(unsignedRequest);
    EXPECT_TRUE(unsignedRequest.headers.isEmpty());
}

TEST(ApiSignatureInterceptor, FallsBackToTheBuildKeyWhenNoneIsConfigured) {
    const ConfigScope config(QStringLiteral("TMDB_BASE_URL=https://x\n"));
    ApiSignatureInterceptor signer(QStringLiteral("tavelo"), QStringLiteral("build-key"));
    ApiRequest request{
        "POST", QUrl(QStringLiteral("https://api.tavelo.test/api/app/analytics")), {}, {}, {}};
    signer.onRequest(request);
    EXPECT_EQ(request.headers.value("X-Signature"),
              ApiSignatureInterceptor::signature("build-key", request.url,
                                                 request.headers.value("X-Timestamp")));
}

TEST(ApiSignatureInterceptor, NoticesAKeyWithoutAMarkedHost) {
    struct Case {
        const char* marker;
        const char* configured;
        const char* fallback;
        bool warn;
    };
    // A warning needs an empty marker together with at least one key, configured or fallback. Once
    // a marker is set the answer is false, even with no key at all.
    const Case cases[] = {{"", "secret", "", true},
                          {"", "", "build-key", true},
                          {"", "", "", false},
                          {"127.0.0.3", "secret", "", false},
                          {"127.0.0.3", "", "", false}};
    for (const Case& c : cases)
        EXPECT_EQ(ApiSignatureInterceptor::keyWithoutMarker(QString::fromUtf8(c.marker),
                                                            QString::fromUtf8(c.configured),
                                                            QString::fromUtf8(c.fallback)),
                  c.warn)
            << c.marker << "|" << c.configured << "|" << c.fallback;
}

TEST(HttpCacheRules, FreshnessFollowsTheAnswersHeaders) {
    // A fixed arrival time keeps the sums exact. A result equal to t means the answer is stale the
    // moment it arrives.
    const qint64 t = QDateTime(QDate(2025, 3, 7), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch();
    struct Case {
        const char* name;
        QList<HttpHeaders::Field> fields;
        qint64 freshUntil;
    };
    // Worked values: max-age 60 less Age 10 leaves 50 s, hence t + 50000. Expires 11:02 less Date
    // 11:00 gives 120 s counted from t, although both times lie before t, so a server clock that
    // runs off does not matter.
    const Case cases[] = {
        {"max-age", {{"Cache-Control", "public, max-age=60"}}, t + 60000},
        {"max-age less Age", {{"cache-control", "max-age=60"}, {"Age", "10"}}, t + 50000},
        {"quoted max-age", {{"Cache-Control", "max-age=\"30\""}}, t + 30000},
        {"no-cache wins", {{"Cache-Control", "no-cache, max-age=60"}}, t},
        {"malformed max-age", {{"Cache-Control", "max-age=soon"}}, t},
        {"max-age over Expires",
         {{"Cache-Control", "max-age=5"}, {"Expires", "Fri, 07 Mar 2025 13:00:00 GMT"}},
         t + 5000},
        {"Expires less Date",
         {{"Date", "Fri, 07 Mar 2025 11:00:00 GMT"}, {"Expires", "Fri, 07 Mar 2025 11:02:00 GMT"}},
         t + 120000},
        {"invalid Expires", {{"Expires", "0"}}, t},
        {"no headers", {}, t},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HttpCacheRules::freshUntil(HttpHeaders(c.fields), t), c.freshUntil) << c.name;

    // The private directive bars shared caches only, so it does not prevent storing. Vary: * does,
    // because no later request can be known to match.
    EXPECT_TRUE(HttpCacheRules::isStorable(HttpHeaders({{"Cache-Control", "private, max-age=9"}})));
    EXPECT_FALSE(HttpCacheRules::isStorable(HttpHeaders({{"Cache-Control", "public, no-store"}})));
    EXPECT_FALSE(HttpCacheRules::isStorable(HttpHeaders({{"Vary", "*"}})));

    // Stored headers come first, newer ones second. Newer values win regardless of name case,
    // except Content-Length: 0 describes an answer without a body, while the stored body still has
    // 10 bytes.
    const HttpHeaders merged = HttpCacheRules::merge(
        HttpHeaders({{"ETag", "\"a\""}, {"Content-Length", "10"}, {"Content-Type", "x/y"}}),
        HttpHeaders({{"etag", "\"b\""}, {"Content-Length", "0"}, {"Cache-Control", "max-age=1"}}));
    EXPECT_EQ(merged.value("ETag"), QByteArray("\"b\""));
    EXPECT_EQ(merged.value("Content-Length"), QByteArray("10"));
    EXPECT_EQ(merged.value("Content-Type"), QByteArray("x/y"));
    EXPECT_EQ(merged.value("Cache-Control"), QByteArray("max-age=1"));
}

class ResponseCacheStoreTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("api_cache.db")); }
    static CachedResponse entry(const QString& key, std::optional<qint64> keepUntil) {
        CachedResponse e;
        e.key = key;
        e.headers = HttpHeaders({{"Content-Type", "application/json"}, {"ETag", "\"v1\""}});
        // The explicit length is required: seven characters of JSON, a NUL and 0xff make 9 bytes,
        // and without it the array would end at the NUL. The odd bytes show that bodies survive
        // storage as raw data.
        e.body = QByteArray("{\"a\":1}\0\xff", 9);
        e.responseTime = 1000;
        e.freshUntil = 2000;
        e.keepUntil = keepUntil;
        return e;
    }
    QTemporaryDir dir;
    qint64 now = 1000;
};

TEST_F(ResponseCacheStoreTest, KeepsEntriesUntilTheirMaximumStalenessAndPurgesOnOpening) {
    {
        // The lambda reads the fixture's now at each call, so assigning to it moves the store's
        // time. The surrounding block closes this store before the same file is opened again.
        ResponseCacheStore store(path(), [this] { return now; });
        ASSERT_TRUE(store.isOpen());
        store.put(entry(QStringLiteral("https://h/a"), 5000));
        store.put(entry(QStringLiteral("https://h/b"), 9000));
        store.put(entry(QStringLiteral("https://h/forever"), std::nullopt));
        store.put(entry(QStringLiteral("https://h/empty"), std::nullopt));
        CachedResponse empty = entry(QStringLiteral("https://h/empty"), std::nullopt);
        empty.body.clear();
        store.put(empty); // replaces

        const auto found = store.find(QStringLiteral("https://h/a"));
        ASSERT_TRUE(found);
        EXPECT_EQ(found->body, entry({}, {}).body);
        EXPECT_EQ(found->headers, entry({}, {}).headers);
        EXPECT_EQ(found->freshUntil, 2000);
        EXPECT_EQ(found->keepUntil, std::optional<qint64>(5000));
        // An empty body is still a hit, distinct from a missing entry.
        EXPECT_EQ(store.find(QStringLiteral("https://h/empty"))->body, QByteArray());

        now = 5000; // a's time is up: never served again
        // The limit is exclusive: with keepUntil 5000 the entry is already gone at 5000, not one
        // step later.
        EXPECT_FALSE(store.find(QStringLiteral("https://h/a")));
    }
    now = 10000;
    ResponseCacheStore reopened(path());
    EXPECT_FALSE(reopened.find(QStringLiteral("https://h/b")));
    EXPECT_TRUE(reopened.find(QStringLiteral("https://h/forever")));
    // A failed find could also mean an expired row was merely skipped; a purge count of zero shows
    // it was really deleted.
    EXPECT_EQ(reopened.purgeExpired(), 0); // b went when the store was opened
}

TEST_F(ResponseCacheStoreTest, DiscardsADamagedFileAndStartsAgain) {
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // These bytes form no valid database header. The block closes the file, flushing it before
        // the store opens the path.
        file.write(QByteArray(8192, '\x5a'));
    }
    ResponseCacheStore store(path(), [this] { return now; });
    ASSERT_TRUE(store.isOpen());
    EXPECT_FALSE(store.find(QStringLiteral("https://h/a")));
    // A write and a read back prove the replacement file is usable, beyond merely being open.
    store.put(entry(QStringLiteral("https://h/a"), std::nullopt));
    EXPECT_TRUE(store.find(QStringLiteral("https://h/a")));
}

TEST(ApiClient, ResolvesBaseRelativeAndAbsoluteUrls) {
    // Order matters: the home is replaced before the directories are set up, and the configuration
    // is loaded before the client exists.
    const test::IsolatedHome home;
    AppDirectory::init();
    const ConfigScope config(QStringLiteral("TMDB_BASE_URL=https://cat.test:8443/3\n"));
    const ApiClient client;
    struct Case {
        const char* url;
        QList<QPair<QString, QString>> query;
        const char* expected;
    };
    // Repeated slashes collapse in the path but stay in the query, as in b//c. Absolute URLs
    // ignore the base, whatever the case of their scheme. Added pairs follow the existing query
    // with & and = escaped, so a value cannot split into further parameters.
    const Case cases[] = {
        {"/movie/7", {}, "https://cat.test:8443/3/movie/7"},
        {"//movie//7?a=b//c", {}, "https://cat.test:8443/3/movie/7?a=b//c"},
        {"https://api.test/api/app/servers", {}, "https://api.test/api/app/servers"},
        {"HTTP://plain.test/x", {}, "http://plain.test/x"},
        {"/search/multi?page=1",
         {{QStringLiteral("query"), QStringLiteral("a b&c=d/é")}},
         "https://cat.test:8443/3/search/multi?page=1&query=a%20b%26c%3Dd%2F%C3%A9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(client.resolve(QString::fromUtf8(c.url), c.query).toString(QUrl::FullyEncoded),
                  QString::fromUtf8(c.expected))
            << c.url;
}
