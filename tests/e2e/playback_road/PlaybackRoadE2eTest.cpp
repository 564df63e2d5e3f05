// The main playback road end to end, as a television user takes it with the remote: the home
// page's hero opens its film's page, playing it opens the source selector, the native player card
// plays the demo clip. The backend saw the streams and subtitles requests and the play_start
// event; after the app is closed the film is in the watch history the app keeps in its encrypted
// library box, with the position the player reported, read here through the app's own storage
// classes; and neither the storage key nor the signing key is readable in what the app printed or
// in any file it wrote.
#include "DemoBackend.h"
#include "KeptWatchHistory.h"
#include "RemoteDrivenApp.h"
#include "SecretsInTheClear.h"
#include "TestSupport.h"

#include <QColor>
#include <QElapsedTimer>
#include <QJsonDocument>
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

QJsonObject bodyOf(const QJsonObject& line) {
    return QJsonDocument::fromJson(line.value(QStringLiteral("body")).toString().toUtf8()).object();
}

bool isStreamOf(const QJsonObject& line, int filmId, const QString& slug) {
    return line.value("service") == "media" &&
           pathOf(line).startsWith(QStringLiteral("/media/movie-%1/%2").arg(filmId).arg(slug));
}

// Starts the app in the caller's keyring session and waits for the home page: its rows asked
// for, something drawn (a loaded machine can hold a black window still for longer than a settle
// takes), then a still picture. True when all three came.
bool startAtHome(RemoteDrivenApp& tv) {
    tv.home().shareCallerKeyring();
    if (!tv.start())
        return false;
    const bool rows =
        !tv.waitForRequest(
               0, [](const QJsonObject& l) { return pathOf(l) == "/3/trending/movie/day"; }, kLong)
             .isEmpty();
    QElapsedTimer clock;
    clock.start();
    while (busyShare(tv.window()) <= 0.02 && clock.elapsed() < kLong)
        QThread::msleep(250);
    return rows && tv.settle();
}

} // namespace

TEST(PlaybackRoadE2e, TheHeroFilmPlaysInTheNativePlayerAndLandsInTheHistory) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        << "run it inside scripts/with-keyring (ctest does)";
    DemoBackend backend;
    RemoteDrivenApp tv(backend);
    // The home page: its rows loaded and drawn, "Watch Now" of the hero has the focus.
    ASSERT_TRUE(startAtHome(tv)) << tv.problem().toStdString() << tv.output().toStdString();
    const QImage home = tv.shot(QStringLiteral("road_1_home"));
    EXPECT_GT(busyShare(home), 0.02) << "the home page is empty";

    // "Watch Now" opens the film's page.
    qsizetype mark = tv.logMark();
    ASSERT_TRUE(tv.press(Key::Select)) << tv.problem().toStdString();
    const int filmId = filmOf(tv.waitForRequest(mark, filmOf, kLong));
    ASSERT_NE(filmId, 0) << "Watch Now opened no film page\n" << tv.output().toStdString();
    // Its media_view event comes with the loaded record.
    EXPECT_FALSE(tv.waitForRequest(
                       mark,
                       [](const QJsonObject& l) {
                           return bodyOf(l).value("event").toString() == "media_view";
                       },
                       kLong)
                     .isEmpty());
    tv.settle();
    const QImage page = tv.shot(QStringLiteral("road_2_film_page"));

    // Playing it opens the source selector over the dimmed page; its native player card has the
    // focus.
    ASSERT_TRUE(tv.press(Key::Select)) << tv.problem().toStdString();
    tv.settle();
    const QImage selector = tv.shot(QStringLiteral("road_3_selector"));
    EXPECT_GT(changedShare(page, selector), 0.4) << "no source selector over the page";

    // "Tavelo Native Player" plays the film: its streams and subtitles are asked for, the
    // play_start event is sent and the clip is fetched.
    mark = tv.logMark();
    ASSERT_TRUE(tv.press(Key::Select)) << tv.problem().toStdString();
    const QString film = QString::number(filmId);
    const QJsonObject streams = tv.waitForStreamsRequest(mark, kLong);
    ASSERT_FALSE(streams.isEmpty()) << "the native player asked for no streams\n"
                                    << tv.output().toStdString();
    EXPECT_EQ(streams.value("query").toString(), QStringLiteral("tmdbId=%1&type=movie").arg(film));
    const QJsonObject subtitles = tv.waitForRequest(
        mark, [](const QJsonObject& l) { return l.value("service") == "subtitles"; }, kLong);
    EXPECT_EQ(pathOf(subtitles), QStringLiteral("/movie/") + film);
    const QJsonObject playStart = tv.waitForRequest(
        mark,
        [](const QJsonObject& l) { return bodyOf(l).value("event").toString() == "play_start"; },
        kLong);
    ASSERT_FALSE(playStart.isEmpty()) << "no play_start event";
    EXPECT_EQ(playStart.value("service").toString(), "product");
    EXPECT_EQ(playStart.value("status").toInt(), 201);
    EXPECT_TRUE(playStart.value("body").toString().contains(film))
        << playStart.value("body").toString().toStdString();
    const QJsonObject clip = tv.waitForRequest(
        mark,
        [&film](const QJsonObject& l) {
            const int status = l.value("status").toInt();
            return l.value("service") == "media" && pathOf(l).startsWith("/media/movie-" + film) &&
                   (status == 200 || status == 206);
        },
        kLong);
    ASSERT_FALSE(clip.isEmpty()) << "the clip was never fetched\n" << tv.output().toStdString();

    // The clip's picture fills the window.
    const QImage player = tv.waitForVideo(QStringLiteral("road_4_player"), kLong);
    EXPECT_GT(busyShare(player), 0.5) << "no video picture\n" << tv.output().toStdString();

    // Twelve seconds of the clip, as a viewer watches it: the player reports its position to the
    // history after every five seconds played.
    QThread::msleep(12000);
    // Closed like a user closes it, from the playing player: a clean end.
    ASSERT_TRUE(tv.quit(kLong)) << "the app did not end after its window closed\n"
                                << tv.output().toStdString();
    EXPECT_FALSE(tv.app()->crashed()) << tv.output().toStdString();
    EXPECT_EQ(tv.app()->exitCode(), 0) << tv.output().toStdString();

    const QList<MediaListModel> history = keptWatchHistory(tv.home());
    ASSERT_EQ(history.size(), 1);
    const MediaListModel& entry = history.first();
    EXPECT_EQ(entry.id(), filmId);
    EXPECT_EQ(entry.mediaType(), MediaListModel::kMovie);
    // The selector recorded it with progress 0.1; the player's reports replaced that with where
    // it was.
    EXPECT_GT(entry.lastPositionMs(), 0) << "the player's progress never reached the history";
    EXPECT_GT(entry.progress(), 0.0);
    EXPECT_LE(entry.progress(), 1.0);
    std::printf("history entry: id %d progress %.3f position %lld ms\n", entry.id(),
                entry.progress(), static_cast<long long>(entry.lastPositionMs()));
    EXPECT_TRUE(entry.lastWatchedAt().has_value());

    // Browsing, a signed play_start and a box written: no key readable anywhere.
    EXPECT_EQ(secretsInTheClear(tv.home(), tv.output()), QStringList());
}

// The first stream of the list is gone on its origin: the player tries it once more, then plays
// the next stream, and the history holds the position that stream reached.
TEST(PlaybackRoadE2e, ABrokenFirstStreamIsRetriedThenTheNextPlays) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        << "run it inside scripts/with-keyring (ctest does)";
    DemoBackend backend({.scenario = QStringLiteral("media_broken_first")});
    RemoteDrivenApp tv(backend);
    ASSERT_TRUE(startAtHome(tv)) << tv.problem().toStdString() << tv.output().toStdString();

    // Watch Now, play, the native player card.
    qsizetype mark = tv.logMark();
    ASSERT_TRUE(tv.press(Key::Select)) << tv.problem().toStdString();
    const int filmId = filmOf(tv.waitForRequest(mark, filmOf, kLong));
    ASSERT_NE(filmId, 0) << tv.output().toStdString();
    tv.settle();
    ASSERT_TRUE(tv.press(Key::Select)) << tv.problem().toStdString();
    tv.settle();
    mark = tv.logMark();
    ASSERT_TRUE(tv.press(Key::Select)) << tv.problem().toStdString();

    // The broken stream is asked for twice (the retry), then the next one plays.
    const auto broken = [filmId](const QJsonObject& l) {
        return isStreamOf(l, filmId, QStringLiteral("hindi-1080p")) && l.value("status") == 404;
    };
    const QJsonObject first = tv.waitForRequest(mark, broken, kLong);
    ASSERT_FALSE(first.isEmpty()) << "the broken stream was never tried\n"
                                  << tv.output().toStdString();
    const QJsonObject next = tv.waitForRequest(
        mark,
        [filmId](const QJsonObject& l) {
            const int status = l.value("status").toInt();
            return l.value("service") == "media" &&
                   pathOf(l).startsWith(QStringLiteral("/media/movie-%1/").arg(filmId)) &&
                   !pathOf(l).contains(QStringLiteral("hindi-1080p")) &&
                   (status == 200 || status == 206);
        },
        kLong);
    ASSERT_FALSE(next.isEmpty()) << "no other stream was played\n" << tv.output().toStdString();
    int brokenTries = 0;
    for (const QJsonObject& line : backend.logLines(QStringLiteral("media")))
        brokenTries += broken(line) ? 1 : 0;
    EXPECT_EQ(brokenTries, 2) << "tried once, retried once, then left";
    EXPECT_TRUE(tv.output().contains("Retrying current MovieBox source"));
    EXPECT_TRUE(tv.output().contains("Trying next source"));

    const QImage player = tv.waitForVideo(QStringLiteral("broken_first_player"), kLong);
    EXPECT_GT(busyShare(player), 0.5) << "no video picture\n" << tv.output().toStdString();
    QThread::msleep(12000);
    ASSERT_TRUE(tv.quit(kLong)) << tv.output().toStdString();
    EXPECT_FALSE(tv.app()->crashed()) << tv.output().toStdString();

    const QList<MediaListModel> history = keptWatchHistory(tv.home());
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.first().id(), filmId);
    // At least one report after five seconds of the stream that played, and no more than was
    // watched.
    EXPECT_GE(history.first().lastPositionMs(), 5000);
    EXPECT_LE(history.first().lastPositionMs(), 40000);
}
