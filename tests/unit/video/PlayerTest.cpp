// The Player interface as screens see it: the test double, QML access, and the request-header
// list handed to libmpv.
#include "support/FakePlayer.h"
#include "video/BoundedThread.h"
#include "video/MpvController.h"
#include "video/MpvPlayer.h"
#include "video/MpvVideoItem.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

using namespace tavelo;
using tavelo::test::FakePlayer;

// Named, so that every libmpv reads the options as options (0.38 put an index before them); the
// playback tests run the same command against the real library.
TEST(MpvLoadCommand, NamesEveryArgument) {
    // The start position is a string here, and the options stay a nested map under their own
    // "options" key instead of being merged with the command's arguments.
    const QVariantMap options{{"start", "12.5"}, {"http-header-fields", "Referer: r"}};
    EXPECT_EQ(MpvController::loadCommand("https://media.example/a.mp4", options),
              (QVariantMap{{"name", "loadfile"},
                           {"url", "https://media.example/a.mp4"},
                           {"flags", "replace"},
                           {"options", options}}));
    // With no options the "options" key is left out altogether, not passed as an empty map.
    EXPECT_EQ(MpvController::loadCommand("/clips/b.mkv", {}),
              (QVariantMap{{"name", "loadfile"}, {"url", "/clips/b.mkv"}, {"flags", "replace"}}));
}

// Each stream starts on its own default audio track: libmpv otherwise keeps the number chosen
// for the previous stream, which may be missing (silence) or another language here.
TEST(MpvFileOptions, EveryStreamStartsOnItsDefaultAudio) {
    // A start of 0 adds no "start" entry and an empty header map adds no "http-header-fields", so
    // only the audio choice remains.
    EXPECT_EQ(MpvPlayer::fileOptions(0, {}), (QVariantMap{{"aid", "auto"}}));
    // The position becomes text with three decimals, 12.5 giving "12.500".
    EXPECT_EQ(MpvPlayer::fileOptions(12.5, {{"Referer", "https://r.example/"}}),
              (QVariantMap{{"aid", "auto"},
                           {"start", "12.500"},
                           {"http-header-fields", "Referer: https://r.example/"}}));
}

// Closing a player never holds the GUI thread for work its thread is still finishing.
TEST(BoundedThreadTest, StoppingWaitsAtMostTheBoundAndTheThreadEndsOnItsOwn) {
    // Held by pointer so that the wrapper can be destroyed further down while its thread is still
    // at work.
    auto thread = std::make_unique<BoundedThread>(QStringLiteral("busy"));
    // The QPointer turns null when the QThread object is deleted, which lets the test watch the
    // thread after the wrapper is gone.
    QPointer<QThread> running = thread->get();
    // Owned by its thread, as the player's controller is.
    auto* worker = new QObject;
    // moveToThread needs an object without a parent, hence the bare new above; the deleteLater
    // tied to finished is then what frees the worker.
    worker->moveToThread(running);
    QObject::connect(running, &QThread::finished, worker, &QObject::deleteLater);
    thread->start();
    // The worker lives in the other thread, so the call is queued and returns at once. The sleep
    // then blocks that thread's event loop for 1500 ms, and a request to quit cannot take effect
    // before it ends.
    QMetaObject::invokeMethod(worker, [] { QThread::msleep(1500); });
    // Without this pause the stop could arrive before the queued call is picked up and find an
    // idle thread.
    QThread::msleep(50); // the work has begun

    QElapsedTimer clock;
    clock.start();
    // About 1450 ms of work remain against a bound of 100 ms, so stop gives up and returns false.
    EXPECT_FALSE(thread->stop(std::chrono::milliseconds(100)));
    thread.reset();
    // The clock covers both the stop and the destructor. The limit of 1000 ms lies between the 100
    // ms bound and the work still left, so a wait for the work in either of them would fail here.
    EXPECT_LT(clock.elapsed(), 1000);
    // Destroying the wrapper must leave the QThread object alive: Qt aborts the program when a
    // QThread is destroyed while still running.
    ASSERT_TRUE(running);
    // Once the work is done the thread finishes and deletes itself.
    QElapsedTimer deadline;
    deadline.start();
    // No event loop runs in this test, so events are delivered by hand. The 5000 ms limit turns a
    // thread that never goes away into a failure instead of a hang.
    while (running && deadline.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents does not deliver deferred deletions when called outside a running event
        // loop, so they are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(running);
}

TEST(BoundedThreadTest, AnIdleThreadStopsAtOnce) {
    BoundedThread thread(QStringLiteral("idle"));
    thread.start();
    EXPECT_TRUE(thread.stop());
    // After a stop that succeeded the wrapper no longer hands out a thread.
    EXPECT_EQ(thread.get(), nullptr);
}

TEST(MpvHeaderFields, JoinsHeadersEscapingCommasAndDropsLineBreaks) {
    // QVariantMap keeps its keys sorted, which is why Origin comes before User-Agent in the
    // expected text. A header that cannot be written as one entry is dropped whole while the
    // others stay: in the line break case X-A disappears and only "X-C: 3" is left.
    const struct {
        const char* name;
        QVariantMap headers;
        QString expected;
    } cases[] = {
        {"none", {}, {}},
        {"plain", {{"Referer", "https://a.example/"}}, "Referer: https://a.example/"},
        {"commas stay inside their header",
         {{"User-Agent", "Mozilla/5.0 (KHTML, like Gecko)"}, {"Origin", "https://a.example"}},
         "Origin: https://a.example,User-Agent: Mozilla/5.0 (KHTML\\, like Gecko)"},
        {"line break in a value", {{"X-A", "1\r\nX-B: 2"}, {"X-C", "3"}}, "X-C: 3"},
        {"colon or space in a name", {{"X-A: b", "1"}, {"X A", "1"}, {"X-C", "3"}}, "X-C: 3"},
        {"trailing backslash would escape the separator", {{"X-A", "c:\\"}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MpvController::headerFieldsOption(c.headers), c.expected);
    }
}

TEST(FakePlayer, RecordsCallsAppliesTheirEffectsAndReportsWhatTheTestDrives) {
    FakePlayer player;
    // The spies are attached before the first call, so the counts at the end cover the whole
    // sequence.
    QSignalSpy playing(&player, &Player::playingChanged);
    QSignalSpy ended(&player, &Player::endOfFile);
    QSignalSpy errors(&player, &Player::errorOccurred);
    EXPECT_TRUE(player.isReady());

    const QUrl url(QStringLiteral("https://media.example/a.m3u8"));
    player.open(url, {{QStringLiteral("Referer"), QStringLiteral("x")}}, 12.5);
    EXPECT_EQ(player.source(), url);
    // Opening alone means buffering, not playing; playback begins only with simulateLoaded below.
    EXPECT_TRUE(player.isBuffering());
    EXPECT_FALSE(player.isPlaying());
    // Arguments are recorded in the order of the call, so index 2 is the start position.
    EXPECT_EQ(player.lastArguments(QStringLiteral("open")).value(2).toDouble(), 12.5);

    player.simulateDuration(100);
    player.simulateLoaded();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_FALSE(player.isBuffering());
    player.pause();
    EXPECT_FALSE(player.isPlaying());
    player.play();
    player.seek(40);
    EXPECT_EQ(player.position(), 40);
    player.setVolume(130);
    // The volume is capped, 130 becoming 100.
    EXPECT_EQ(player.volume(), 100);
    player.simulateEof();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(ended.size(), 1);
    player.simulateError(QStringLiteral("boom"));
    EXPECT_EQ(errors.size(), 1);

    // Only calls of the player's interface are recorded; the simulate functions that drive the
    // fake leave no entry.
    EXPECT_EQ(player.callNames(), (QStringList{"open", "pause", "play", "seek", "setVolume"}));
    EXPECT_EQ(player.callCount(QStringLiteral("seek")), 1);
    // A call that was never made yields an empty argument list.
    EXPECT_TRUE(player.lastArguments(QStringLiteral("stop")).isEmpty());
    // Playing turned on at load, off at pause, on at play, off at the end.
    EXPECT_EQ(playing.size(), 4);
}

TEST(PlayerInQml, ScreensReadTracksAndStateAndPlaceTheVideoItem) {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Tavelo
        import TaveloTest
        Item {
            property FakePlayer fake: FakePlayer {}
            property alias video: video
            readonly property string firstAudio: fake.audioTracks.length > 0
                ? fake.audioTracks[0].title + "/" + fake.audioTracks[0].lang : ""
            readonly property int subtitleCount: fake.subtitleTracks.length
            readonly property bool busy: fake.buffering
            MpvVideoItem { id: video; anchors.fill: parent; player: fake }
            function start() { fake.open("https://media.example/a.mp4", { "Referer": "r" }, 5) }
        }
    )",
                      QUrl(QStringLiteral("inline.qml")));
    // Declared after the engine, the root is destroyed before it. The fake and the video item go
    // with the root, so the pointers taken below are not to be deleted.
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();

    auto* fake = root->property("fake").value<FakePlayer*>();
    ASSERT_TRUE(fake);
    // Audio and subtitle tracks are numbered separately, so id 1 appears in both. The list is
    // split by type, and the bindings in the scene must follow without a new read: one audio track
    // gives "Hindi/hin", two subtitles give 2, the untitled one included.
    fake->simulateTrackList({
        QVariantMap{{"type", "audio"}, {"id", 1}, {"title", "Hindi"}, {"lang", "hin"}},
        QVariantMap{{"type", "sub"}, {"id", 1}, {"title", "English"}, {"external", true}},
        QVariantMap{{"type", "sub"}, {"id", 2}},
    });
    EXPECT_EQ(root->property("firstAudio").toString(), QStringLiteral("Hindi/hin"));
    EXPECT_EQ(root->property("subtitleCount").toInt(), 2);

    // The root lives in this thread, so the function has run by the time the call returns.
    QMetaObject::invokeMethod(root.get(), "start");
    EXPECT_TRUE(root->property("busy").toBool());
    const QVariantList args = fake->lastArguments(QStringLiteral("open"));
    ASSERT_EQ(args.size(), 3);
    // These checks cover the conversion from QML: the string arrives as a URL, the script object
    // as a map and the number 5 as a double.
    EXPECT_EQ(args[0].toUrl(), QUrl(QStringLiteral("https://media.example/a.mp4")));
    EXPECT_EQ(args[1].toMap().value(QStringLiteral("Referer")).toString(), QStringLiteral("r"));
    EXPECT_EQ(args[2].toDouble(), 5.0);

    auto* video = root->property("video").value<MpvVideoItem*>();
    ASSERT_TRUE(video);
    EXPECT_EQ(video->player(), fake);
    EXPECT_FALSE(video->isReady()); // a fake draws nothing
}
