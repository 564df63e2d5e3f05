// The demo backend's catalogue through a plain HTTPS request: pages, records and images that the
// app's own readers accept.
#include "DemoBackend.h"
#include "TestSupport.h"
#include "models/MediaListResponse.h"
#include "models/MovieDetailsModel.h"
#include "network/ApiConstants.h"
#include "json/JsonReader.h"

#include <QEventLoop>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace tavelo;

namespace {

// What the tests need from an answer, copied out because get() destroys the network reply when it
// returns. A status of 0 means that no HTTP status arrived.
struct Reply {
    int status = 0;
    QByteArray body;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QHash<QByteArray, QByteArray> headers;
};

// Runs against one backend shared by the suite, while the network manager is new for each test
// because GoogleTest builds a fresh fixture every time.
class DemoCatalogueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The configuration must be loaded before a test asks ApiConstants for an address, since
        // the catalogue base is read from it.
        backend_ = std::make_unique<test::DemoBackend>();
        backend_->loadConfig();
    }
    // Ends the backend while the test program is still running, rather than leaving it to the
    // destruction of static objects after main().
    static void TearDownTestSuite() { backend_.reset(); }

    // A GET trusting the backend's own CA, as the app does through EXTRA_CA_CERTS.
    Reply get(const QString& url, const QByteArray& ifNoneMatch = {}) {
        QNetworkRequest request{QUrl(url)};
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // The CA is added to the default ones and for this request only; the certificate is still
        // verified.
        tls.addCaCertificates(QSslCertificate::fromPath(backend_->caPath()));
        request.setSslConfiguration(tls);
        // With a validator the request becomes conditional, and the server may answer 304 without
        // a body.
        if (!ifNoneMatch.isEmpty())
            request.setRawHeader("If-None-Match", ifNoneMatch);
        std::unique_ptr<QNetworkReply> reply(network_.get(request));
        // The reply only makes progress while events are processed, so a local loop runs until the
        // reply finishes or 20 seconds pass, whichever comes first.
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        Reply out;
        // Tells a finished reply from a timeout. ASSERT_TRUE cannot be used here, because it
        // returns without a value and this method returns a Reply.
        EXPECT_TRUE(reply->isFinished()) << url.toStdString();
        out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        out.body = reply->readAll();
        out.error = reply->error();
        // Header names are case-insensitive in HTTP. Storing them in lower case lets the tests
        // look up "etag" or "content-type" however the server spells them.
        for (const auto& [name, value] : reply->rawHeaderPairs())
            out.headers.insert(name.toLower(), value);
        return out;
    }

    static std::unique_ptr<test::DemoBackend> backend_;
    QNetworkAccessManager network_;
};

std::unique_ptr<test::DemoBackend> DemoCatalogueTest::backend_;

} // namespace

TEST_F(DemoCatalogueTest, DiscoverPagesFollowTheirFiltersAndPostersAnswer) {
    const Reply first = get(ApiConstants::discoverByNetwork(QStringLiteral("8"), 1, "movie"));
    ASSERT_EQ(first.status, 200) << first.body.toStdString();
    EXPECT_TRUE(first.headers.value("cache-control").startsWith("public, max-age="));
    ASSERT_FALSE(first.headers.value("etag").isEmpty());
    const QList<MediaListModel> page1 =
        MediaListResponse::fromJson(JsonReader::parse(first.body)).results();
    ASSERT_EQ(page1.size(), 20) << "the provider holds more than one page";
    // total_pages is read from the raw object; a value above 1 is what makes the request for page
    // 2 below meaningful.
    const QJsonObject raw = JsonReader::parse(first.body).object();
    EXPECT_GT(raw.value("total_pages").toInt(), 1);
    // Compares each entry with the one before it, so equal popularity is allowed.
    for (qsizetype i = 1; i < page1.size(); ++i)
        EXPECT_GE(page1[i - 1].popularity(), page1[i].popularity()) << "sorted by popularity";
    // Year-month-day text sorts in date order, so comparing strings is enough. An entry without a
    // date counts as an empty string, which sorts before any date and passes.
    for (const MediaListModel& m : page1)
        EXPECT_LE(m.releaseDate().value_or(QString()), ApiConstants::dateText(QDate::currentDate()))
            << "no unreleased";

    const Reply second = get(ApiConstants::discoverByNetwork(QStringLiteral("8"), 2, "movie"));
    const QList<MediaListModel> page2 =
        MediaListResponse::fromJson(JsonReader::parse(second.body)).results();
    ASSERT_FALSE(page2.isEmpty());
    // A different first entry shows that the page number is honoured and page 1 is not simply
    // repeated.
    EXPECT_NE(page2.first().id(), page1.first().id());

    // Revalidation: the same page with its validator is not sent again.
    EXPECT_EQ(get(ApiConstants::discoverByNetwork(QStringLiteral("8"), 1, "movie"),
                  first.headers.value("etag"))
                  .status,
              304);

    // The poster of the first entry is a real image at the w500 size.
    const MediaListModel& withPoster =
        *std::find_if(page1.begin(), page1.end(), [](const auto& m) { return m.posterUrl(); });
    const Reply poster = get(*withPoster.posterUrl());
    ASSERT_EQ(poster.status, 200);
    EXPECT_EQ(poster.headers.value("content-type"), "image/jpeg");
    const QImage image = QImage::fromData(poster.body);
    // The size w500 fixes the width, and the 2:3 shape of a poster gives the height: 500 × 3 / 2 =
    // 750.
    EXPECT_EQ(image.width(), 500);
    EXPECT_EQ(image.height(), 750);
}

TEST_F(DemoCatalogueTest, RecordsReadAndUnknownIdsAnswerTheServiceError) {
    const Reply list = get(ApiConstants::popularMovies());
    const auto movies = MediaListResponse::fromJson(JsonReader::parse(list.body)).results();
    ASSERT_FALSE(movies.isEmpty());
    // The id comes from the list just read, so this also checks that list and details describe the
    // same film.
    const Reply details = get(ApiConstants::movieDetails(movies.first().id()));
    ASSERT_EQ(details.status, 200);
    const MovieDetailsModel movie = MovieDetailsModel::fromJson(JsonReader::parse(details.body));
    EXPECT_EQ(movie.title(), movies.first().title());
    EXPECT_FALSE(movie.cast().isEmpty());
    // An upper limit rather than an exact count, because a film may have fewer cast members than
    // the 15 the model keeps.
    EXPECT_LE(movie.cast().size(), 15);

    // The failure has two parts: the HTTP status 404 and a JSON body with the service's own code,
    // 34. The body of a failed reply therefore has to stay readable.
    const Reply missing = get(ApiConstants::movieDetails(1));
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(JsonReader::parse(missing.body).integer("status_code"), 34);
    EXPECT_EQ(get(backend_->baseUrl("catalogue") + "/t/p/w500/unknown.jpg").status, 404);
}
