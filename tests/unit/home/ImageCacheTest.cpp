// Network images against the demo catalogue: its CA and pin are honoured, a wrong pin gets no
// image, and a stored image comes back from the disk cache.
#include "DemoBackendSuite.h"
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "foundation/AppDirectory.h"
#include "network/ApiConstants.h"
#include "network/ImageCacheFactory.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace tavelo;
using tavelo::test::DemoBackend;

namespace {
// Holds copies of what a reply gave, so that a result can be compared after the reply itself is
// deleted.
struct Fetched {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    bool fromCache = false;
};

// Runs one GET to its end and waits up to 20 seconds for it. A timeout is recorded as a failure
// without stopping the test, and the fields are then read from the unfinished reply. The reply
// belongs to the unique_ptr, so the body has to be read before this returns.
Fetched fetch(QNetworkAccessManager& manager, const QUrl& url) {
    std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
    EXPECT_TRUE(test::waitFor([&] { return reply->isFinished(); }, std::chrono::seconds(20)));
    Fetched out;
    out.error = reply->error();
    out.body = reply->readAll();
    out.fromCache = reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();
    return out;
}
} // namespace

class ImageCacheTest : public test::DemoBackendSuite {
protected:
    // The home comes first, so that AppDirectory::init() works out its folders with the test's own
    // home in place.
    void SetUp() override {
        home_ = std::make_unique<test::IsolatedHome>();
        AppDirectory::init();
    }
    // The configuration is shared by the whole process. Resetting it keeps the wrong pin loaded by
    // one test from reaching the next.
    void TearDown() override {
        AppConfig::reset();
        home_.reset();
    }
    // A poster address of the demo catalogue, as the rows give it.
    static QUrl posterUrl() {
        // If no poster is found, the address ends in "w500/", which the disk cache test checks for
        // before it fetches.
        return QUrl(ApiConstants::imageBaseUrl() + QStringLiteral("w500/") + posterFile());
    }
    static QString posterFile();

    std::unique_ptr<test::IsolatedHome> home_;
};

// Asks the catalogue itself, so the configuration has to be loaded before the call. The request
// goes through a cache in a temporary folder of its own and leaves nothing in the folder the tests
// look at.
QString ImageCacheTest::posterFile() {
    // Any poster of the day's trending list.
    const QTemporaryDir cache;
    ImageCacheFactory factory(cache.path());
    std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
    const Fetched list =
        fetch(*manager, QUrl(ApiConstants::baseUrl() + QStringLiteral("/trending/movie/day")));
    // A failed request or a body that is not JSON ends here as an empty array, since each step of
    // the chain gives an empty value instead of throwing.
    const QJsonArray results =
        QJsonDocument::fromJson(list.body).object().value(QStringLiteral("results")).toArray();
    // mid(1) drops the leading slash, as the address before it already ends in one: "/abc.jpg"
    // becomes "abc.jpg".
    return results.isEmpty()
               ? QString()
               : results.first().toObject().value(QStringLiteral("poster_path")).toString().mid(1);
}

TEST_F(ImageCacheTest, PinnedImagesLoadAndComeBackFromTheDiskCache) {
    backend().loadConfig();
    const QUrl url = posterUrl();
    ASSERT_FALSE(url.path().endsWith(QStringLiteral("w500/")));
    ImageCacheFactory factory;
    std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
    const Fetched first = fetch(*manager, url);
    ASSERT_EQ(first.error, QNetworkReply::NoError);
    // JPEG data starts with the bytes FF D8, so an error page sent with a success status would not
    // pass.
    EXPECT_TRUE(first.body.startsWith("\xFF\xD8")) << "a JPEG";
    EXPECT_FALSE(first.fromCache);
    EXPECT_TRUE(factory.cacheDirectory().startsWith(AppDirectory::cachePath()));

    // Another engine thread's manager over the same folder finds it stored.
    backend().clearLog();
    // With the log cleared after the first download, a catalogue line found at the end could come
    // just from this second fetch.
    std::unique_ptr<QNetworkAccessManager> other(factory.create(nullptr));
    const Fetched second = fetch(*other, url);
    EXPECT_EQ(second.error, QNetworkReply::NoError);
    EXPECT_TRUE(second.fromCache);
    EXPECT_EQ(second.body, first.body);
    EXPECT_TRUE(backend().logLines(QStringLiteral("catalogue")).isEmpty());
}

TEST_F(ImageCacheTest, AnImageHostFailingItsPinGivesNoImage) {
    backend().loadConfig();
    // The address is taken while the right pin is still loaded, because finding a poster needs a
    // working request to the same catalogue.
    const QUrl url = posterUrl();
    // The same settings are loaded again with one line added. The newline in front keeps that line
    // apart from the last one if the file does not end in a newline.
    QFile env(backend().envPath());
    ASSERT_TRUE(env.open(QIODevice::ReadOnly));
    // The catalogue held to the product backend's certificate.
    AppConfig::loadFromText(QString::fromUtf8(env.readAll()) +
                            QStringLiteral("\nTMDB_FINGERPRINT=") +
                            backend().envValue(QStringLiteral("SERVER_FINGERPRINT")));
    // The factory and its manager are made after the configuration changes, so they start out with
    // the wrong pin.
    ImageCacheFactory factory;
    std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
    const Fetched fetched = fetch(*manager, url);
    // Any error will do here; the test does not depend on which code a refused certificate gives.
    EXPECT_NE(fetched.error, QNetworkReply::NoError);
    EXPECT_TRUE(fetched.body.isEmpty());
}
