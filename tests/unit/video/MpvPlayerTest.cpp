// The libmpv player drawn by its Qt Quick item in a real OpenGL window (Xvfb): frames on
// screen, request headers and start position, tracks and subtitles, end of file, failures,
// and tearing things down while a video plays.
#include "video/MpvPlayer.h"
#include "ClipHttpServer.h"
#include "MediaFixtures.h"
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "video/MpvVideoItem.h"

#include <QFile>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace tavelo;
using namespace std::chrono_literals;
using tavelo::test::waitFor;

namespace {

// Generous: the ASan build on two shared cores renders slowly.
constexpr auto kPlayTimeout = 30s;

// Full-strength primaries, matching the colours the clip is generated from; its "lime" tiles are
// kGreen.
const QColor kRed(255, 0, 0), kBlue(0, 0, 255), kGreen(0, 255, 0), kYellow(255, 255, 0),
    kBlack(0, 0, 0);

// Allows each channel to be off by up to 63, since lossy YUV video does not return exact RGB. A
// half-bright green (0,128,0) is 127 away from kGreen and fails. Alpha is ignored.
bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 64 && std::abs(a.green() - b.green()) < 64 &&
           std::abs(a.blue() - b.blue()) < 64;
}

// Takes x and y as fractions from 0 to 1, so callers need not know the grabbed image's size. The
// -1 keeps 1.0 on the last pixel: in a 640-pixel width, 0.25 gives int(159.75) = 159.
QColor pixelAt(const QImage& image, double x, double y) {
    return image.pixelColor(int(x * (image.width() - 1)), int(y * (image.height() - 1)));
}

// The clip's four quadrants, where the window shows them (the item fills a 4:3 window).
bool showsQuadrants(const QImage& image) {
    // Samples the middle of each quadrant, far from the seams where neighbouring colours blend.
    return near(pixelAt(image, 0.25, 0.25), kRed) && near(pixelAt(image, 0.75, 0.25), kBlue) &&
           near(pixelAt(image, 0.25, 0.75), kGreen) && near(pixelAt(image, 0.75, 0.75), kYellow);
}

// Lists the sampled colours as #rrggbb in the order showsQuadrants() checks them, for failure
// messages.
QString describe(const QImage& image) {
    QStringList parts;
    for (auto [x, y] : {std::pair{0.25, 0.25}, {0.75, 0.25}, {0.25, 0.75}, {0.75, 0.75}})
        parts << pixelAt(image, x, y).name();
    return parts.join(QLatin1Char(' '));
}

// Software decoding and mpv's null audio output, so the tests need neither a video decoder device
// nor a sound card.
const MpvOptions kTestOptions{.hwdec = QStringLiteral("no"), .audioOutput = QStringLiteral("null")};

// Contains a comma, semicolons and spaces, so comparing it whole on the server shows that nothing
// split or cut it on the way.
const QString kBrowserAgent =
    QStringLiteral("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like "
                   "Gecko) Chrome/122.0.0.0 Safari/537.36");

} // namespace

// Shares one clip, subtitle file and HTTP server across the suite, as encoding is slow, and gives
// each test its own window, player and item. The server answers on the test's own thread, so a
// test must wait with waitFor() rather than block while the player loads from it.
class MpvPlayback : public ::testing::Test {
protected:
    // The graphics API has to be chosen before the first QQuickWindow is made. The media folder
    // comes before the files written to it, and the server takes that same folder as its root.
    static void SetUpTestSuite() {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        media_ = new QTemporaryDir;
        clip_ = test::makeQuadrantClip(media_->path());
        subtitles_ = test::writeSubRip(media_->path(), QStringLiteral("french.srt"),
                                       QStringLiteral("Bonjour\ntout le monde"));
        server_ = new test::ClipHttpServer(media_->path());
        ASSERT_TRUE(server_->start());
    }
    // The server goes first, then the folder it serves, whose files are removed with it.
    static void TearDownTestSuite() {
        delete server_;
        delete media_;
    }

    // The window is left hidden so that a test decides when its surface comes into being. The
    // server outlives single tests, so requests recorded by an earlier one are dropped here.
    void SetUp() override {
        window_ = std::make_unique<QQuickWindow>();
        window_->resize(640, 480);
        player_ = std::make_unique<MpvPlayer>(kTestOptions);
        item_ = attachItem(player_.get());
        server_->clearRequests();
    }

    // The size is copied once and does not follow the window, so a test that resizes the window
    // must resize the item too.
    MpvVideoItem* attachItem(Player* player) {
        auto* item = new MpvVideoItem(window_->contentItem()); // owned by the window's tree
        item->setSize(window_->size());
        item->setPlayer(player);
        return item;
    }

    // Grabs a new frame for each check, because the picture appears some time after the file
    // loads.
    bool waitForQuadrants() {
        return waitFor([&] { return showsQuadrants(window_->grabWindow()); }, kPlayTimeout);
    }

    bool waitForLoaded() {
        QSignalSpy loaded(player_.get(), &Player::fileLoaded);
        return waitFor([&] { return !loaded.isEmpty(); }, kPlayTimeout);
    }

    // The spy is connected before open() so that a quick load cannot be missed. Loaded does not
    // mean drawn: tests that look at pixels also call waitForQuadrants().
    void openAndPlay(const QUrl& url, const QVariantMap& headers = {}, double start = 0) {
        window_->show();
        QSignalSpy loaded(player_.get(), &Player::fileLoaded);
        player_->open(url, headers, start);
        ASSERT_TRUE(waitFor([&] { return !loaded.isEmpty(); }, kPlayTimeout));
    }

    static inline QTemporaryDir* media_ = nullptr;
    static inline QString clip_;
    static inline QString subtitles_;
    static inline test::ClipHttpServer* server_ = nullptr;

    // The player goes before the window at the end of each test, mid-playback.
    std::unique_ptr<QQuickWindow> window_;
    // Members are destroyed in reverse order, so moving this above window_ would change the
    // teardown being exercised.
    std::unique_ptr<MpvPlayer> player_;
    // Not owned here. A test that deletes the item must attach a new one before using this pointer
    // again.
    MpvVideoItem* item_ = nullptr;
};

// Opens the file while the window is hidden, checks that the player only waits, then shows the
// window and expects the same request to go through without a second open().
TEST_F(MpvPlayback, MediaOpenedBeforeTheSurfaceExistsStartsOnceItIsReadyAndIsDrawnUpright) {
    QSignalSpy loaded(player_.get(), &Player::fileLoaded);
    player_->open(QUrl::fromLocalFile(clip_));
    EXPECT_FALSE(player_->isReady());
    EXPECT_TRUE(player_->isBuffering());

    window_->show();
    ASSERT_TRUE(waitFor([&] { return player_->isReady() && item_->isReady(); }, kPlayTimeout));
    // Also catches a picture drawn upside down, which would put green rather than red at the top
    // left.
    ASSERT_TRUE(waitForQuadrants()) << describe(window_->grabWindow()).toStdString();
    ASSERT_TRUE(waitFor([&] { return !loaded.isEmpty(); }, kPlayTimeout));
    EXPECT_GT(item_->renderedFrames(), 0);
    EXPECT_TRUE(player_->isPlaying());
    EXPECT_FALSE(player_->isBuffering());
    // The tolerance leaves room for the encoded tracks not ending at exactly four seconds, as AAC
    // audio is stored in whole frames.
    EXPECT_NEAR(player_->duration(), 4.0, 0.2);
    EXPECT_EQ(player_->videoSize(), QSize(320, 240));

    // Tracks are expected in the order the clip was mapped, English before Hindi. The size is
    // asserted first because the lines below index the list.
    ASSERT_EQ(player_->audioTracks().size(), 2);
    EXPECT_EQ(player_->audioTracks()[0].title, QStringLiteral("English"));
    EXPECT_EQ(player_->audioTracks()[0].lang, QStringLiteral("eng"));
    EXPECT_EQ(player_->audioTracks()[1].title, QStringLiteral("Hindi"));
    EXPECT_EQ(player_->audioTracks()[1].lang, QStringLiteral("hin"));
    ASSERT_EQ(player_->videoTracks().size(), 1);
    EXPECT_EQ(player_->videoTracks()[0].height, 240);
    ASSERT_EQ(player_->subtitleTracks().size(), 1);
    EXPECT_EQ(player_->subtitleTracks()[0].title, QStringLiteral("Embedded"));
    EXPECT_EQ(player_->audioTrack(), player_->audioTracks()[0].id);
}

TEST_F(MpvPlayback, HttpStreamCarriesTheRequestHeadersAndStartsAtTheStartPosition) {
    // Collects every position above zero; a zero can be reported before playback has reached its
    // start.
    QList<double> positions;
    QObject::connect(player_.get(), &Player::positionChanged, [&] {
        if (player_->position() > 0)
            positions << player_->position();
    });
    const QVariantMap headers{
        {QStringLiteral("User-Agent"), kBrowserAgent},
        {QStringLiteral("Referer"), QStringLiteral("https://scraper.example/")},
        {QStringLiteral("Origin"), QStringLiteral("https://scraper.example")},
        // A value that tries to add a header line of its own is left out entirely.
        {QStringLiteral("X-Note"), QStringLiteral("a\r\nX-Injected: 1")},
    };
    openAndPlay(server_->url(QStringLiteral("quadrants.mkv")), headers, 2.0);
    ASSERT_TRUE(waitForQuadrants());

    ASSERT_FALSE(positions.isEmpty());
    // Uses the smallest position seen, so even a brief run from the beginning would fail. The 0.1
    // second of slack allows for landing slightly before 2.0. The list was asserted non-empty
    // because the result is dereferenced.
    EXPECT_GE(*std::min_element(positions.cbegin(), positions.cend()), 1.9);
    const auto requests = server_->requests();
    ASSERT_FALSE(requests.isEmpty());
    // One playback may take several range requests, and each must carry the headers. The server
    // stores names in lower case, hence the keys.
    for (const auto& request : requests) {
        EXPECT_EQ(request.headers.value("user-agent"), kBrowserAgent.toUtf8());
        EXPECT_EQ(request.headers.value("referer"), "https://scraper.example/");
        EXPECT_EQ(request.headers.value("origin"), "https://scraper.example");
        EXPECT_FALSE(request.headers.contains("x-injected"));
        EXPECT_FALSE(request.headers.contains("x-note"));
    }

    // The headers belonged to that media only.
    server_->clearRequests();
    // Reuses the same player without headers; the record was cleared so that first() belongs to
    // this open.
    openAndPlay(server_->url(QStringLiteral("quadrants.mkv")));
    ASSERT_FALSE(server_->requests().isEmpty());
    EXPECT_FALSE(server_->requests().first().headers.contains("referer"));
}

TEST_F(MpvPlayback, HttpsStreamsAreVerifiedAgainstTheAppsAuthorities) {
    // A server whose certificate a private authority signed: the player trusts it exactly when
    // the configuration adds that authority, as the app's own network clients do.
    QTemporaryDir pkiDir;
    const test::TestPki pki = test::makeTestPki(pkiDir.path());
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // value(0) yields a null certificate when the file holds none, instead of indexing past the
    // end.
    tls.setLocalCertificate(QSslCertificate::fromPath(pki.certPath).value(0));
    QFile keyFile(pki.keyPath);
    ASSERT_TRUE(keyFile.open(QIODevice::ReadOnly));
    // The algorithm must match the P-256 key that makeTestPki() generates.
    tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));
    test::ClipHttpServer secure(media_->path(), tls);
    ASSERT_TRUE(secure.start());
    const QUrl url = secure.url(QStringLiteral("quadrants.mkv"));
    window_->show();

    // Both cases use the same server and file, so the configured authority is the only thing that
    // decides the outcome.
    const struct {
        const char* name;
        QString config;
        bool plays;
    } cases[] = {
        {"authority added by EXTRA_CA_CERTS", QStringLiteral("EXTRA_CA_CERTS=") + pki.caPath, true},
        {"system roots only", QStringLiteral("EXTRA_CA_CERTS="), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded before the player is made, so the new player never sees the previous case's
        // setting.
        AppConfig::loadFromText(c.config + QStringLiteral("\nAPP_NAME=test\n"));
        // The item lets go of the old player before the assignment below destroys it.
        item_->setPlayer(nullptr);
        player_ = std::make_unique<MpvPlayer>(kTestOptions);
        item_->setPlayer(player_.get());
        secure.clearRequests();
        QSignalSpy loaded(player_.get(), &Player::fileLoaded);
        QSignalSpy errors(player_.get(), &Player::errorOccurred);
        player_->open(url, {{QStringLiteral("Referer"), QStringLiteral("https://media.test/")}});
        // Waits for either signal, so a refused connection ends the wait at once instead of using
        // up the timeout.
        ASSERT_TRUE(waitFor([&] { return !loaded.isEmpty() || !errors.isEmpty(); }, kPlayTimeout));
        EXPECT_EQ(!loaded.isEmpty(), c.plays);
        // Refused at the handshake: not one request reached the server.
        EXPECT_EQ(!secure.requests().isEmpty(), c.plays);
        if (c.plays) {
            EXPECT_TRUE(waitForQuadrants());
            EXPECT_EQ(secure.requests().first().headers.value("referer"), "https://media.test/");
        }
    }
    // AppConfig is shared state that outlasts this test, so later tests would otherwise run with
    // the last case's settings.
    AppConfig::reset();
}

TEST_F(MpvPlayback, TracksSubtitlesAndPlaybackControlsReachTheCore) {
    openAndPlay(QUrl::fromLocalFile(clip_));
    // Reads the selection from the track list's own flags, so it can be compared with
    // audioTrack(). Returns 0 when no track is selected.
    auto selectedAudio = [&] {
        for (const MediaTrack& track : player_->audioTracks())
            if (track.selected)
                return track.id;
        return 0;
    };

    // mpv numbers tracks from 1 within each kind, so 2 is the Hindi track. The change arrives
    // asynchronously, hence the wait for both views of it.
    player_->setAudioTrack(2);
    EXPECT_TRUE(waitFor([&] { return selectedAudio() == 2 && player_->audioTrack() == 2; }));

    player_->setSubtitleTrack(1);
    EXPECT_TRUE(
        waitFor([&] { return player_->subtitleText() == QStringLiteral("Embedded line"); }));
    // Track 0 means no subtitles.
    player_->setSubtitleTrack(0);
    EXPECT_TRUE(waitFor([&] { return player_->subtitleText().isEmpty(); }));
    EXPECT_EQ(player_->subtitleTrack(), 0);

    // An external file becomes a selected track of its own; the screen draws its lines.
    player_->addExternalSubtitle(QUrl::fromLocalFile(subtitles_), QStringLiteral("Français"),
                                 QStringLiteral("fr"));
    // Asserted, because last() below needs a list that holds the new track.
    ASSERT_TRUE(waitFor([&] { return player_->subtitleTracks().size() == 2; }));
    const MediaTrack external = player_->subtitleTracks().last();
    EXPECT_TRUE(external.external);
    EXPECT_EQ(external.title, QStringLiteral("Français"));
    EXPECT_EQ(external.lang, QStringLiteral("fr"));
    EXPECT_TRUE(waitFor([&] { return player_->subtitleTrack() == external.id; }));
    // The cue runs for the default 59 seconds, longer than the clip, so the text is due at
    // whatever position playback has reached.
    EXPECT_TRUE(waitFor(
        [&] { return player_->subtitleText() == QStringLiteral("Bonjour\ntout le monde"); }));
    // Built-in subtitle drawing is off: the frame still shows the bare quadrants.
    EXPECT_TRUE(waitForQuadrants());

    player_->pause();
    EXPECT_TRUE(player_->isPaused());
    EXPECT_FALSE(player_->isPlaying());
    // Seeking while paused keeps the position from running on, which is what makes the narrow 0.15
    // second tolerance workable.
    player_->seek(3.0);
    EXPECT_TRUE(waitFor([&] { return std::abs(player_->position() - 3.0) < 0.15; }));

    // A forced 16:9 shape letterboxes the 4:3 window: black bands above and below.
    player_->setAspectOverride(QStringLiteral("16:9"));
    // At 640 wide, 16:9 is 360 high, leaving bands of (480 - 360) / 2 = 60 rows. Height 0.03
    // samples row 14, inside the top band, and 0.3 samples row 143, inside the red quadrant.
    EXPECT_TRUE(waitFor(
        [&] {
            const QImage frame = window_->grabWindow();
            return near(pixelAt(frame, 0.25, 0.03), kBlack) &&
                   near(pixelAt(frame, 0.25, 0.3), kRed);
        },
        kPlayTimeout));
    player_->setAspectOverride({});
    EXPECT_TRUE(waitForQuadrants());

    player_->setSpeed(1.5);
    player_->setVolume(140);
    player_->setMuted(true);
    EXPECT_DOUBLE_EQ(player_->speed(), 1.5);
    // The 140 set above reads back as 100, the top of the range, and muting does not change it.
    EXPECT_DOUBLE_EQ(player_->volume(), 100.0);
    EXPECT_TRUE(player_->isMuted());
}

TEST_F(MpvPlayback, EndOfFileHoldsTheLastFrameAndPlayStartsAgain) {
    QSignalSpy ended(player_.get(), &Player::endOfFile);
    // Starting at 3.0 leaves about one second to play before the end.
    openAndPlay(QUrl::fromLocalFile(clip_), {}, 3.0);
    ASSERT_TRUE(waitFor([&] { return !ended.isEmpty(); }, kPlayTimeout));
    EXPECT_TRUE(player_->isEof());
    EXPECT_FALSE(player_->isPlaying());
    EXPECT_NEAR(player_->position(), player_->duration(), 0.2);
    EXPECT_TRUE(showsQuadrants(window_->grabWindow()));

    player_->play();
    EXPECT_TRUE(waitFor([&] { return !player_->isEof() && player_->isPlaying(); }, kPlayTimeout));
    // A position below 3.0 shows that playback restarted from the beginning of the clip, not from
    // the start position given to open().
    EXPECT_LT(player_->position(), 3.0);
}

TEST_F(MpvPlayback, MediaThatCannotBeOpenedReportsAnError) {
    window_->show();
    // `mention` is text the error message must contain; where it is empty, any non-empty message
    // will do.
    const struct {
        const char* name;
        QUrl url;
        QString mention;
    } cases[] = {
        {"missing over HTTP", server_->url(QStringLiteral("missing.mkv")),
         QStringLiteral("missing.mkv")},
        {"missing local file",
         QUrl::fromLocalFile(media_->filePath(QStringLiteral("none.mkv"))),
         {}},
        {"protocol not allowed", QUrl(QStringLiteral("smb://host/share/film.mkv")),
         QStringLiteral("smb")},
        {"no address", QUrl(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new spy for each case keeps an earlier failure from counting. The player is the same
        // throughout, so each later case also opens after a failure.
        QSignalSpy errors(player_.get(), &Player::errorOccurred);
        player_->open(c.url);
        ASSERT_TRUE(waitFor([&] { return !errors.isEmpty(); }, kPlayTimeout));
        const QString message = errors.first().first().toString();
        EXPECT_FALSE(message.isEmpty());
        if (!c.mention.isEmpty()) {
            EXPECT_TRUE(message.contains(c.mention)) << message.toStdString();
        }
        EXPECT_FALSE(player_->isBuffering());
        EXPECT_FALSE(player_->isPlaying());
    }
    // The player stays usable.
    QSignalSpy loaded(player_.get(), &Player::fileLoaded);
    // A valid file must still load after all the failures above.
    player_->open(QUrl::fromLocalFile(clip_));
    EXPECT_TRUE(waitFor([&] { return !loaded.isEmpty(); }, kPlayTimeout));
}

// Destroys each side in turn while the other lives on: first the item under a paused player, then
// the player under a live item, and finally joins a new player to that item.
TEST_F(MpvPlayback, ItemsAndPlayersCanBeDestroyedWhilePlaying) {
    openAndPlay(QUrl::fromLocalFile(clip_));
    ASSERT_TRUE(waitForQuadrants());

    // The item goes: its render context is freed on the render thread. The player carries on,
    // and a new item shows its video again (paused here, so the clip cannot end meanwhile).
    player_->pause();
    delete item_;
    // Waited for, since the player learns only later that its surface has gone.
    EXPECT_TRUE(waitFor([&] { return !player_->isReady(); }));
    // Only checks that red has gone: with no item left, the window's own background shows, which
    // need not be black.
    EXPECT_TRUE(waitFor([&] { return !near(pixelAt(window_->grabWindow(), 0.25, 0.25), kRed); }));
    item_ = attachItem(player_.get());
    EXPECT_TRUE(waitFor([&] { return player_->isReady(); }, kPlayTimeout));
    ASSERT_TRUE(waitForQuadrants());
    // Getting a new surface must not resume playback.
    EXPECT_TRUE(player_->isPaused());

    // The player goes: the item lets go of the core and stays black.
    player_.reset();
    EXPECT_TRUE(waitFor([&] { return !item_->isReady(); }));
    // Here the item still exists and paints black itself, so the exact colour can be checked.
    EXPECT_TRUE(waitFor([&] { return near(pixelAt(window_->grabWindow(), 0.25, 0.25), kBlack); }));

    // A new player in the same item.
    player_ = std::make_unique<MpvPlayer>(kTestOptions);
    item_->setPlayer(player_.get());
    player_->open(QUrl::fromLocalFile(clip_));
    EXPECT_TRUE(waitForQuadrants());
}
