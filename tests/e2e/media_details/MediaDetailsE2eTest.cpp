// A series' title page end to end, in the television form with the remote: from the home page's
// "Top TV Series" row to the series' page, "Start Watching" opens the episodes panel at the
// starting season, an episode is chosen, the source selector's native player card plays it, and
// the native player asks the media backend for that season and episode.
#include "DemoBackend.h"
#include "RemoteDrivenApp.h"
#include "TestSupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tavelo::test;

namespace {

using Key = FakeRemote::Key;

constexpr int kLong = kRemoteStepTimeoutMs;

int seriesOf(const QJsonObject& line) {
    return detailsIdOf(line, QLatin1String("tv"));
}

// The season of a season request of `series` ("/3/tv/<series>/season/<n>"), or -1.
int seasonOf(const QJsonObject& line, int series) {
    static const QRegularExpression season(QStringLiteral("^/3/tv/(\\d+)/season/(\\d+)$"));
    const QRegularExpressionMatch match = season.match(pathOf(line));
    return match.hasMatch() && match.captured(1).toInt() == series ? match.captured(2).toInt() : -1;
}

bool isFilmPage(const QJsonObject& line) {
    return pathOf(line).startsWith(QLatin1String("/3/movie/"));
}

} // namespace

TEST(MediaDetailsE2e, AnEpisodeChosenFromTheHomeRowsSeriesPlaysInTheNativePlayer) {
    DemoBackend backend;
    RemoteDrivenApp tv(backend);
    ASSERT_TRUE(tv.startAtHome()) << tv.problem().toStdString();

    // Down from the hero's "Watch Now": the genre chips, then the rows "Trending Movies",
    // "India's Top Movies", "Popular Movies" and "Top TV Series" (a fresh home has no
    // continue-watching row). Each step waits for the page to scroll into place.
    for (int step = 0; step < 5; ++step) {
        ASSERT_TRUE(tv.press(Key::Down)) << tv.problem().toStdString();
        tv.settle(800);
    }
    tv.shot(QStringLiteral("series_1_home_row"));
    qsizetype mark = tv.logMark();
    ASSERT_TRUE(tv.press(Key::Select)) << tv.problem().toStdString();
    const QJsonObject opened = tv.waitForRequest(
        mark, [](const QJsonObject& l) { return seriesOf(l) != 0 || isFilmPage(l); }, kLong);
    const int seriesId = seriesOf(opened);
    ASSERT_NE(seriesId, 0) << "the tile opened " << pathOf(opened).toStdString()
                           << ", not a series\n"
                           << tv.output().toStdString();

    // The page loads its starting season; once drawn, "Start Watching" has the focus.
    const int startingSeason = seasonOf(
        tv.waitForRequest(
            mark, [seriesId](const QJsonObject& l) { return seasonOf(l, seriesId) >= 0; }, kLong),
        seriesId);
    ASSERT_GE(startingSeason, 0) << "no season loaded\n" << tv.output().toStdString();
    tv.settle();
    const QImage page = tv.shot(QStringLiteral("series_2_page"));

    // "Start Watching" opens the episodes panel over the dimmed page at the starting season (the
    // season is not asked for again when the app's response cache has it).
    ASSERT_TRUE(tv.press(Key::Select)) << tv.problem().toStdString();
    tv.settle();
    const QImage panel = tv.shot(QStringLiteral("series_3_episodes_panel"));
    ASSERT_GT(changedShare(page, panel), 0.4) << "the episodes panel did not open";

    // Down leaves the season chips for the first episode, Down again is the second; Select
    // chooses it and the source selector opens over the page, its native player card focused.
    for (int step = 0; step < 2; ++step) {
        ASSERT_TRUE(tv.press(Key::Down)) << tv.problem().toStdString();
        tv.settle(800);
    }
    const QImage episode = tv.shot(QStringLiteral("series_4_second_episode"));
    ASSERT_TRUE(tv.press(Key::Select)) << tv.problem().toStdString();
    tv.settle();
    const QImage selector = tv.shot(QStringLiteral("series_5_selector"));
    EXPECT_GT(changedShare(episode, selector), 0.4) << "no source selector after the episode";

    mark = tv.logMark();
    ASSERT_TRUE(tv.press(Key::Select)) << tv.problem().toStdString();
    const QJsonObject streams = tv.waitForStreamsRequest(mark, kLong);
    ASSERT_FALSE(streams.isEmpty()) << "the native player asked for no streams\n"
                                    << tv.output().toStdString();
    const QString query = streams.value("query").toString();
    for (const QString& part :
         {QStringLiteral("tmdbId=%1").arg(seriesId), QStringLiteral("type=tv"),
          QStringLiteral("season=%1").arg(startingSeason), QStringLiteral("episode=2")})
        EXPECT_TRUE(query.split('&').contains(part))
            << part.toStdString() << " not in " << query.toStdString();

    // The player shows the episode's clip.
    const QImage player = tv.waitForVideo(QStringLiteral("series_6_player"), kLong);
    EXPECT_GT(busyShare(player), 0.5) << "no video picture\n" << tv.output().toStdString();
    EXPECT_TRUE(tv.quit(kLong)) << tv.output().toStdString();
}
