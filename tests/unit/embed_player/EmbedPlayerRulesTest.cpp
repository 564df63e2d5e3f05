// The web player's decisions without a web engine: which requests and navigations are refused,
// how the television pointer moves and clicks, which keys it takes, and the spinner and error
// panel from the load events.
#include "TestSupport.h"
#include "embed_player/data/EmbedRequestRules.h"
#include "embed_player/presentation/EmbedPageScripts.h"
#include "embed_player/presentation/VideoEmbedPlayerController.h"
#include "embed_player/presentation/VirtualPointer.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tavelo;

// Near misses stand beside the hits, so a rule loosened to plain substring matching fails here:
// popads.net is refused, notpopads.net is not, and a listed name at the front of another domain
// doesn't count either.
TEST(EmbedRequestRules, AdvertisingHostsPathsAndQueries) {
    struct Case {
        const char* url;
        bool ad;
    };
    const Case cases[] = {
        // Hosts: the domain itself, any subdomain, "www." once; not the same letters without a dot.
        {"https://doubleclick.net/x", true},
        {"https://securepubads.g.doubleclick.net/tag/js/gpt.js", true},
        {"https://www.popads.net/pop.js", true},
        {"https://WWW.PropellerAds.COM/a", true},
        {"https://notpopads.net/video.mp4", false},
        {"https://www.notpopads.net/video.mp4", false},
        {"https://popads.net.example.org/x", false},
        {"https://mytaboola.com/", false},
        {"https://cdn.taboola.com/libtrc/loader.js", true},
        // Paths and queries, any case.
        {"https://cdn.example/ads/banner.js", true},
        {"https://cdn.example/Player/POPUNDER/go", true},
        {"https://cdn.example/pop-under/x", true},
        {"https://cdn.example/tracker/t.gif", true},
        {"https://cdn.example/headers/banner.png", false},
        {"https://cdn.example/adsense.js", false},
        {"https://cdn.example/pixel?AdUrl=https%3A%2F%2Fx", true},
        {"https://cdn.example/go?redirect_url=x", true},
        {"https://cdn.example/go?campaign_id=42&v=1", true},
        {"https://cdn.example/watch?v=1&quality=hd", false},
        {"https://cdn.example/embed/movie/550", false},
        // Not a URL at all.
        {"http://[::1", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EmbedRequestRules::isAdRequest(QString::fromLatin1(c.url)), c.ad) << c.url;
    // The three sizes pin the lists, so adding or losing an entry fails here until the number is
    // changed as well.
    EXPECT_EQ(EmbedRequestRules::adDomains().size(), 22);
    EXPECT_EQ(EmbedRequestRules::pathFragments().size(), 14);
    EXPECT_EQ(EmbedRequestRules::queryFragments().size(), 14);
    // Every listed domain is blocked with its subdomains, never through a lookalike.
    for (const QString& domain : EmbedRequestRules::adDomains()) {
        // Two extra labels show that the depth of the subdomain doesn't matter.
        EXPECT_TRUE(EmbedRequestRules::isAdRequest("https://a.b." + domain + "/"))
            << domain.toStdString();
        // A letter joined on without a dot makes another domain: popads.net would become
        // xpopads.net, which must pass.
        EXPECT_FALSE(EmbedRequestRules::isAdRequest("https://x" + domain + "/"))
            << domain.toStdString();
    }
}

// Navigations are judged more strictly than requests: besides advertising hosts and paths, schemes
// that don't load an ordinary web page are refused, about:blank among them. The last two rows keep
// plain http and https pages open, including a loopback address with a port.
TEST(EmbedRequestRules, SuspiciousNavigations) {
    struct Case {
        const char* url;
        bool suspicious;
    };
    const Case cases[] = {
        {"javascript:alert(1)", true},
        {"JavaScript:void(0)", true},
        {"data:text/html,<script>alert(1)</script>", true},
        {"intent://scan/#Intent;scheme=zxing;package=com.example;end", true},
        {"about:blank", true},
        {"file:///etc/passwd", true},
        {"https://adcash.com/landing", true},
        {"https://cdn.example/clickout/partner", true},
        {"https://player.example/embed/550", false},
        {"http://127.0.0.7:4443/embed/demo-derby/main", false},
    };
    // The rule takes a parsed QUrl, which lower-cases the scheme, so the mixed-case JavaScript row
    // arrives as javascript.
    for (const Case& c : cases)
        EXPECT_EQ(EmbedRequestRules::isSuspiciousNavigation(QUrl(QString::fromLatin1(c.url))),
                  c.suspicious)
            << c.url;
}

// The ticks are called by hand, so each expected position follows from counting steps of 8 from
// the centre of the view.
TEST(VirtualPointer, HeldArrowsMoveEightPixelsPerTickInsideTheView) {
    VirtualPointer pointer;
    pointer.setViewSize(QSizeF(100, 60));
    // Places the pointer in the middle: half of 100 by 60 is (50, 30).
    pointer.place();
    EXPECT_EQ(pointer.position(), QPointF(50, 30));
    EXPECT_TRUE(pointer.isReady());
    EXPECT_TRUE(pointer.isVisible());

    // Attached after place(), so it counts only moves made by the ticks below.
    QSignalSpy moved(&pointer, &VirtualPointer::moved);
    EXPECT_FALSE(pointer.tick()) << "no key held";
    pointer.hold(Qt::Key_Up);
    pointer.hold(Qt::Key_Left);
    EXPECT_TRUE(pointer.tick());
    // Both axes take the full 8, so a diagonal is not slowed down: (50, 30) becomes (42, 22).
    EXPECT_EQ(pointer.position(), QPointF(42, 22));
    pointer.hold(Qt::Key_Down);
    EXPECT_TRUE(pointer.tick()) << "up and down cancel, left still moves";
    EXPECT_EQ(pointer.position(), QPointF(34, 22));
    pointer.release(Qt::Key_Left);
    EXPECT_FALSE(pointer.tick()) << "up and down alone do not move";
    // Four ticks so far, but the two that returned false must not have signalled a move.
    EXPECT_EQ(moved.count(), 2);

    // Frees the opposing keys first; a key still held would disturb the clamping checks that
    // follow.
    pointer.release(Qt::Key_Up);
    pointer.release(Qt::Key_Down);
    pointer.hold(Qt::Key_Left);
    // 20 ticks would cover 160 pixels and only 34 are left, so the pointer must stop at 0 and not
    // go negative.
    for (int i = 0; i < 20; ++i)
        pointer.tick();
    EXPECT_EQ(pointer.position(), QPointF(0, 22)) << "clamped at the left edge";
    pointer.release(Qt::Key_Left);
    pointer.hold(Qt::Key_Down);
    for (int i = 0; i < 20; ++i)
        pointer.tick();
    // From 22 the lower edge is reached on the fifth tick. The limit is the view's height itself,
    // 60, not 59.
    EXPECT_EQ(pointer.position(), QPointF(0, 60));
    pointer.stop();
}

// Runs in real time. The waits are upper limits, so a slow machine has some room before the test
// fails.
TEST(VirtualPointer, HidesAfterThreeSecondsAndPressesBriefly) {
    VirtualPointer pointer;
    pointer.setViewSize(QSizeF(100, 100));
    pointer.place();
    pointer.press();
    EXPECT_TRUE(pointer.isPressed());
    EXPECT_TRUE(test::waitFor([&] { return !pointer.isPressed(); }, std::chrono::seconds(1)));
    // The press ends well before the pointer hides, so it must still be showing here.
    EXPECT_TRUE(pointer.isVisible());
    EXPECT_TRUE(test::waitFor([&] { return !pointer.isVisible(); }, std::chrono::seconds(5)));
    pointer.stop();
}

// The return value says whether the key was consumed; false leaves it to others. The same keys are
// tried before and after setTv(true), so the difference comes from that switch alone.
TEST(VideoEmbedPlayerController, TelevisionKeysDrivePointerOthersGoToThePage) {
    VideoEmbedPlayerController controller;
    controller.setViewSize(QSizeF(1280, 720));
    // Elsewhere than on a television every key is the page's.
    for (int key : {Qt::Key_Up, Qt::Key_Return, Qt::Key_Space})
        EXPECT_FALSE(controller.keyPressed(key));

    controller.setTv(true);
    QSignalSpy scripts(&controller, &VideoEmbedPlayerController::runScript);
    // Press and release are expected separately, because a page that got only one half of a key
    // would see it stuck or released without a press.
    struct Case {
        int key;
        bool consumedDown;
        bool consumedUp;
        bool clicks;
    };
    const Case cases[] = {
        {Qt::Key_Up, true, true, false},       {Qt::Key_Right, true, true, false},
        {Qt::Key_Select, true, true, true},    {Qt::Key_Return, true, true, true},
        {Qt::Key_Enter, true, true, true},     {Qt::Key_Space, true, true, true},
        {Qt::Key_Escape, false, false, false}, {Qt::Key_Back, false, false, false},
        {Qt::Key_M, false, false, false},
    };
    for (const Case& c : cases) {
        // Clears the earlier rows' scripts, so the count belongs to this key alone.
        scripts.clear();
        EXPECT_EQ(controller.keyPressed(c.key), c.consumedDown) << c.key;
        // The release also keeps an arrow from staying held into the next row.
        EXPECT_EQ(controller.keyReleased(c.key), c.consumedUp) << c.key;
        // Exactly one script for press and release together; clicking on both would give two.
        EXPECT_EQ(scripts.count(), c.clicks ? 1 : 0) << c.key;
    }
}

// The script scales from view to page coordinates when it runs: in a page 640 wide, x = 320 of a
// 1280 wide view lands at 160.
TEST(VideoEmbedPlayerController, ClickScriptCarriesViewAndPointer) {
    // A zero and a fraction check the fixed two decimals: 0 is written as 0.00 and 12.5 as 12.50.
    const QString script = EmbedPageScripts::click(QPointF(0, 12.5), QSizeF(1280, 720));
    EXPECT_TRUE(script.contains("const viewWidth = 1280.00;"));
    EXPECT_TRUE(script.contains("const viewHeight = 720.00;"));
    EXPECT_TRUE(script.contains("const x = 0.00 * window.innerWidth / viewWidth;"));
    EXPECT_TRUE(script.contains("const y = 12.50 * window.innerHeight / viewHeight;"));
    // A placeholder left in the text would break the script in the page.
    EXPECT_FALSE(script.contains("__X__"));
}

// One controller goes through all the stages, so each block starts from the state the one before
// it left.
TEST(VideoEmbedPlayerController, SpinnerAndErrorPanelFollowTheLoad) {
    VideoEmbedPlayerController controller;
    EXPECT_TRUE(controller.isLoading());
    controller.loadProgress(99);
    EXPECT_TRUE(controller.isLoading());
    controller.loadProgress(100);
    // Progress alone ends the spinner; neither loadSucceeded() nor loadFailed() has been called
    // yet.
    EXPECT_FALSE(controller.isLoading()) << "past 99 before the load ends";

    controller.loadStarted();
    controller.loadFailed(QStringLiteral("Connection refused"), -102);
    EXPECT_FALSE(controller.isLoading());
    EXPECT_EQ(controller.errorText(), "Connection refused");

    QSignalSpy reload(&controller, &VideoEmbedPlayerController::reloadRequested);
    // Asks the view for a reload, and already shows the spinner and clears the error before any
    // new load event arrives.
    controller.retry();
    EXPECT_EQ(reload.count(), 1);
    EXPECT_TRUE(controller.isLoading());
    EXPECT_FALSE(controller.hasError());

    // A refused navigation aborts the load; that is no error to show.
    controller.loadFailed(QStringLiteral("Aborted"), -3);
    EXPECT_FALSE(controller.hasError());
    // The spinner that retry() turned on must still end, or it would turn forever over a page that
    // stays as it was.
    EXPECT_FALSE(controller.isLoading());

    QSignalSpy scripts(&controller, &VideoEmbedPlayerController::runScript);
    controller.loadStarted();
    controller.loadSucceeded();
    // Fatal on purpose: the next lines index into the list and would read past its end if scripts
    // were missing.
    ASSERT_EQ(scripts.count(), 4);
    // Argument 0 is the script's text, argument 1 whether its result is logged.
    EXPECT_TRUE(scripts[0][0].toString().contains("__taveloLateAdBlocker"));
    EXPECT_TRUE(scripts[1][1].toBool()) << "only the diagnostics result is logged";
    EXPECT_FALSE(controller.isLoading());

    EXPECT_TRUE(controller.refuseNavigation(QUrl()));
    EXPECT_TRUE(controller.refuseNavigation(QUrl("javascript:void(0)")));
    EXPECT_FALSE(controller.refuseNavigation(QUrl("https://player.example/embed/1")));
    // Two of the three calls refused but the count is one, so a refusal is not always counted.
    EXPECT_EQ(controller.blockedNavigations(), 1);
}
