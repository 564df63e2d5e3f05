// The page frame's connectivity pill as drawn: position, text and route rules in the real QML,
// driven by a fake connectivity source. With TAVELO_SCREENSHOT_DIR set it also saves what it drew.
#include "FakeConnectivitySource.h"
#include "TestSupport.h"
#include "network/presentation/NetworkBloc.h"
#include "network/presentation/NetworkStatusController.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <memory>

using namespace tavelo;
using Reachability = ConnectivitySource::Reachability;

namespace {

// Members are destroyed in reverse order: the bloc first, then the root item, the window and last
// the engine, which has to outlive the items it created.
class OverlayScene {
public:
    // Failures are thrown because GoogleTest's ASSERT macros return from the function and cannot
    // be used in a constructor.
    OverlayScene() {
        engine.addImportPath(qEnvironmentVariable("TAVELO_BINARY_DIR") + QStringLiteral("/qml"));
        QQmlComponent component(&engine);
        component.setData(
            R"(
            import QtQuick
            import Tavelo
            NetworkStatusOverlay {
                width: 1280; height: 720
                router: QtObject { property string location: "/" }
                Rectangle { anchors.fill: parent; color: "#20242c" }
            })",
            QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("OverlayScene.qml"))));
        if (!component.isReady())
            throw std::runtime_error(component.errorString().toStdString());
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!root)
            throw std::runtime_error("the overlay could not be created");
        window.resize(1280, 720);
        // This sets the visual parent only; `root` still owns the item.
        root->setParentItem(window.contentItem());
        window.show();
        // The bloc takes ownership on the next line, and `source` remains as a plain pointer for
        // the tests to drive.
        source = new test::FakeConnectivitySource(Reachability::Online);
        bloc = std::make_unique<NetworkBloc>(std::unique_ptr<ConnectivitySource>(source));
        root->setProperty("networkBloc", QVariant::fromValue(bloc.get()));
    }

    QQuickItem* pill() const { return root->property("pill").value<QQuickItem*>(); }
    QQuickItem* pageArea() const {
        return root->findChild<QQuickItem*>(QStringLiteral("pageArea"));
    }
    // The router in the scene is a bare object with a `location` property, so writing to it is all
    // that navigation takes here.
    void go(const QString& location) {
        root->property("router").value<QObject*>()->setProperty("location", location);
    }
    // The pill's resting place when shown: its bottom edge `offset` above the page's bottom.
    qreal shownY(int offset) const { return pageArea()->height() - offset - pill()->height(); }
    // The pill moves by animation, so its position is polled until it is within half a pixel of
    // the target.
    bool settlesAt(qreal y) const {
        return test::waitFor([&] { return qAbs(pill()->y() - y) < 0.5; });
    }
    // Does nothing unless the screenshot folder is set, so the checks do not depend on it.
    void shoot(const char* name) {
        const QString dir = qEnvironmentVariable("TAVELO_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            window.grabWindow().save(dir + QLatin1Char('/') + QLatin1String(name));
    }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    test::FakeConnectivitySource* source = nullptr;
    std::unique_ptr<NetworkBloc> bloc;
};

} // namespace

TEST(NetworkStatusOverlay, PillSlidesInAboveTheSectionBarAndOutOnHiddenRoutes) {
    OverlayScene scene;
    QQuickItem* pill = scene.pill();
    ASSERT_TRUE(pill);
    EXPECT_TRUE(scene.root->property("titleBarShown").toBool());
    EXPECT_DOUBLE_EQ(scene.pageArea()->height(), 720 - 40) << "the title bar sits above the pages";
    EXPECT_FALSE(pill->isVisible()) << "hidden at start-up";

    scene.source->set(Reachability::Disconnected);
    // The page area is 680 high, so with the section offset of 96 the pill's bottom edge comes to
    // rest at 584.
    ASSERT_TRUE(scene.settlesAt(scene.shownY(96)));
    EXPECT_TRUE(pill->isVisible());
    EXPECT_EQ(pill->property("text").toString(), QStringLiteral("No internet connection"));
    scene.shoot("pill_offline_home.png");

    scene.go(QStringLiteral("/movie/550"));
    // A detail page has no section bar, so the offset shrinks to 24 and the bottom edge moves down
    // to 656.
    ASSERT_TRUE(scene.settlesAt(scene.shownY(24)));

    scene.source->set(Reachability::Online);
    // Read without waiting: the text changes with the signal, while the pill's position may lag
    // behind.
    EXPECT_EQ(pill->property("text").toString(), QStringLiteral("Back online"));
    scene.shoot("pill_back_online.png");

    // Offline again before the route changes, so it is the route that hides the pill and not the
    // end of the "Back online" period.
    scene.source->set(Reachability::Disconnected);
    scene.go(QStringLiteral("/settings"));
    // Parked with its bottom edge 80 below the page's bottom edge, out of sight.
    ASSERT_TRUE(scene.settlesAt(scene.pageArea()->height() + 80 - pill->height()));
    // Checked after the pill has settled, since it has to stay visible while it slides out.
    EXPECT_FALSE(pill->isVisible());
}
