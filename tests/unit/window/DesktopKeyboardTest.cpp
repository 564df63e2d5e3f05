// The whole desktop app on the demo backend, walked with the keyboard as a user without a mouse
// walks it: on every page Tab reaches the page's controls (and Shift+Tab walks back), each focus
// stop is named in the accessibility tree, has a role and shows its ring, and Enter on a focused
// control does what a click does.
//
// With TAVELO_SCREENSHOT_DIR set it saves a picture of some pages with the ring on a control.
#include "DemoBackend.h"
#include "TestSupport.h"
#include "WebEngineExit.h"
#include "models/CastMember.h"
#include "router/Router.h"
#include "startup/AppMain.h"

#include <QAccessible>
#include <QDir>
#include <QGuiApplication>
#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace tavelo;
using namespace std::chrono_literals;

namespace {

// One start of the app for the whole suite: it owns process-wide singletons.
class DesktopApp : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        backend_ = std::make_unique<test::DemoBackend>();
        AppMain::Options options;
        options.configPath = backend_->envPath();
        app_ = std::make_unique<AppMain>(options);
        started_ = false;
        start_.emplace([](AppMain& app, bool& done) -> QCoro::Task<> {
            co_await app.main();
            done = true;
        }(*app_, started_));
        test::waitFor([] { return started_ && window() && window()->isExposed(); }, 60s);
    }
    static void TearDownTestSuite() {
        app_.reset();
        start_.reset();
        backend_.reset();
    }

    // The app's main window (the root view is made by a component, not loaded by the engine).
    static QQuickWindow* window() {
        for (QWindow* w : QGuiApplication::topLevelWindows()) {
            if (auto* quick = qobject_cast<QQuickWindow*>(w); quick && quick->isVisible())
                return quick;
        }
        return nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(started_) << "the app did not start";
        ASSERT_TRUE(window());
        window()->requestActivate();
        ASSERT_TRUE(test::waitFor([] { return QGuiApplication::focusWindow() == window(); }));
    }

    // Opens `path` and lets its content arrive.
    static void open(const QString& path, const QVariant& payload = {}) {
        Router::instance()->go(path, payload);
        test::waitFor([] { return false; }, 2500ms);
    }

    static QQuickItem* focused() { return window()->activeFocusItem(); }

    static QString describe(QQuickItem* item) {
        if (!item)
            return QStringLiteral("(nothing)");
        QString name = item->objectName();
        if (name.isEmpty())
            name = QString::fromLatin1(item->metaObject()->className());
        return name;
    }

    // What a stop looks like to assistive technology and to the eye.
    struct Stop {
        QString what; // described while the item lives: a list may recycle it later
        QString name;
        QAccessible::Role role = QAccessible::NoRole;
        bool ring = false;
    };
    static Stop inspect(QQuickItem* item) {
        Stop stop;
        stop.what = describe(item);
        if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(item)) {
            stop.name = a->text(QAccessible::Name);
            stop.role = a->role();
        }
        // The shared ring (FocusRing) or a control's own, named "focusRing" either way.
        const auto rings = item->findChildren<QQuickItem*>(QStringLiteral("focusRing"));
        for (QQuickItem* ring : rings)
            stop.ring = stop.ring || (ring->isVisible() && ring->opacity() > 0);
        return stop;
    }

    // Tab from the page's start until the focus comes back round; every distinct stop in order.
    static QList<Stop> walk(Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The walk ends when the focus is back on its first stop. Lists make and drop cards as
        // the focus scrolls them, so a later card may live where a dropped one did: only the
        // first stop, which stays, marks the end of the round.
        QList<Stop> stops;
        QQuickItem* first = nullptr;
        for (int i = 0; i < 120; ++i) {
            QTest::keyClick(window(), Qt::Key_Tab, modifiers);
            test::waitFor([] { return false; }, 30ms);
            QQuickItem* item = focused();
            if (!item)
                continue;
            if (item == first)
                break;
            if (!first)
                first = item;
            stops << inspect(item);
        }
        return stops;
    }

    static void shoot(const QString& name) {
        const QString dir = qEnvironmentVariable("TAVELO_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            window()->grabWindow().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

    static QQuickItem* find(QQuickItem* from, const QString& name) {
        if (!from)
            return nullptr;
        if (from->objectName() == name && from->isVisible())
            return from;
        for (QQuickItem* child : from->childItems()) {
            if (QQuickItem* found = find(child, name))
                return found;
        }
        return nullptr;
    }

    // Tabs until the focused item satisfies `accept`; false when none does.
    static bool tabUntil(const std::function<bool(QQuickItem*)>& accept) {
        for (int i = 0; i < 120; ++i) {
            QTest::keyClick(window(), Qt::Key_Tab);
            test::waitFor([] { return false; }, 20ms);
            if (focused() && accept(focused()))
                return true;
        }
        return false;
    }
    static bool tabTo(const QString& name) {
        return tabUntil([&](QQuickItem* item) { return item->objectName() == name; });
    }

    // The list or grid view a card belongs to, or null.
    static QQuickItem* viewOf(QQuickItem* item) {
        for (QQuickItem* p = item ? item->parentItem() : nullptr; p; p = p->parentItem()) {
            if (p->inherits("QQuickItemView"))
                return p;
        }
        return nullptr;
    }
    static bool tabToCardOf(const QString& view) {
        return tabUntil([&](QQuickItem* item) {
            const QQuickItem* v = viewOf(item);
            return v && v->objectName() == view;
        });
    }

    static QStringList describeAll(const QList<Stop>& stops) {
        QStringList all;
        for (const Stop& stop : stops)
            all << stop.what;
        return all;
    }
    // Whether `back`, walked with Shift+Tab, is the round of `forth` the other way: both start
    // wherever the focus stood, so one is the other reversed and turned.
    static bool sameRoundBack(const QList<Stop>& forth, const QList<Stop>& back) {
        const QStringList a = describeAll(forth);
        QStringList b = describeAll(back);
        std::reverse(b.begin(), b.end());
        if (a.size() != b.size())
            return false;
        for (qsizetype shift = 0; shift < b.size(); ++shift) {
            if (b.mid(shift) + b.mid(0, shift) == a)
                return true;
        }
        return a.isEmpty();
    }

    static std::unique_ptr<test::DemoBackend> backend_;
    static std::unique_ptr<AppMain> app_;
    static inline bool started_ = false;
    static inline std::optional<QCoro::Task<>> start_;
};
std::unique_ptr<test::DemoBackend> DesktopApp::backend_;
std::unique_ptr<AppMain> DesktopApp::app_;

struct Page {
    const char* path;
    // Controls the walk must reach (object names), beyond the rail and the title bar.
    QStringList reaches;
    const char* screenshot = nullptr;
};

TEST_F(DesktopApp, EveryStopOfEveryPageIsNamedHasARoleAndShowsItsRing) {
    const Page pages[] = {
        {"/", {"navRailToggle", "navRailItem0"}, "home"},
        {"/search", {"navRailToggle"}, nullptr},
        {"/media/movie/300011", {}, "title"},
        {"/media/tv/400009", {}, nullptr},
        {"/person/7001", {}, "person"},
        {"/genre/28", {}, nullptr},
        {"/network/213", {}, nullptr},
        {"/library", {"navRailToggle"}, "library"},
        {"/library/history", {}, nullptr},
        {"/library/watchlist", {"navRailToggle"}, nullptr},
        {"/library/settings", {}, "settings"},
        {"/downloads", {}, nullptr},
        {"/live-sports", {}, nullptr},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.path);
        open(QLatin1String(page.path));
        const QList<Stop> stops = walk();
        QStringList reached;
        for (const Stop& stop : stops) {
            const QString& what = stop.what;
            reached << what;
            EXPECT_FALSE(stop.name.trimmed().isEmpty()) << what.toStdString() << " has no name";
            EXPECT_NE(stop.role, QAccessible::NoRole) << what.toStdString() << " has no role";
            EXPECT_NE(stop.role, QAccessible::Client) << what.toStdString() << " has no role";
            EXPECT_TRUE(stop.ring) << what.toStdString() << " shows no ring";
        }
        // What a keyboard user meets, in order (read in the test's output when a page changes).
        std::printf("%s: %s\n", page.path, qPrintable(reached.join(QStringLiteral(", "))));
        // The window's controls are on every page, the rail's on the sections' pages.
        for (const QString& name : QStringList{"closeButton"} + page.reaches)
            EXPECT_TRUE(reached.contains(name))
                << name.toStdString()
                << " not reached; reached: " << reached.join(", ").toStdString();
        // Shift+Tab walks the same stops back, in the opposite order.
        const QList<Stop> back = walk(Qt::ShiftModifier);
        EXPECT_TRUE(sameRoundBack(stops, back))
            << "back: " << describeAll(back).join(", ").toStdString();
        if (page.screenshot &&
            tabTo(page.reaches.value(page.reaches.size() - 1, QStringLiteral("closeButton"))))
            shoot(QLatin1String(page.screenshot));
        Router::instance()->reset();
    }
}

TEST_F(DesktopApp, EnterDoesWhatAClickDoes) {
    Router::instance()->reset();
    open(QStringLiteral("/"));
    // A rail item: the library section opens.
    ASSERT_TRUE(tabTo(QStringLiteral("navRailItem3")));
    QTest::keyClick(window(), Qt::Key_Return);
    EXPECT_TRUE(test::waitFor([] { return Router::instance()->location() == "/library"; }));

    // A poster card of a home row: its title's page opens.
    open(QStringLiteral("/"));
    ASSERT_TRUE(tabUntil([](QQuickItem* item) {
        return QByteArray(item->metaObject()->className()).startsWith("MediaPosterTile");
    }));
    QTest::keyClick(window(), Qt::Key_Return);
    EXPECT_TRUE(test::waitFor(
        [] { return Router::instance()->location().startsWith(QLatin1String("/media/")); }));

    // A settings row opens its sheet; Enter on a choice in the sheet picks it and closes it.
    Router::instance()->reset();
    open(QStringLiteral("/library/settings"));
    ASSERT_TRUE(tabTo(QStringLiteral("autoDeleteRow")));
    QTest::keyClick(window(), Qt::Key_Return);
    ASSERT_TRUE(tabUntil([](QQuickItem* item) {
        return item->objectName().startsWith(QLatin1String("choice_")) &&
               !item->property("selected").toBool();
    }));
    const QString chosen = focused()->objectName().mid(7);
    EXPECT_TRUE(inspect(focused()).ring);
    QTest::keyClick(window(), Qt::Key_Return);
    EXPECT_TRUE(test::waitFor([&] {
        QQuickItem* row = find(window()->contentItem(), QStringLiteral("autoDeleteRow"));
        return row && row->property("value").toString() == chosen;
    })) << chosen.toStdString();
    Router::instance()->reset();
}

// A row or grid of cards is one Tab stop: the arrow keys walk its cards, each drawing its ring
// and named for assistive technology, and Tab leaves it.
TEST_F(DesktopApp, ArrowKeysWalkTheCardsOfARowOrGridThatIsOneTabStop) {
    struct Cards {
        const char* path;
        const char* view;
        bool grid;
    };
    const Cards cases[] = {
        {"/media/movie/300011", "castSectionList", false},
        {"/person/7001", "knownForRow", false},
        {"/person/7001", "creditGrid", true},
        {"/genre/28", "titleGrid", true},
        {"/search", "streamingServices", false},
        {"/search", "exploreGenres", true},
        {"/live-sports", "liveSportsEvents", false},
    };
    // Where a card's centre lies in its view's content, whatever the scrolling and the growth of
    // a focused card.
    const auto at = [](QQuickItem* item) {
        return item->mapToItem(viewOf(item)->property("contentItem").value<QQuickItem*>(),
                               QPointF(item->width() / 2, item->height() / 2));
    };
    // The size the pictures of these rows are taken at.
    window()->resize(1280, 800);
    for (const Cards& c : cases) {
        SCOPED_TRACE(c.path + std::string(" ") + c.view);
        Router::instance()->reset();
        open(QLatin1String(c.path));
        ASSERT_TRUE(tabToCardOf(QLatin1String(c.view)));
        QQuickItem* first = focused();
        QQuickItem* view = viewOf(first);
        const QPointF from = at(first);
        // The view says what the row is; its current card says which card it is.
        const QAccessibleInterface* row = QAccessible::queryAccessibleInterface(view);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->role(), QAccessible::List);
        EXPECT_FALSE(row->text(QAccessible::Name).isEmpty());

        QTest::keyClick(window(), Qt::Key_Right);
        QQuickItem* next = focused();
        ASSERT_NE(next, first);
        ASSERT_EQ(viewOf(next), view);
        EXPECT_NEAR(at(next).y(), from.y(), 0.5);
        EXPECT_GT(at(next).x(), from.x());
        const Stop stop = inspect(next);
        EXPECT_TRUE(stop.ring) << stop.what.toStdString();
        EXPECT_FALSE(stop.name.isEmpty()) << stop.what.toStdString();
        EXPECT_NE(stop.name, inspect(first).name);
        if (!qEnvironmentVariableIsEmpty("TAVELO_SCREENSHOT_DIR")) {
            test::waitFor([] { return false; }, 400ms); // the card's poster at its new size
            shoot(QStringLiteral("cards-") + QLatin1String(c.view));
        }

        if (c.grid) {
            QTest::keyClick(window(), Qt::Key_Down);
            ASSERT_EQ(viewOf(focused()), view);
            EXPECT_NEAR(at(focused()).x(), at(next).x(), 0.5);
            EXPECT_GT(at(focused()).y(), from.y());
            QTest::keyClick(window(), Qt::Key_Left);
            QTest::keyClick(window(), Qt::Key_Up);
            EXPECT_EQ(focused(), first);
        }
        // Tab leaves the view, Shift+Tab comes back to the card it left.
        QQuickItem* left = focused();
        QTest::keyClick(window(), Qt::Key_Tab);
        EXPECT_NE(viewOf(focused()), view);
        QTest::keyClick(window(), Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(focused(), left);
    }
    Router::instance()->reset();
}

// Enter on the third card of the cast row opens that person's page.
TEST_F(DesktopApp, EnterOnACastCardReachedWithTheArrowsOpensThePerson) {
    Router::instance()->reset();
    open(QStringLiteral("/media/movie/300011"));
    ASSERT_TRUE(tabToCardOf(QStringLiteral("castSectionList")));
    const int firstId = focused()->property("member").value<CastMember>().id;
    QTest::keyClick(window(), Qt::Key_Right);
    QTest::keyClick(window(), Qt::Key_Right);
    const CastMember third = focused()->property("member").value<CastMember>();
    EXPECT_NE(third.id, firstId);
    EXPECT_EQ(inspect(focused()).name, third.name);
    shoot(QStringLiteral("cast"));
    QTest::keyClick(window(), Qt::Key_Return);
    EXPECT_TRUE(test::waitFor([&] {
        return Router::instance()->location() == QStringLiteral("/person/%1").arg(third.id);
    })) << Router::instance()->location().toStdString();
    Router::instance()->reset();
}

} // namespace

// A web page takes every key it is given; Escape still leaves the player, and its back button is
// a named Tab stop with a ring.
TEST_F(DesktopApp, EscapeLeavesTheWebPlayerWhosePageHasTheKeys) {
    Router::instance()->reset();
    open(QStringLiteral("/live-sports"));
    ASSERT_TRUE(Router::instance()->push(QStringLiteral("/embed-player"),
                                         backend_->plainUrl("sports") + "/embed/demo-derby/main"));
    const auto player = [] {
        return find(window()->contentItem(), QStringLiteral("videoEmbedPlayerScreen"));
    };
    ASSERT_TRUE(test::waitFor([&] { return player() != nullptr; }, 10s));
    QQuickItem* back = find(player(), QStringLiteral("embedBackButton"));
    ASSERT_TRUE(back);
    back->forceActiveFocus(Qt::TabFocusReason);
    const Stop stop = inspect(back);
    EXPECT_EQ(stop.name, "Back");
    EXPECT_TRUE(stop.ring);

    QQuickItem* page = find(player(), QStringLiteral("embedWebView"));
    ASSERT_TRUE(page);
    page->forceActiveFocus(Qt::MouseFocusReason);
    test::waitFor([] { return false; }, 2000ms); // the page loads and has the keys
    QTest::keyClick(window(), Qt::Key_Escape);
    EXPECT_TRUE(test::waitFor([&] { return player() == nullptr; }, 10s))
        << "Escape did not leave the web player";
    Router::instance()->reset();
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // As the host does before the application object: OpenGL and the web engine.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngineQuick::initialize();
    const test::IsolatedHome home;
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("TaveloA11yTests"));
    // The web player starts the web engine's helpers: they must not outlive the results.
    test::leaveAfterResultsEndingHelpers();
    return RUN_ALL_TESTS();
}
