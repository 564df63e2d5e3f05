// Live sports end to end, in the television form with the remote: the header's "Live Sports"
// opens the page, which asks the sports service for its events and draws them; the Football chip
// narrows them to one grid; an event's feed plays in the web player (the embed page reports its
// video playing); back returns to the page, and the app still quits by itself afterwards.
#include "DemoBackend.h"
#include "RemoteDrivenApp.h"
#include "TestSupport.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace tavelo::test;

namespace {

using Key = FakeRemote::Key;

constexpr int kLong = kRemoteStepTimeoutMs;

bool isSports(const QJsonObject& line) {
    return line.value("service") == QLatin1String("sports");
}

bool asksForEvents(const QJsonObject& line) {
    return isSports(line) && pathOf(line) == QLatin1String("/api/live/events");
}

bool opensAnEmbedPage(const QJsonObject& line) {
    return isSports(line) && pathOf(line).startsWith(QLatin1String("/embed/"));
}

bool reportsPlaying(const QJsonObject& line) {
    if (!isSports(line) || pathOf(line) != QLatin1String("/report"))
        return false;
    return QUrlQuery(line.value("query").toString()).queryItemValue("playing") == "1";
}

} // namespace

TEST(LiveSportsE2e, HeaderEntryFilterAndAFeedPlayingInTheWebPlayer) {
    DemoBackend backend;
    RemoteDrivenApp tv(backend);
    ASSERT_TRUE(tv.startAtHome()) << tv.problem().toStdString();

    // Up from the hero reaches the header at "Home"; Left is "Live Sports".
    ASSERT_TRUE(tv.press(Key::Up)) << tv.problem().toStdString();
    tv.settle(800);
    ASSERT_TRUE(tv.press(Key::Left)) << tv.problem().toStdString();
    tv.settle(800);
    qsizetype mark = tv.logMark();
    ASSERT_TRUE(tv.press(Key::Select)) << tv.problem().toStdString();
    ASSERT_FALSE(tv.waitForRequest(mark, asksForEvents, kLong).isEmpty())
        << "the page did not ask for events\n"
        << tv.output().toStdString();
    tv.settle();
    const QImage sections = tv.shot(QStringLiteral("live_1_sections"));

    // The focus starts on "All Sports"; Right is "Football", whose events make one grid.
    ASSERT_TRUE(tv.press(Key::Right)) << tv.problem().toStdString();
    tv.settle(800);
    ASSERT_TRUE(tv.press(Key::Select)) << tv.problem().toStdString();
    tv.settle();
    const QImage grid = tv.shot(QStringLiteral("live_2_football"));
    EXPECT_GT(changedShare(sections, grid), 0.1) << "the chip changed nothing";

    // Down is the grid's first card; Select opens its feeds, Select again plays the first.
    ASSERT_TRUE(tv.press(Key::Down)) << tv.problem().toStdString();
    tv.settle(800);
    ASSERT_TRUE(tv.press(Key::Select)) << tv.problem().toStdString();
    tv.settle();
    const QImage sheet = tv.shot(QStringLiteral("live_3_feeds"));
    // The scrim dims the page; on a mostly black page that is a quarter of it or so.
    EXPECT_GT(changedShare(grid, sheet), 0.15) << "no feed sheet over the page";

    mark = tv.logMark();
    ASSERT_TRUE(tv.press(Key::Select)) << tv.problem().toStdString();
    const QJsonObject embed = tv.waitForRequest(mark, opensAnEmbedPage, kLong);
    ASSERT_FALSE(embed.isEmpty()) << "no embed page opened\n" << tv.output().toStdString();
    EXPECT_EQ(pathOf(embed), "/embed/demo-derby/main");
    EXPECT_FALSE(tv.waitForRequest(mark, reportsPlaying, kLong).isEmpty())
        << "the embed page's video did not play\n"
        << tv.output().toStdString();
    tv.shot(QStringLiteral("live_4_web_player"));

    // Back closes the web player: the page with its feed sheet is there again.
    ASSERT_TRUE(tv.press(Key::Back)) << tv.problem().toStdString();
    tv.settle();
    const QImage back = tv.shot(QStringLiteral("live_5_back"));
    EXPECT_LT(changedShare(sheet, back), 0.1) << "back did not return to the live-sports page";

    // A web-player session does not keep the app from ending.
    EXPECT_TRUE(tv.quit(kLong)) << tv.output().toStdString();
}
