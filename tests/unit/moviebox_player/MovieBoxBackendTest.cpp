// The MovieBox repository against the demo backend's media and subtitle services over HTTPS with
// the pinned certificates, and the media service's clips with HTTP ranges.
#include "DemoBackendSuite.h"
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "foundation/AppDirectory.h"
#include "moviebox_player/data/MovieBoxStreamingRepository.h"
#include "moviebox_player/presentation/MovieBoxPlayerBloc.h"
#include "network/ApiClient.h"
#include "network/ApiConstants.h"
#include "registry/Dependencies.h"
#include "registry/ServiceLocator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace tavelo;
using test::DemoBackend;

namespace {

// Calls the repository's coroutines to their end with runTask, then checks two sides: the values
// they return and the requests the demo backend logged. Faults and scenarios set on the backend
// make a service fail or answer badly, and the repository is expected to turn that into an empty
// result instead of an exception. The clip test goes past the repository and fetches stream
// addresses directly, and the last one runs the player's bloc as the registry builds it. Setup
// order matters: home, backend state, then repository, taken down with the repository first.
class MovieBoxBackend : public test::DemoBackendSuite {
protected:
    void SetUp() override {
        home = std::make_unique<test::IsolatedHome>();
        startFresh();
        repository = std::make_unique<MovieBoxStreamingRepository>(std::make_unique<ApiClient>());
    }
    void TearDown() override {
        repository.reset();
        // A fault stays set until it is cleared, so a test that stops halfway must not leave one
        // behind for the next.
        backend().clearFaults();
        AppConfig::reset();
        home.reset();
    }

    // The catalogue's own series record, to compare season counts with.
    static QJsonObject seriesRecord(int id) {
        // Uses a client of its own without the cache, so the expected counts do not come from the
        // repository under test.
        ApiClient client;
        return test::runTask(client.get(ApiConstants::seriesSeasons(id), CacheOptions::noCache()))
            .json()
            .toObject();
    }
    // Keeps the keys in the order they were sent, so the comparisons below also fix the order of
    // the parameters.
    static QStringList queryKeys(const QJsonObject& line) {
        QStringList keys;
        for (const auto& [key, value] : QUrlQuery(line.value("query").toString()).queryItems())
            keys << key;
        return keys;
    }
    // Limited to the stream list's path, so clip downloads from the same service are not counted.
    QList<QJsonObject> streamRequests() const {
        return backend().logLines(QStringLiteral("media"),
                                  MovieBoxStreamingRepository::kStreamsPath);
    }

    std::unique_ptr<test::IsolatedHome> home;
    std::unique_ptr<MovieBoxStreamingRepository> repository;
};

QStringList labels(const QList<MovieBoxSource>& sources) {
    QStringList out;
    for (const MovieBoxSource& s : sources)
        out << s.label();
    return out;
}

} // namespace

TEST_F(MovieBoxBackend, FilmStreamsArriveInPlayOrderWithTheirHeaders) {
    const int film = firstTitle("movie");
    // Season 1 and episode 2 are passed for a film on purpose: the logged query below must not
    // contain them.
    const QList<MovieBoxSource> streams =
        test::runTask(repository->getStreams(film, QStringLiteral("movie"), 1, 2));
    // Language comes before quality: Hindi 480P is tried before English 1080P, and within a
    // language the quality goes down.
    EXPECT_EQ(labels(streams), (QStringList{"MovieBox Hindi • 720P", "MovieBox Hindi • 480P",
                                            "MovieBox English • 1080P", "MovieBox English • 720P",
                                            "MovieBox English • 480P"}));
    for (const MovieBoxSource& s : streams) {
        EXPECT_TRUE(s.url.startsWith(backend().baseUrl(QStringLiteral("media"))))
            << s.url.toStdString();
        EXPECT_EQ(s.headers.value(QStringLiteral("Referer")),
                  QStringLiteral("https://moviebox.demo/"));
        EXPECT_FALSE(s.headers.value(QStringLiteral("X-Media-Token")).isEmpty());
    }
    // Read before the next call, which asks for an unknown title and would add a second request to
    // the log.
    const QList<QJsonObject> sent = streamRequests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value("scheme").toString(), QStringLiteral("https"));
    EXPECT_EQ(queryKeys(sent[0]), (QStringList{"tmdbId", "type"}))
        << "a film sends no season or episode";

    // An id the backend does not know gives an empty list, the same result as a failed request.
    EXPECT_TRUE(test::runTask(repository->getStreams(999999999, QStringLiteral("movie"),
                                                     std::nullopt, std::nullopt))
                    .isEmpty());
}

TEST_F(MovieBoxBackend, SeriesRequestsSendOnlyTheNumbersTheyHave) {
    const int series = firstTitle("tv");
    const auto request = [&](std::optional<int> season, std::optional<int> episode) {
        // Clears the log for each call, so the single entry expected below belongs to this request
        // alone.
        backend().clearLog();
        const auto streams =
            test::runTask(repository->getStreams(series, QStringLiteral("tv"), season, episode));
        const QList<QJsonObject> sent = streamRequests();
        EXPECT_EQ(sent.size(), 1);
        // A failed EXPECT does not stop the test, so an empty log has to be handled here before
        // the first entry is read.
        return std::make_pair(streams.size(), sent.isEmpty() ? QStringList() : queryKeys(sent[0]));
    };
    const auto episode = request(1, 1);
    EXPECT_EQ(episode.second, (QStringList{"tmdbId", "type", "season", "episode"}));
    EXPECT_EQ(episode.first, 5);
    // A season without an episode is still sent as it is; only the number that is not there is
    // left out.
    const auto noEpisode = request(1, std::nullopt);
    EXPECT_EQ(noEpisode.second, (QStringList{"tmdbId", "type", "season"}));
    const auto nothing = request(std::nullopt, std::nullopt);
    EXPECT_EQ(nothing.second, (QStringList{"tmdbId", "type"}));
    EXPECT_EQ(nothing.first, 0) << "the backend needs a season";
}

TEST_F(MovieBoxBackend, BrokenAnswersGiveNoStreams) {
    const int film = firstTitle("movie");
    // Each call asks for the same film with the same arguments, so a failure kept in a cache would
    // show up in the last fetch.
    const auto fetch = [&] {
        return test::runTask(
            repository->getStreams(film, QStringLiteral("movie"), std::nullopt, std::nullopt));
    };
    const QString path = MovieBoxStreamingRepository::kStreamsPath;
    backend().setFault({.service = "media", .path = path, .status = 503});
    EXPECT_TRUE(fetch().isEmpty()) << "503";
    // The status is a success here, so only reading the body can reveal the failure.
    backend().setFault({.service = "media", .path = path, .status = 200, .malformed = true});
    EXPECT_TRUE(fetch().isEmpty()) << "a body that is not JSON";
    backend().setFault({.service = "media", .path = path, .drop = true});
    EXPECT_TRUE(fetch().isEmpty()) << "dropped connection";
    backend().clearFaults();
    EXPECT_EQ(fetch().size(), 5) << "nothing of the failures was cached";
}

TEST_F(MovieBoxBackend, SubtitlesInServiceOrderAndABadScoreDropsThemAll) {
    const int film = firstTitle("movie");
    const int series = firstTitle("tv");
    const QList<SubtitleSource> filmSubtitles = test::runTask(
        repository->getSubtitles(film, QStringLiteral("movie"), std::nullopt, std::nullopt));
    QStringList languages;
    for (const SubtitleSource& s : filmSubtitles)
        languages << s.language + QLatin1Char(':') + s.languageName;
    EXPECT_EQ(languages, (QStringList{"en:English", "hi:Hindi", "ta:Tamil"}));
    // value(1) gives an empty entry on a short list, so this check fails without ending the run.
    // The Hindi file is SRT, while the first one is read as WebVTT below.
    EXPECT_TRUE(filmSubtitles.value(1).url.endsWith(QStringLiteral(".srt")));

    const auto episodeSubtitles =
        test::runTask(repository->getSubtitles(series, QStringLiteral("tv"), 1, 1));
    EXPECT_EQ(episodeSubtitles.size(), 3);
    // Both calls are in the log in the order they were made. A film's path ends with its id, an
    // episode's goes on with season and episode, as in /tv/<id>/1/1.
    const QList<QJsonObject> sent = backend().logLines(QStringLiteral("subtitles"));
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].value("path").toString(), QStringLiteral("/movie/%1").arg(film));
    EXPECT_EQ(sent[1].value("path").toString(), QStringLiteral("/tv/%1/1/1").arg(series));

    // The subtitle file itself: WebVTT cues within the clip.
    ApiClient client;
    const ApiResponse vtt =
        test::runTask(client.get(filmSubtitles[0].url, CacheOptions::noCache()));
    EXPECT_TRUE(vtt.body().startsWith("WEBVTT\n\n00:00:00.500 --> 00:00:02.000\n"));

    // Asks for episode 2, which was not requested above, so an earlier answer cannot stand in for
    // it. One unreadable score empties the whole list instead of dropping a single subtitle.
    backend().setScenario(QStringLiteral("subtitle_bad_score"));
    EXPECT_TRUE(
        test::runTask(repository->getSubtitles(series, QStringLiteral("tv"), 1, 2)).isEmpty());
}

TEST_F(MovieBoxBackend, SeasonCountsFollowTheCatalogueRecord) {
    const int series = firstTitle("tv");
    QMap<int, int> expected;
    // Mirrors the rule for the result: a season counts only with a number above 0 and at least one
    // episode. Season 0 with 4 episodes and season 3 with 0 would both be left out.
    for (const QJsonValue& season : seriesRecord(series).value("seasons").toArray())
        if (season["season_number"].toInt() > 0 && season["episode_count"].toInt() > 0)
            expected.insert(season["season_number"].toInt(), season["episode_count"].toInt());
    // A failed request also gives an empty map, so without this check two empty maps would compare
    // as equal.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(test::runTask(repository->getSeasonEpisodeCounts(series)), expected);

    backend().setFault({.service = "catalogue", .path = "/3/tv/*", .status = 500});
    // Uses the next id because the record of this series has been fetched already and might be
    // answered without a new request. The path pattern covers every series.
    EXPECT_TRUE(test::runTask(repository->getSeasonEpisodeCounts(series + 1)).isEmpty());
    backend().clearFaults();
    EXPECT_TRUE(test::runTask(repository->getSeasonEpisodeCounts(999999999)).isEmpty());
}

TEST_F(MovieBoxBackend, ClipsNeedTheirHeadersAndServeRanges) {
    const int film = firstTitle("movie");
    const QList<MovieBoxSource> streams = test::runTask(
        repository->getStreams(film, QStringLiteral("movie"), std::nullopt, std::nullopt));
    ASSERT_EQ(streams.size(), 5);
    const MovieBoxSource& first = streams[0];
    ApiClient client;
    // The client throws on an error status, but 403, 404 and 416 are expected results here. The
    // error is returned as a value, so status() can read the code from either kind.
    const auto fetch = [&](const MovieBoxSource& s, const QByteArray& range,
                           bool withHeaders) -> std::variant<ApiResponse, ApiError> {
        // Without the cache each range reaches the service and is not answered from an earlier
        // download.
        ApiRequestOptions options(CacheOptions::noCache());
        if (withHeaders)
            for (auto it = s.headers.cbegin(); it != s.headers.cend(); ++it)
                options.withHeader(it.key().toUtf8(), it.value().toUtf8());
        if (!range.isEmpty())
            options.withHeader("Range", range);
        try {
            return test::runTask(client.get(s.url, std::move(options)), std::chrono::seconds(30));
        } catch (const ApiError& e) {
            return e;
        }
    };
    const auto status = [](const std::variant<ApiResponse, ApiError>& r) {
        return std::holds_alternative<ApiResponse>(r) ? std::get<ApiResponse>(r).statusCode()
                                                      : std::get<ApiError>(r).statusCode();
    };

    const auto whole = fetch(first, {}, true);
    ASSERT_EQ(status(whole), 200);
    const ApiResponse& full = std::get<ApiResponse>(whole);
    EXPECT_EQ(full.headers().value("Accept-Ranges"), QByteArray("bytes"));
    EXPECT_EQ(full.headers().value("Content-Type"), QByteArray("video/mp4"));
    const QByteArray bytes = full.body();
    // Makes sure that the ranges below lie inside the clip; a short error page would fail here
    // already.
    ASSERT_GT(bytes.size(), 100000);
    // An MP4 file starts with a four-byte box size followed by the box type, so "ftyp" stands at
    // offset 4.
    EXPECT_EQ(bytes.mid(4, 4), QByteArray("ftyp")) << "an MP4 file";

    const QByteArray total = QByteArray::number(bytes.size());
    // Both ends of a range are included: 1000-1999 is 1000 bytes, the same as mid(1000, 1000).
    const auto part = fetch(first, "bytes=1000-1999", true);
    ASSERT_EQ(status(part), 206);
    EXPECT_EQ(std::get<ApiResponse>(part).headers().value("Content-Range"),
              "bytes 1000-1999/" + total);
    EXPECT_EQ(std::get<ApiResponse>(part).body(), bytes.mid(1000, 1000));
    // Without a start, the number counts from the end, so this asks for the last 500 bytes.
    const auto tail = fetch(first, "bytes=-500", true);
    ASSERT_EQ(status(tail), 206);
    EXPECT_EQ(std::get<ApiResponse>(tail).body(), bytes.right(500));
    // Offsets start at 0, so a clip of N bytes ends at N-1 and a range starting at N has nothing
    // to give: 416.
    EXPECT_EQ(status(fetch(first, "bytes=" + total + "-", true)), 416);

    EXPECT_EQ(status(fetch(first, "bytes=0-99", false)), 403) << "no headers, no clip";
    // A copy, so the entry in the list keeps its real token. The Referer stays correct, which
    // shows that a wrong token alone is refused.
    MovieBoxSource forged = first;
    forged.headers[QStringLiteral("X-Media-Token")] = QStringLiteral("0123");
    EXPECT_EQ(status(fetch(forged, {}, true)), 403);
    // The third in play order, English 1080P. It is sent with its own headers, so the 404 is about
    // the clip and not a refusal like the 403 above.
    const MovieBoxSource& broken = streams[2];
    ASSERT_EQ(broken.quality, QStringLiteral("1080P"));
    EXPECT_EQ(status(fetch(broken, "bytes=0-99", true)), 404) << "the broken stream";

    const QList<QJsonObject> clipRequests =
        backend().logLines(QStringLiteral("media"), QUrl(first.url).path());
    ASSERT_FALSE(clipRequests.isEmpty());
    // Entry 0 is the whole download, which had no range; entry 1 is the first partial one.
    EXPECT_EQ(clipRequests[1].value("headers")["range"].toString(),
              QStringLiteral("bytes=1000-1999"));
}

TEST_F(MovieBoxBackend, TheRegistryControllerResolvesAnEpisodeFromAllThreeServices) {
    const int series = firstTitle("tv");
    // Fetched before the log is cleared, as the reference for what the bloc should find by itself.
    const QMap<int, int> counts = test::runTask(repository->getSeasonEpisodeCounts(series));
    backend().clearLog();
    // Empties the locator first, so the bloc is built only from what initDependencies() registers
    // now.
    sl().reset();
    initDependencies();
    std::unique_ptr<MovieBoxPlayerBloc> bloc = sl().create<MovieBoxPlayerBloc>();
    MovieBoxPlayerInitializeRequested request;
    request.mediaId = series;
    request.mediaType = QStringLiteral("tv");
    request.title = QStringLiteral("Series");
    request.seasonNumber = 1;
    request.episodeNumber = 1;
    request.startPositionMs = 3000;
    bloc->add(request);
    // Waits for either outcome, so a failure ends the wait at once and is reported by the check
    // below instead of running into the 30 seconds.
    ASSERT_TRUE(test::waitFor([&] { return bloc->isReady() || bloc->isFailed(); },
                              std::chrono::seconds(30)));
    ASSERT_TRUE(bloc->isReady());
    // Refers to the state inside the bloc, so it may only be used until the bloc is closed.
    const auto& ready = std::get<MovieBoxPlayerReady>(bloc->state());
    // The first stream in play order is the one chosen, although English has a higher quality.
    EXPECT_EQ(ready.currentSource->label(), QStringLiteral("MovieBox Hindi • 720P"));
    EXPECT_EQ(ready.sources.size(), 5);
    EXPECT_EQ(ready.subtitles.size(), 3);
    EXPECT_EQ(ready.seasonEpisodeCounts, counts);
    EXPECT_EQ(ready.startPositionMs, 3000);
    // One request to each service: resolving the episode must not ask for the streams or subtitles
    // twice.
    EXPECT_EQ(streamRequests().size(), 1);
    EXPECT_EQ(backend().logLines(QStringLiteral("subtitles")).size(), 1);
    // The bloc is closed and destroyed before the locator is reset, since it was built from what
    // is registered there.
    bloc->close();
    bloc.reset();
    sl().reset();
}
