// The MovieBox records and the stream order, without a server.
#include "moviebox_player/data/MovieBoxSource.h"
#include "moviebox_player/data/MovieBoxStreamingRepository.h"
#include "moviebox_player/data/SubtitleSource.h"
#include "json/JsonReadError.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace tavelo;

namespace {

// Text that does not parse gives an empty object and no error, so a slip in a test's JSON shows up
// as missing values.
QJsonObject object(const char* json) {
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Without a URL one is made from the other two values, such as "Hindi/720P", so different streams
// stay different.
MovieBoxSource stream(const QString& provider, const QString& quality, const QString& url = {}) {
    MovieBoxSource s;
    s.provider = provider;
    s.quality = quality;
    s.url = url.isEmpty() ? provider + QLatin1Char('/') + quality : url;
    return s;
}

QStringList labels(const QList<MovieBoxSource>& sources) {
    QStringList out;
    for (const MovieBoxSource& s : sources)
        out << s.label();
    return out;
}

} // namespace

// The provider weighs more than the quality: Hindi at 480P comes before English at 1080P.
TEST(MovieBoxRules, StreamOrderHindiFirstThenQualityStable) {
    const auto sorted = MovieBoxStreamingRepository::sortSources(
        {stream("English", "480P"), stream("Hindi", "480P"), stream("English", "1080P"),
         stream("Hindi", "1080P"), stream("English", "720P"), stream("Hindi", "720P")});
    EXPECT_EQ(labels(sorted), (QStringList{"Hindi • 1080P", "Hindi • 720P", "Hindi • 480P",
                                           "English • 1080P", "English • 720P", "English • 480P"}));

    // Any case of "hindi" anywhere in the provider; qualities without digits count 0 and go
    // last; equal values keep the backend's order.
    const auto mixed = MovieBoxStreamingRepository::sortSources(
        {stream("Tamil", "Auto", "u1"), stream("Tamil", "360p", "u2"),
         stream("MovieBox HINDI dub", "Auto", "u3"), stream("Tamil", "HD", "u4"),
         stream("Tamil", "360", "u5"), stream("Tamil", "4K", "u6")});
    // u3 leads with quality 0 because its provider contains HINDI. The rest go by value: u2 and u5
    // at 360 in their given order, u6 at 4 from "4K", then u1 and u4 at 0.
    QStringList urls;
    for (const MovieBoxSource& s : mixed)
        urls << s.url;
    EXPECT_EQ(urls, (QStringList{"u3", "u2", "u5", "u6", "u1", "u4"}));
}

TEST(MovieBoxRules, QualityValue) {
    // The first run of digits counts, so "HD 4K 2160" gives 4 and not 2160.
    const std::vector<std::pair<QString, int>> cases{
        {"1080P", 1080}, {"720p", 720},     {"Auto", 0},
        {"", 0},         {"HD 4K 2160", 4}, {"99999999999999", 0}, // overflow counts 0
        {"٣٦٠p", 0},                                               // only ASCII digits count
    };
    for (const auto& [quality, value] : cases)
        EXPECT_EQ(MovieBoxStreamingRepository::qualityValue(quality), value)
            << quality.toStdString();
}

// Numbers and booleans in the JSON become text, 1080 as "1080" and true as "true". The label puts
// its bullet only between two parts that are there, so a record without a quality is just "P".
TEST(MovieBoxRules, SourceReadsEveryValueAsTextAndDerivesItsLabel) {
    const MovieBoxSource full = MovieBoxSource::fromJson(object(
        R"({"url":"https://m/x.mp4","quality":1080,"format":"mp4","provider":"Hindi",
            "headers":{"Referer":"https://r/","X-Id":7,"X-Flag":true}})"));
    EXPECT_EQ(full.quality, QStringLiteral("1080"));
    EXPECT_EQ(full.label(), QStringLiteral("Hindi • 1080"));
    EXPECT_EQ(full.headers, (QMap<QString, QString>{
                                {"Referer", "https://r/"}, {"X-Id", "7"}, {"X-Flag", "true"}}));
    EXPECT_EQ(
        full.toString(),
        QStringLiteral("MovieBoxSource(provider: Hindi, quality: 1080, url: https://m/x.mp4)"));
    EXPECT_EQ(MovieBoxSource::fromJson(full.toJson()), full);

    const MovieBoxSource bare =
        MovieBoxSource::fromJson(object(R"({"url":null,"provider":"P","headers":"x"})"));
    // QString() also equals an empty string that is not null, so this checks that a JSON null
    // gives no text, not which of the two it becomes.
    EXPECT_EQ(bare.url, QString());
    EXPECT_TRUE(bare.headers.isEmpty()) << "headers that are not an object read as none";
    EXPECT_EQ(bare.label(), QStringLiteral("P"));
    EXPECT_EQ(MovieBoxSource::fromJson(object(R"({"quality":"720P"})")).label(),
              QStringLiteral("720P"));
}

// score, fps and framerate take a number, a text that holds one, or null; other text, empty text
// or a boolean is refused with JsonReadError. The last case shows fields whose odd values do not
// cost the whole record.
TEST(MovieBoxRules, SubtitleNumbersMustBeNumbers) {
    struct Case {
        const char* json;
        bool accepted;
    };
    const Case cases[] = {
        {R"({"url":"u","score":4.5,"fps":23.976,"framerate":"25"})", true},
        {R"({"url":"u","score":"4.5"})", true},
        {R"({"url":"u","score":null})", true},
        {R"({"url":"u","score":"high"})", false},
        {R"({"url":"u","fps":"fast"})", false},
        {R"({"url":"u","framerate":true})", false},
        {R"({"url":"u","score":""})", false},
        {R"({"url":"u","hearing_impaired":"yes","download_count":"many","season":"x"})", true},
    };
    for (const Case& c : cases) {
        bool accepted = true;
        try {
            // The result is dropped, as only the throw matters. Another kind of exception is not
            // caught here and fails the test.
            SubtitleSource::fromJson(object(c.json));
        } catch (const JsonReadError&) {
            accepted = false;
        }
        EXPECT_EQ(accepted, c.accepted) << c.json;
    }
    // The id arrives as a number and is kept as text.
    const SubtitleSource read = SubtitleSource::fromJson(
        object(R"({"id":12345,"language":"hi","language_name":"Hindi","url":"https://s/1.srt"})"));
    EXPECT_EQ(read, (SubtitleSource{"12345", "hi", "Hindi", "https://s/1.srt"}));
}
