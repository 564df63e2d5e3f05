// The whole desktop app on the demo backend, walked with the keyboard as a user without a mouse
// walks it: on every page Tab reaches the page's controls (and Shift+Tab walks back), each focus
// stop is named in the accessibility tree, has a role and shows its ring, and Enter on a focused
// control does what a click does.
//
// With TAVELO_SCREENSHOT_DIR set it saves a picture of some pages with the ring on a control.
#include "DemoBackend.h"
#include "TestSupport.h"
#include "router/Router.h"
#include "startup/AppMain.h"

#include <QAccessible>
#include <QDir>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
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
    // Rows whose cards are still one Tab stop each (the title page's cast, the person's credits):
    // Shift+Tab into such a row lands on the last card the row has made and skips the cards
    // beyond it. Until those rows are one stop walked with the arrows, the walk back is only
    // checked to reach the page.
    bool backSkipsCards = false;
};

TEST_F(DesktopApp, EveryStopOfEveryPageIsNamedHasARoleAndShowsItsRing) {
    const Page pages[] = {
        {"/", {"navRailToggle", "navRailItem0"}, "home"},
        {"/search", {"navRailToggle"}, nullptr},
        {"/media/movie/300011", {}, "title", true},
        {"/media/tv/400009", {}, nullptr},
        {"/person/7001", {}, "person", true},
        {"/genre/28", {}, nullptr},
        {"/network/213", {}, nullptr},
        {"/library", {"navRailToggle"}, "library"},
        {"/library/history", {}, nullptr},
        {"/watchlist", {"navRailToggle"}, nullptr},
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
        // Shift+Tab walks the same stops back.
        const QList<Stop> back = walk(Qt::ShiftModifier);
        if (page.backSkipsCards) {
            EXPECT_GT(back.size(), 0);
            EXPECT_LE(back.size(), stops.size());
        } else {
            EXPECT_EQ(back.size(), stops.size());
        }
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

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // As the host does before the application object: OpenGL and the web engine.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngineQuick::initialize();
    const test::IsolatedHome home;
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("TaveloA11yTests"));
    return RUN_ALL_TESTS();
}
