// The selector as drawn, in the real QML: the phone/desktop sheet and the television dialog,
// opened through ServerSelectorHelper with a fake web-player list and fake action services.
// With TAVELO_SCREENSHOT_DIR set it also saves what it drew.
#include "TestGate.h"
#include "TestSupport.h"
#include "form_factor/FormFactor.h"
#include "registry/RootControllers.h"
#include "registry/ServiceLocator.h"
#include "streaming_server/presentation/ServerSelectorHelper.h"
#include "streaming_server/presentation/StreamingServerBloc.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>

using namespace tavelo;

namespace {

// Hands out `servers` exactly as given, with no sorting or filtering, so the tests' own lists
// decide the order that is drawn. With `waitForGate` set, a fetch stays suspended until the gate
// opens, which holds the selector in its loading state.
class FakeRepository : public StreamingServerRepository {
public:
    QCoro::Task<QList<StreamingServer>> fetchServers() override {
        if (waitForGate)
            co_await qCoro(&gate, &test::TestGate::opened);
        co_return servers;
    }
    QList<StreamingServer> servers;
    bool waitForGate = false;
    test::TestGate gate;
};

// One window with a calling item, a selector opened from it, and the fakes behind both. The fakes
// are installed in process-wide places (form factor, service locator, helper services), so only
// one scene may live at a time. The lambdas capture `this`, so a scene must stay where it was
// built.
class SelectorScene {
public:
    explicit SelectorScene(bool tv, QList<StreamingServer> servers, bool slowList = false) {
        // Set before anything is built, because the form factor decides which selector opens: the
        // dialog for television, the bottom sheet otherwise.
        FormFactor::instance()->setIsTv(tv);
        repository.servers = std::move(servers);
        // Both repository fields must be filled before RootControllers is made below: its fetch
        // starts at once and reads `waitForGate` when it begins.
        repository.waitForGate = slowList;
        // The locator outlives each scene and may still hold a factory that captured an earlier
        // one, so it is emptied before this scene registers its own.
        sl().reset();
        sl().registerFactory<StreamingServerBloc>(
            [this] { return std::make_unique<StreamingServerBloc>(repository); });

        ServerSelectorServices services;
        services.sendPlayStart = [](const AnalyticsDetails&) {};
        services.haptic = [] {};
        // The ad answers true without pausing, so a choice goes on to `navigate` with nothing to
        // wait for.
        services.showAd = [](QPointer<QQuickItem>) -> QCoro::Task<std::optional<bool>> {
            co_return true;
        };
        services.recordToHistory = [](const MediaListModel&) {};
        // Nothing is really opened: the path and payload are recorded for the test to read, and
        // true reports that the navigation was taken.
        services.navigate = [this](const QString& path, const QVariant& payload) {
            navigations << qMakePair(path, payload);
            return true;
        };
        services.now = [] { return QDateTime::currentDateTime(); };
        ServerSelectorHelper::setServices(services);
        // Kept so that useAppPages() and closeRoutes() can change `canOpen` alone and install the
        // set again with the other fakes intact.
        services_ = services;
        // The root's controllers: the web-player list is fetched at once.
        controllers = std::make_unique<RootControllers>();

        // The inline scene imports Tavelo, which the engine can only find with the build's QML
        // folder on its import path. TAVELO_BINARY_DIR must therefore be set when the tests run.
        engine.addImportPath(qEnvironmentVariable("TAVELO_BINARY_DIR") + QStringLiteral("/qml"));
        QQmlComponent component(&engine);
        component.setData(
            R"(
            import QtQuick
            import Tavelo
            Rectangle {
                width: 1280; height: 720
                color: "#0b0d12"
                Item { objectName: "caller"; width: 200; height: 60 }
            })",
            QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("SelectorScene.qml"))));
        // A constructor cannot use ASSERT_*, so a QML error is thrown with its text and fails the
        // test with the reason.
        if (!component.isReady())
            throw std::runtime_error(component.errorString().toStdString());
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!root)
            throw std::runtime_error("the scene could not be created");
        // The window gets television proportions or a narrow upright phone shape, and the root is
        // resized to match, replacing the 1280 by 720 written in its QML.
        window.resize(tv ? 1280 : 420, tv ? 720 : 860);
        root->setSize(window.size());
        // This sets only the visual parent. Ownership stays with `root`, but without it the caller
        // would belong to no window and the selector would not open.
        root->setParentItem(window.contentItem());
        window.show();
        window.requestActivate();
        caller = root->findChild<QQuickItem*>(QStringLiteral("caller"));
    }
    // The helper's services go first because `navigate` points into this scene, and the form
    // factor returns to phone for the next test. The QML tree is destroyed before the controllers,
    // and objects waiting in deleteLater() are flushed while the engine, window and repository
    // members still exist.
    ~SelectorScene() {
        ServerSelectorHelper::setServices(std::nullopt);
        FormFactor::instance()->setIsTv(false);
        root.reset();
        controllers.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Routes open where the app's own route table has a page for them.
    void useAppPages() {
        services_.canOpen = ServerSelectorServices::defaults().canOpen;
        ServerSelectorHelper::setServices(services_);
    }
    // These routes have no screen from now on.
    void closeRoutes(const QStringList& routes) {
        // The list is copied into the lambda, so the caller's may be a temporary. Routes not named
        // in it count as open.
        services_.canOpen = [routes](const QString& route) { return !routes.contains(route); };
        ServerSelectorHelper::setServices(services_);
    }

    QObject* open(const MediaListModel& media, std::optional<int> s = {},
                  std::optional<int> e = {}) {
        // Held in a QPointer, so `popup` becomes null by itself once the selector is destroyed. A
        // null result means that nothing opened, and then there is nothing to wait for.
        popup = ServerSelectorHelper::open(caller, media, s, e);
        if (popup)
            test::waitFor([&] { return popup->property("opened").toBool(); });
        return popup;
    }
    QQuickItem* find(const QString& name) const {
        // Items declared in a popup are its own QObject children.
        return popup ? popup->findChild<QQuickItem*>(name) : nullptr;
    }
    // A missing item and a hidden one both give false. isVisible() also takes the ancestors into
    // account, so an item inside a hidden section counts as not shown.
    bool shown(const QString& name) const {
        QQuickItem* item = find(name);
        return item && item->isVisible();
    }
    // Every item drawn inside the popup named `name` (Repeater rows are only visual children).
    QList<QQuickItem*> all(const QString& name) const {
        QList<QQuickItem*> found;
        // Walks the visual tree breadth first from the popup's content item. Unlike find(), it
        // reads `popup` without a check, so a selector must be open.
        QList<QQuickItem*> pending{popup->property("contentItem").value<QQuickItem*>()};
        while (!pending.isEmpty()) {
            QQuickItem* item = pending.takeFirst();
            if (!item)
                continue;
            if (item->objectName() == name)
                found << item;
            pending << item->childItems();
        }
        return found;
    }
    // The web rows' names and badges as drawn, top to bottom.
    QStringList rows() const {
        QList<QQuickItem*> labels = all(QStringLiteral("webPlayerName"));
        // The walk gives tree order, which need not be the order on screen, so the labels are
        // sorted by their vertical place in the scene.
        std::sort(labels.begin(), labels.end(), [](QQuickItem* a, QQuickItem* b) {
            return a->mapToScene({}).y() < b->mapToScene({}).y();
        });
        QStringList out;
        for (QQuickItem* label : labels) {
            if (!label->isVisible())
                continue;
            QString text = label->property("text").toString();
            // The badge is a sibling of the name label and its text sits in its first child. A
            // visible HD badge turns "Nova Player" into "Nova Player [HD]"; a hidden or absent one
            // leaves the name bare.
            for (QQuickItem* sibling : label->parentItem()->childItems())
                if (sibling->objectName() == QLatin1String("webPlayerBadge") &&
                    sibling->isVisible())
                    text +=
                        " [" + sibling->childItems().value(0)->property("text").toString() + "]";
            out << text;
        }
        return out;
    }
    // Without the variable this returns at once, so an ordinary run neither waits nor writes. The
    // folder must already exist, as saving an image does not create it.
    void shoot(const char* name) {
        const QString dir = qEnvironmentVariable("TAVELO_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QTest::qWait(300); // let the enter transition and the first frame settle
            window.grabWindow().save(dir + QLatin1Char('/') + QLatin1String(name));
        }
    }

    // Declared first and so destroyed last: the blocs made by the factory use this repository by
    // reference.
    FakeRepository repository;
    std::unique_ptr<RootControllers> controllers;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    QPointer<QQuickItem> caller;
    QPointer<QObject> popup;
    QList<QPair<QString, QVariant>> navigations;

private:
    ServerSelectorServices services_;
};

// Listed in priority order already, since the fake does not sort. The first has neither badge nor
// query, which covers the bare row and an address without a question mark.
const QList<StreamingServer> kServers{
    StreamingServer(
        {.name = "Zephyr Stream", .baseUrl = "https://p.example/embed/zephyr", .priority = 1}),
    StreamingServer({.name = "Nova Player",
                     .baseUrl = "https://p.example/embed/nova",
                     .query = "autoplay=1",
                     .badge = "HD",
                     .priority = 2}),
    StreamingServer({.name = "Saffron Screen",
                     .baseUrl = "https://p.example/embed/saffron",
                     .badge = "4K",
                     .priority = 5}),
};

MediaListModel series() {
    MediaListModel::Fields f;
    f.id = 1399;
    f.title = QString("Dark Waters");
    f.mediaType = "tv";
    return MediaListModel(std::move(f));
}

} // namespace

TEST(ServerSelectorSheet, ShowsTheRoadsAndTheWebPlayersAndPlaysTheChosenOne) {
    SelectorScene scene(false, kServers);
    ASSERT_TRUE(scene.open(series(), 2, 5));
    // The class name of a QML type carries a generated suffix after an underscore, so only the
    // part before the first underscore is compared.
    EXPECT_EQ(QString(scene.popup->metaObject()->className()).section('_', 0, 0),
              "ServerSelectorBottomSheet");
    EXPECT_TRUE(scene.shown("selectorTitle"));
    EXPECT_EQ(scene.find("selectorTitle")->property("text"), "Select Streaming Source");
    EXPECT_TRUE(scene.shown("nativeCard"));
    EXPECT_EQ(scene.find("nativeCard")->property("subtitle"),
              "Multi-Quality • Subtitles • Fast & Stable");
    EXPECT_TRUE(scene.shown("server2Card"));
    EXPECT_EQ(scene.find("server2Card")->property("subtitle"),
              "Multi-Server • Multi-Quality • Multi-Lang");
    // The list arrives asynchronously, so the rows are read only after the heading has appeared.
    ASSERT_TRUE(test::waitFor([&] { return scene.shown("webPlayerHeading"); }));
    EXPECT_EQ(scene.rows(),
              (QStringList{"Zephyr Stream", "Nova Player [HD]", "Saffron Screen [4K]"}));
    scene.shoot("server_selector_sheet.png");
    // The rows' chevrons line up at the right edge, with a badge or without.
    QList<qreal> chevronEnds;
    for (QQuickItem* chevron : scene.all(QStringLiteral("webPlayerChevron")))
        if (chevron->isVisible())
            chevronEnds << chevron->mapToScene(QPointF(chevron->width(), 0)).x();
    // Checks the count first, so that the comparison below cannot pass merely because no chevron
    // was found.
    ASSERT_EQ(chevronEnds.size(), 3);
    for (const qreal end : chevronEnds)
        EXPECT_DOUBLE_EQ(end, chevronEnds.first());

    // A tap on the second row plays that web player and closes the sheet.
    QList<QQuickItem*> names = scene.all(QStringLiteral("webPlayerName"));
    auto nova = std::find_if(names.begin(), names.end(), [](QQuickItem* i) {
        return i->property("text") == QStringLiteral("Nova Player");
    });
    ASSERT_NE(nova, names.end());
    // A point 4 pixels into the label at half its height, in scene coordinates, which are also the
    // window coordinates that mouseClick() expects.
    const QPointF at = (*nova)->mapToScene(QPointF(4, (*nova)->height() / 2));
    QTest::mouseClick(&scene.window, Qt::LeftButton, {}, at.toPoint());
    ASSERT_TRUE(test::waitFor([&] { return !scene.navigations.isEmpty(); }));
    EXPECT_EQ(scene.navigations[0].first, "/embed-player");
    // The base address is followed by type, id, season and episode, then the server's own query:
    // /tv/1399/2/5 and ?autoplay=1.
    EXPECT_EQ(scene.navigations[0].second,
              QVariant("https://p.example/embed/nova/tv/1399/2/5?autoplay=1"));
    EXPECT_TRUE(test::waitFor([&] { return scene.popup.isNull(); })) << "closed and released";
}

TEST(ServerSelectorSheet, ASkeletonWhileTheListLoadsAndOnlyTheTitleWithNothingToOffer) {
    {
        SelectorScene scene(false, kServers, true);
        ASSERT_TRUE(scene.open(series()));
        EXPECT_TRUE(scene.shown("webPlayerSkeleton"));
        EXPECT_FALSE(scene.shown("webPlayerHeading"));
        EXPECT_TRUE(scene.rows().isEmpty());
        // The gate remembers nothing, so opening it helps only a fetch that is already waiting.
        // The skeleton seen above shows that loading had begun.
        scene.repository.gate.open();
        ASSERT_TRUE(test::waitFor([&] { return scene.shown("webPlayerHeading"); }));
        EXPECT_FALSE(scene.shown("webPlayerSkeleton"));
        EXPECT_EQ(scene.rows().size(), 3);
    }
    {
        SelectorScene scene(false, {});
        ASSERT_TRUE(scene.open(series()));
        scene.popup->setProperty("nativeEnabled", false);
        scene.popup->setProperty("server2Enabled", false);
        // An item that stays hidden gives no event to wait for, so the event loop simply runs
        // briefly before the checks.
        QTest::qWait(50);
        EXPECT_TRUE(scene.shown("selectorTitle"));
        EXPECT_FALSE(scene.shown("nativeCard"));
        EXPECT_FALSE(scene.shown("server2Card"));
        EXPECT_FALSE(scene.shown("webPlayers")) << "no heading, no skeleton, no error text";
        scene.shoot("server_selector_sheet_empty.png");
    }
}

// With both routes closed, the second server and the web players disappear although the list has
// three entries, while the native card stays because it depends on neither route.
TEST(ServerSelectorSheet, OnlyRoadsWithAScreenAreOffered) {
    for (const bool tv : {false, true}) {
        SCOPED_TRACE(tv ? "television" : "phone");
        SelectorScene scene(tv, kServers);
        scene.closeRoutes({"/player", "/embed-player"});
        ASSERT_TRUE(scene.open(series()));
        QTest::qWait(50);
        EXPECT_TRUE(scene.shown("nativeCard"));
        EXPECT_FALSE(scene.shown("server2Card"));
        EXPECT_FALSE(scene.shown("webPlayers"));
    }
}

// Uses the app's real `canOpen` instead of a fake, so this fails if the second server's route
// loses its page.
TEST(ServerSelectorSheet, TheSecondServerIsOfferedNowThatItsPageExists) {
    for (const bool tv : {false, true}) {
        SCOPED_TRACE(tv ? "television" : "phone");
        SelectorScene scene(tv, kServers);
        scene.useAppPages();
        ASSERT_TRUE(scene.open(series()));
        QTest::qWait(50);
        EXPECT_TRUE(scene.shown("server2Card"));
        scene.shoot(tv ? "server_selector_dialog_server2.png"
                       : "server_selector_sheet_server2.png");
    }
}

// An item that belongs to no window, or no item at all, gives a null result instead of a popup.
TEST(ServerSelectorSheet, NothingOpensForAnItemOffScreen) {
    SelectorScene scene(false, kServers);
    QQuickItem loose;
    EXPECT_EQ(ServerSelectorHelper::open(&loose, series()), nullptr);
    EXPECT_EQ(ServerSelectorHelper::open(nullptr, series()), nullptr);
}

TEST(TvServerSelectorDialog, RemoteMovesThroughTheCardsAndRowsFromTheNativePlayer) {
    SelectorScene scene(true, kServers);
    ASSERT_TRUE(scene.open(series(), 1, 2));
    EXPECT_EQ(QString(scene.popup->metaObject()->className()).section('_', 0, 0),
              "TvServerSelectorDialog");
    EXPECT_EQ(scene.popup->property("width").toReal(), 480);
    // The limit is 85 percent of the 720 pixel window, which is 612.
    EXPECT_LE(scene.popup->property("height").toReal(), 720 * 0.85);
    EXPECT_EQ(scene.find("server2Card")->property("subtitle"), "")
        << "the second server has no line on television";
    ASSERT_TRUE(test::waitFor([&] { return scene.shown("webPlayerHeading"); }));

    QQuickItem* native = scene.find("nativeCard");
    QQuickItem* server2 = scene.find("server2Card");
    ASSERT_TRUE(test::waitFor([&] { return scene.window.activeFocusItem() == native; }))
        << "the native player has the focus first";
    // The focused card grows to 1.05 through an animation, so its scale is waited for, and so is
    // the return to 1.0 once the focus leaves.
    EXPECT_TRUE(test::waitFor([&] { return qFuzzyCompare(native->scale(), 1.05); }));
    scene.shoot("server_selector_tv.png");

    QTest::keyClick(&scene.window, Qt::Key_Down);
    EXPECT_EQ(scene.window.activeFocusItem(), server2);
    EXPECT_TRUE(test::waitFor([&] { return qFuzzyCompare(native->scale(), 1.0); }));
    // From the second server, the first press reaches Zephyr Stream and the next Nova Player, so
    // cards and web rows form one focus chain.
    QTest::keyClick(&scene.window, Qt::Key_Down);
    QTest::keyClick(&scene.window, Qt::Key_Down);
    EXPECT_EQ(scene.window.activeFocusItem()->property("name"), "Nova Player");
    QTest::keyClick(&scene.window, Qt::Key_Up);
    EXPECT_EQ(scene.window.activeFocusItem()->property("name"), "Zephyr Stream");
    QTest::keyClick(&scene.window, Qt::Key_Return);
    ASSERT_TRUE(test::waitFor([&] { return !scene.navigations.isEmpty(); }));
    EXPECT_EQ(scene.navigations[0].first, "/embed-player");
    // Zephyr Stream has no query, so the address ends after season 1 and episode 2.
    EXPECT_EQ(scene.navigations[0].second, QVariant("https://p.example/embed/zephyr/tv/1399/1/2"));
    EXPECT_TRUE(test::waitFor([&] { return scene.popup.isNull(); }));
}
