// The second server's road end to end, as a television user takes it with the remote: a film
// watched a moment in the native player (which puts it in the watch history), then played again
// with "Tavelo Server 2" (after the advertiser's page that opens before it). The scraper's first
// link for it stalls: the player gives it up after its loading watchdog and plays the next link,
// and after the app is closed the history holds the position that link reached, read here through
// the app's own storage classes.
#include "DemoBackend.h"
#include "KeptWatchHistory.h"
#include "RemoteDrivenApp.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <gtest/gtest.h>

using namespace tavelo;
using namespace tavelo::test;

namespace {

using Key = FakeRemote::Key;

constexpr int kLong = kRemoteStepTimeoutMs;

int filmOf(const QJsonObject& line) {
    return detailsIdOf(line, QLatin1String("movie"));
}

// A scraper link of the film that was played (any status).
bool isLinkOf(const QJsonObject& line, const QString& slug) {
    return line.value("service") == "scraper" && pathOf(line).startsWith("/stream/nitro/") &&
           pathOf(line).endsWith("/" + slug + ".mp4");
}

bool served(const QJsonObject& line) {
    const int status = line.value("status").toInt();
    return status == 200 || status == 206;
}

} // namespace

TEST(ScraperPlayerE2e, AStalledFirstLinkGivesWayToTheNextAndTheHistoryHoldsItsPosition) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        << "run it inside scripts/with-keyring (ctest does)";
    DemoBackend backend;
    RemoteDrivenApp tv(backend);
    tv.home().shareCallerKeyring();
    ASSERT_TRUE(tv.startAtHome()) << tv.problem().toStdString();

    // "Watch Now" opens the hero film's page.
    qsizetype mark = tv.logMark();
    ASSERT_TRUE(tv.press(Key::Select)) << tv.problem().toStdString();
    const int filmId = filmOf(tv.waitForRequest(mark, filmOf, kLong));
    ASSERT_NE(filmId, 0) << "Watch Now opened no film page\n" << tv.output().toStdString();
    tv.settle();
    const QImage page = tv.shot(QStringLiteral("scraper_1_film_page"));

    // A moment in the native player puts the film in the history; back to its page.
    ASSERT_TRUE(tv.press(Key::Select)) << tv.problem().toStdString();
    tv.settle();
    mark = tv.logMark();
    ASSERT_TRUE(tv.press(Key::Select)) << tv.problem().toStdString();
    ASSERT_FALSE(tv.waitForStreamsRequest(mark, kLong).isEmpty())
        << "the native player never started\n"
        << tv.output().toStdString();
    tv.settle();
    ASSERT_TRUE(tv.press(Key::Back)) << tv.problem().toStdString();
    tv.settle();

    // The selector again; "Tavelo Server 2" sits under the native player's card.
    ASSERT_TRUE(tv.press(Key::Select)) << tv.problem().toStdString();
    tv.settle();
    const QImage selector = tv.shot(QStringLiteral("scraper_2_selector"));
    EXPECT_GT(changedShare(page, selector), 0.4) << "no source selector over the page";
    ASSERT_TRUE(tv.press(Key::Down)) << tv.problem().toStdString();
    tv.settle();
    tv.shot(QStringLiteral("scraper_3_server2_focused"));
    mark = tv.logMark();
    ASSERT_TRUE(tv.press(Key::Select)) << tv.problem().toStdString();

    // The scraper backend is asked for its servers and the film's links; the first link (Hindi
    // first) stalls, and after the watchdog the next one is fetched and plays.
    const auto serversAsked = [](const QJsonObject& l) {
        return l.value("service") == "scraper" && pathOf(l) == "/servers";
    };
    // By this second play the advertising links have arrived: an advertiser's page opens first,
    // and the remote's back key closes it.
    QJsonObject servers = tv.waitForRequest(mark, serversAsked, 30000);
    if (servers.isEmpty()) {
        tv.shot(QStringLiteral("scraper_3b_advert"));
        ASSERT_TRUE(tv.press(Key::Back)) << tv.problem().toStdString();
        servers = tv.waitForRequest(mark, serversAsked, kLong);
    }
    ASSERT_FALSE(servers.isEmpty()) << "Server 2 asked the scraper for nothing\n"
                                    << tv.output().toStdString();
    const QJsonObject stalled = tv.waitForRequest(
        mark, [](const QJsonObject& l) { return isLinkOf(l, "hindi-720p"); }, kLong);
    ASSERT_FALSE(stalled.isEmpty()) << "the first link was never opened\n"
                                    << tv.output().toStdString();
    const QJsonObject next = tv.waitForRequest(
        mark, [](const QJsonObject& l) { return isLinkOf(l, "hindi-480p") && served(l); }, kLong);
    ASSERT_FALSE(next.isEmpty()) << "the player never moved on to the next link\n"
                                 << tv.output().toStdString();
    // Every link went out with the scraper's own Referer (the host answers 403 otherwise).
    for (const QJsonObject& line : backend.logLines(QStringLiteral("scraper")))
        EXPECT_NE(line.value("status").toInt(), 403) << pathOf(line).toStdString();

    const QImage player = tv.waitForVideo(QStringLiteral("scraper_4_player"), kLong);
    EXPECT_GT(busyShare(player), 0.5) << "no video picture\n" << tv.output().toStdString();
    EXPECT_TRUE(tv.output().contains("Native playback failed")) << tv.output().toStdString();
    EXPECT_TRUE(tv.output().contains("Trying next prevalidated source"));

    // Twelve seconds of the link that plays, then the app is closed from the player.
    QThread::msleep(12000);
    ASSERT_TRUE(tv.quit(kLong)) << tv.output().toStdString();
    EXPECT_FALSE(tv.app()->crashed()) << tv.output().toStdString();

    const QList<MediaListModel> history = keptWatchHistory(tv.home());
    ASSERT_EQ(history.size(), 1);
    const MediaListModel& entry = history.first();
    EXPECT_EQ(entry.id(), filmId);
    EXPECT_GE(entry.lastPositionMs(), 5000) << "the second server's progress never arrived";
    EXPECT_LE(entry.lastPositionMs(), 60000);
    EXPECT_GT(entry.progress(), 0.0);
    std::printf("history entry: id %d progress %.3f position %lld ms\n", entry.id(),
                entry.progress(), static_cast<long long>(entry.lastPositionMs()));
}
