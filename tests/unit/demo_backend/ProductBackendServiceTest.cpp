// The product backend of the demo: its scenarios, the analytics sink and the pages its answers
// point at, as the app's repositories will meet them.
#include "BackendFetch.h"
#include "DemoBackend.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using tavelo::test::BackendAnswer;
using tavelo::test::DemoBackend;
using tavelo::test::fetch;

namespace {

// Returns the first object whose key holds this string, or an empty one. A caller that then reads
// "enabled" from an empty object gets no boolean, which equals neither true nor false, so a
// missing entry fails the comparison.
QJsonObject findBy(const QJsonArray& list, const QString& key, const QString& value) {
    for (const QJsonValue& item : list)
        if (item[key].toString() == value)
            return item.toObject();
    return {};
}

// Copies a directory recursively and stops at the first failure. QFile::copy does not overwrite,
// so the target must not already hold files of the same name. Hidden files are not listed and so
// not copied.
bool copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QFileInfo& entry :
         QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + "/" + entry.fileName();
        if (entry.isDir() ? !copyTree(entry.filePath(), target)
                          : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// Picks the version by its flag, not by its position, as the flagged entry need not come first.
// With no flag set the result is empty and a comparison of its "version" fails.
QJsonObject latest(const QJsonArray& versions) {
    for (const QJsonValue& item : versions)
        if (item["latest"].toBool())
            return item.toObject();
    return {};
}

class ProductBackendServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { backend_ = new DemoBackend(); }
    static void TearDownTestSuite() {
        delete backend_;
        backend_ = nullptr;
    }
    // Only the scenario needs restoring here, because the tests of this suite set no fault
    // switches.
    void SetUp() override { backend().setScenario("default"); }
    static DemoBackend& backend() { return *backend_; }
    static BackendAnswer get(const QString& path) {
        return fetch(backend(), backend().baseUrl("product") + path);
    }
    // Posts an event to the analytics route. The content type can be replaced because the backend
    // judges it as well as the body.
    static BackendAnswer postEvent(const QByteArray& body,
                                   const QByteArray& type = "application/json") {
        return fetch(backend(), backend().baseUrl("product") + "/api/app/analytics",
                     {{"Content-Type", type}}, "POST", body);
    }

private:
    static inline DemoBackend* backend_ = nullptr;
};

TEST_F(ProductBackendServiceTest, ScenariosAnswerWhatTheyPromise) {
    const QString product = backend().baseUrl("product");
    // Each row brings its own check, since the answers differ in shape and not just in values.
    struct Case {
        const char* scenario;
        const char* path;
        int status;
        std::function<void(const QJsonObject&)> check;
    };
    // Makes the check for a given flag state, so the default and flags_off rows share one list of
    // keys. The state is captured by value because the returned lambda outlives this call.
    const auto flags = [](bool on) {
        return [on](const QJsonObject& body) {
            EXPECT_EQ(body["success"], QJsonValue(true));
            for (const char* key :
                 {"show_ads", "server_1_player", "server_2_player", "media_download"})
                EXPECT_EQ(findBy(body["features"].toArray(), "key", key)["enabled"], QJsonValue(on))
                    << key;
        };
    };
    const QList<Case> cases{
        {"default", "/api/app/servers", 200,
         [&](const QJsonObject& body) {
             EXPECT_EQ(body["success"], QJsonValue(true));
             const QJsonArray servers = body["servers"].toArray();
             EXPECT_GE(servers.size(), 4);
             // Placeholders are filled in with this backend's address (plain, for the web
             // engine).
             EXPECT_TRUE(servers[0]["baseUrl"].toString().startsWith(backend().plainUrl("product") +
                                                                     "/embed/"));
             EXPECT_EQ(findBy(servers, "name", "Old Relay")["enabled"], QJsonValue(false));
             // "enabled" is optional in a server entry: one server is switched off explicitly,
             // another has no such key. A reader of this list has to cope with both.
             EXPECT_FALSE(findBy(servers, "name", "Lumen Cast").contains("enabled"));
         }},
        {"default", "/api/app/versions", 200,
         [](const QJsonObject& body) {
             EXPECT_EQ(latest(body["versions"].toArray())["version"], "1.1.5");
         }},
        {"default", "/api/app/feature-flags", 200, flags(true)},
        {"default", "/api/app/ad-links", 200,
         [](const QJsonObject& body) {
             QStringList urls;
             for (const QJsonValue& ad : body["ads"].toArray())
                 urls << ad["url"].toString();
             // Addresses the app must skip or trim.
             EXPECT_TRUE(urls.filter(QRegularExpression("^ftp://")).size() == 1);
             // Three slashes leave the host empty, so the address has a valid scheme but leads
             // nowhere.
             EXPECT_TRUE(urls.contains("https:///landing"));
             EXPECT_EQ(urls.filter(QRegularExpression("^\\s+https://.*\\s+$")).size(), 1);
         }},
        {"flags_off", "/api/app/feature-flags", 200, flags(false)},
        // A scenario without its own file answers default's.
        {"flags_off", "/api/app/versions", 200,
         [](const QJsonObject& body) {
             EXPECT_EQ(latest(body["versions"].toArray())["version"], "1.1.5");
         }},
        {"newer_version", "/api/app/versions", 200,
         [](const QJsonObject& body) {
             const QJsonArray versions = body["versions"].toArray();
             // The first entry is deliberately not the latest, so code that simply took the first
             // version would be caught out.
             EXPECT_EQ(versions[0]["latest"], QJsonValue(false));
             EXPECT_EQ(latest(versions)["version"], "1.2.0");
             EXPECT_EQ(latest(versions)["forceUpdate"], QJsonValue(false));
         }},
        {"forced_update", "/api/app/versions", 200,
         [](const QJsonObject& body) {
             EXPECT_EQ(latest(body["versions"].toArray())["forceUpdate"], QJsonValue(true));
             EXPECT_EQ(latest(body["versions"].toArray())["releaseNotes"], "");
         }},
        {"no_ads", "/api/app/ad-links", 200,
         [](const QJsonObject& body) {
             EXPECT_EQ(body["success"], QJsonValue(true));
             EXPECT_TRUE(body["ads"].toArray().isEmpty());
         }},
        {"failures", "/api/app/servers", 502,
         [](const QJsonObject& body) { EXPECT_TRUE(body.isEmpty()); }},
        {"failures", "/api/app/versions", 200,
         [](const QJsonObject& body) { EXPECT_EQ(body["success"], QJsonValue(false)); }},
        {"failures", "/api/app/feature-flags", 503,
         [](const QJsonObject& body) { EXPECT_EQ(body["success"], QJsonValue(false)); }},
        {"failures", "/api/app/ad-links", 200,
         [](const QJsonObject& body) {
             EXPECT_EQ(body["success"], QJsonValue(false));
             EXPECT_FALSE(body.contains("_demo"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scenario) + " " + c.path);
        // Set for every row, so the rows do not depend on their order or on the scenario of the
        // row before.
        backend().setScenario(c.scenario);
        const BackendAnswer answer = get(c.path);
        EXPECT_EQ(answer.status, c.status);
        // json() yields an empty object when the body is not a JSON object, which is what the 502
        // row checks for.
        c.check(answer.json());
    }
}

TEST_F(ProductBackendServiceTest, ScenarioSwitchChangesTheValidator) {
    const BackendAnswer before = get("/api/app/feature-flags");
    // "no-cache" allows a client to keep a copy but makes it ask again before each use, so the
    // ETag decides what the client sees.
    EXPECT_EQ(before.headers.value("cache-control"), "no-cache");
    backend().setScenario("flags_off");
    // A client revalidating its copy must get the new list, not a 304.
    const BackendAnswer after =
        fetch(backend(), backend().baseUrl("product") + "/api/app/feature-flags",
              {{"If-None-Match", before.headers.value("etag")}});
    // The ETag has to depend on the scenario's content. If both scenarios shared one, this request
    // would get a 304 and the client would keep the old flags.
    EXPECT_EQ(after.status, 200);
    EXPECT_NE(after.body, before.body);
}

TEST_F(ProductBackendServiceTest, AnalyticsAcceptsTheAppsEventsAndRefusesOthers) {
    struct Case {
        const char* name;
        QByteArray body;
        QByteArray type;
        int status;
    };
    // Values must be strings: "550" is accepted as a mediaId in the second row, while the number
    // 550 is refused. A charset after the content type does no harm, but a form body is refused,
    // as are an unknown event, a missing installationId and an array.
    const QList<Case> cases{
        {"app open", R"({"installationId":"tav_1_ab","event":"app_open","appVersion":"1.1.5"})",
         "application/json", 201},
        {"play start",
         R"({"installationId":"tav_1_ab","event":"play_start","mediaId":"550","mediaType":"movie","serverId":"native"})",
         "application/json; charset=utf-8", 201},
        {"no installation", R"({"event":"search","query":"dangal"})", "application/json", 400},
        {"unknown event", R"({"installationId":"tav_1_ab","event":"app_close"})",
         "application/json", 400},
        {"number value", R"({"installationId":"tav_1_ab","event":"media_view","mediaId":550})",
         "application/json", 400},
        {"not an object", R"(["app_open"])", "application/json", 400},
        {"form body", "installationId=tav_1_ab&event=app_open", "application/x-www-form-urlencoded",
         400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BackendAnswer answer = postEvent(c.body, c.type);
        EXPECT_EQ(answer.status, c.status);
        // Refusals are JSON too: "success" is true for 201 and false for each 400.
        EXPECT_EQ(answer.json()["success"], QJsonValue(c.status == 201));
    }
    backend().setScenario("failures");
    // The same well-formed event as above, so the 500 comes from the scenario and not from the
    // body.
    EXPECT_EQ(postEvent(R"({"installationId":"tav_1_ab","event":"app_open"})").status, 500);
}

TEST_F(ProductBackendServiceTest, PagesTheAnswersPointAt) {
    const BackendAnswer movie = get("/embed/nova/movie/550?autoplay=1&lang=hi");
    EXPECT_EQ(movie.status, 200);
    // Compared by prefix because a charset may follow the type.
    EXPECT_TRUE(movie.headers.value("content-type").startsWith("text/html"));
    EXPECT_TRUE(movie.body.contains("Film 550"));
    // The last two path segments are season and episode, so 2/5 appears on the page as "S2 E5".
    EXPECT_TRUE(get("/embed/zephyr/tv/1399/2/5").body.contains("S2 E5"));
    // The id has to be a number; other text gives a 404 instead of a page with a broken title.
    EXPECT_EQ(get("/embed/nova/movie/abc").status, 404);
    EXPECT_EQ(get("/promo/festival").status, 200);

    // "Update Now" and the share texts lead to the product's page, served here.
    const QString web = backend().envValue("PRODUCT_WEB_URL");
    EXPECT_EQ(web, backend().baseUrl("product") + "/");
    EXPECT_EQ(fetch(backend(), web).status, 200);
    EXPECT_EQ(fetch(backend(), backend().envValue("SAMPLE_EMBED_URL")).status, 200);
}

TEST(ProductBackendDataTest, DataDirIsReadOnEveryRequest) {
    // A copy of the fixture data, edited while the backend runs.
    QTemporaryDir data;
    // Works on a copy because the test deletes and rewrites files, which must not touch the
    // fixtures the other tests read.
    ASSERT_TRUE(copyTree(QStringLiteral(TAVELO_DEMO_DATA_DIR), data.path()));
    // Removed before the backend starts, so the scenario does not exist for it; the last check of
    // this test relies on that.
    QDir(data.filePath("product/newer_version")).removeRecursively();
    DemoBackend backend({.scenario = "forced_update", .dataDir = data.path()});
    const QString versions = backend.baseUrl("product") + "/api/app/versions";
    // Read before the edit, so the change to 2.0.0 below is known to come from the rewritten file
    // and not from the original data.
    EXPECT_EQ(latest(fetch(backend, versions).json()["versions"].toArray())["version"], "1.3.0");

    QFile file(data.filePath("product/forced_update/versions.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(R"({"success":true,"versions":[{"version":"2.0.0","latest":true}]})");
    // Closing flushes the buffered text to disk; until then the backend could read an empty or
    // partial file.
    file.close();
    EXPECT_EQ(latest(fetch(backend, versions).json()["versions"].toArray())["version"], "2.0.0");
    // Only the scenarios of this data dir exist.
    EXPECT_THROW(backend.setScenario("newer_version"), std::runtime_error);
}

} // namespace
