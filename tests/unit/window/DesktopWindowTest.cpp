// The desktop window's own controls as keyboard and assistive-technology users meet them: the
// title bar's buttons are reached with Tab, used with Enter or Space, ringed while focused and
// named in the accessibility tree; the resize frame has a grip on every edge and corner.
#include "TestSupport.h"

#include <QAccessible>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class Scene {
public:
    explicit Scene(const QByteArray& qml) {
        engine.addImportPath(qEnvironmentVariable("TAVELO_BINARY_DIR") + QStringLiteral("/qml"));
        QQmlComponent component(&engine);
        component.setData(qml, QUrl::fromLocalFile(QDir::current().filePath("Scene.qml")));
        if (!component.isReady())
            throw std::runtime_error(component.errorString().toStdString());
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        if (!root)
            throw std::runtime_error("the scene could not be created");
        window.resize(1280, 720);
        root->setParentItem(window.contentItem());
        window.show();
        window.requestActivate();
        tavelo::test::waitFor([&] { return window.isExposed(); });
    }
    // By object name through the visual tree (a Repeater's items are not QObject children).
    QQuickItem* item(const QString& name) const { return find(root.get(), name); }
    static QQuickItem* find(QQuickItem* from, const QString& name) {
        if (from->objectName() == name)
            return from;
        for (QQuickItem* child : from->childItems()) {
            if (QQuickItem* found = find(child, name))
                return found;
        }
        return nullptr;
    }

    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
};

// Names of the accessible buttons below `node`, depth first.
void collectButtons(QAccessibleInterface* node, QStringList& names) {
    if (!node)
        return;
    if (node->role() == QAccessible::Button)
        names << node->text(QAccessible::Name);
    for (int i = 0; i < node->childCount(); ++i)
        collectButtons(node->child(i), names);
}

} // namespace

TEST(DesktopTitleBar, WindowButtonsAreReachedByTabUsedByKeysAndNamed) {
    Scene scene(R"(
        import QtQuick
        import Tavelo.Core
        DesktopTitleBar { width: 1280 })");

    QStringList names;
    collectButtons(QAccessible::queryAccessibleInterface(&scene.window), names);
    EXPECT_EQ(names, (QStringList{"Minimize", "Maximize", "Close"}));

    for (const char* name : {"minimizeButton", "maximizeButton", "closeButton"}) {
        SCOPED_TRACE(name);
        QTest::keyClick(&scene.window, Qt::Key_Tab);
        QQuickItem* focused = scene.window.activeFocusItem();
        ASSERT_NE(focused, nullptr);
        EXPECT_EQ(focused->objectName(), QLatin1String(name));
        auto* ring = focused->findChild<QQuickItem*>(QStringLiteral("focusRing"));
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->isVisible());

        QSignalSpy activated(focused, SIGNAL(activated()));
        QTest::keyClick(&scene.window, Qt::Key_Space);
        QTest::keyClick(&scene.window, Qt::Key_Return);
        EXPECT_EQ(activated.count(), 2);
    }
    // The ring follows the focus: the buttons left behind show none.
    EXPECT_FALSE(scene.item(QStringLiteral("minimizeButton"))
                     ->findChild<QQuickItem*>(QStringLiteral("focusRing"))
                     ->isVisible());
}

TEST(WindowResizeFrame, HasAGripOnEveryEdgeAndCorner) {
    Scene scene(R"(
        import QtQuick
        import Tavelo.Core
        WindowResizeFrame { width: 1280; height: 720 })");
    const QSizeF size(1280, 720);
    struct Case {
        const char* name;
        Qt::Edges edges;
        QPointF inside; // a point of the window's border the grip must cover
    };
    const Case cases[] = {
        {"resizeTop", Qt::TopEdge, {640, 1}},
        {"resizeBottom", Qt::BottomEdge, {640, 719}},
        {"resizeLeft", Qt::LeftEdge, {1, 360}},
        {"resizeRight", Qt::RightEdge, {1279, 360}},
        {"resizeTopLeft", Qt::TopEdge | Qt::LeftEdge, {1, 1}},
        {"resizeTopRight", Qt::TopEdge | Qt::RightEdge, {1279, 1}},
        {"resizeBottomLeft", Qt::BottomEdge | Qt::LeftEdge, {1, 719}},
        {"resizeBottomRight", Qt::BottomEdge | Qt::RightEdge, {1279, 719}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QQuickItem* grip = scene.item(QLatin1String(c.name));
        ASSERT_NE(grip, nullptr);
        EXPECT_EQ(Qt::Edges(grip->property("edges").toInt()), c.edges);
        EXPECT_TRUE(grip->contains(grip->mapFromItem(scene.root.get(), c.inside)));
        // Thin: the page under the frame keeps its clicks.
        EXPECT_LE(qMin(grip->width(), grip->height()), 12);
    }
}

TEST(ExpandableNavRail, SectionsAndTheToggleAreReachedByTabAndUsedByKeys) {
    Scene scene(R"(
        import QtQuick
        import Tavelo.Core
        ExpandableNavRail { height: 720 })");
    QStringList expected;
    for (int i = 0; scene.item(QStringLiteral("navRailItem%1").arg(i)); ++i)
        expected << QStringLiteral("navRailItem%1").arg(i);
    ASSERT_FALSE(expected.isEmpty()) << "no sections in the rail";
    // Live sports follows the sections once its page exists.
    if (QQuickItem* live = scene.item(QStringLiteral("navRailLiveSports"));
        live && live->isVisible())
        expected << QStringLiteral("navRailLiveSports");
    expected << QStringLiteral("navRailToggle");

    QStringList reached;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(&scene.window, Qt::Key_Tab);
        QQuickItem* focused = scene.window.activeFocusItem();
        ASSERT_NE(focused, nullptr);
        reached << focused->objectName();
        auto* ring = focused->findChild<QQuickItem*>(QStringLiteral("focusRing"));
        ASSERT_NE(ring, nullptr) << focused->objectName().toStdString();
        EXPECT_TRUE(ring->isVisible());
        // Every control the keyboard reaches has a name for screen readers.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(focused);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
            << focused->objectName().toStdString();
    }
    EXPECT_EQ(reached, expected);

    // Enter on the toggle expands the rail; Space on the first section opens it.
    EXPECT_FALSE(scene.root->property("expanded").toBool());
    QTest::keyClick(&scene.window, Qt::Key_Return);
    EXPECT_TRUE(scene.root->property("expanded").toBool());
    QSignalSpy tapped(scene.root.get(), SIGNAL(itemTapped(int)));
    scene.item(QStringLiteral("navRailItem0"))->forceActiveFocus();
    QTest::keyClick(&scene.window, Qt::Key_Space);
    ASSERT_EQ(tapped.count(), 1);
    EXPECT_EQ(tapped.at(0).at(0).toInt(), 0);
}
