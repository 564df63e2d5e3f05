// The in-app advertising page with the real web engine (under Xvfb): the chosen link loads in the
// page over the app, and the caller goes on once the user closes it.
#include "ad_manager/presentation/AdWebView.h"
#include "DemoBackend.h"
#include "TestSupport.h"
#include "ad_manager/presentation/LinuxAdViewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <gtest/gtest.h>

using namespace tavelo;

namespace {
// The web engine must be set up before the application object exists.
const bool webEngineReady = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngineQuick::initialize();
    return true;
}();
} // namespace

TEST(AdWebView, OpensTheLinkInTheAppAndReturnsWhenClosed) {
    ASSERT_TRUE(webEngineReady);
    test::DemoBackend backend;
    QQmlEngine engine;
    engine.addImportPath(qEnvironmentVariable("TAVELO_BINARY_DIR") + QStringLiteral("/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Tavelo\nAdWebViewHost { width: 1280; height: 680 }\n",
                      QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("Host.qml"))));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    QQuickWindow window;
    window.resize(1280, 680);
    std::unique_ptr<QQuickItem> host(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_TRUE(host);
    host->setParentItem(window.contentItem());
    window.show();

    // The plain-HTTP twin of the product service: the web engine does not know the demo CA.
    const QUrl ad(backend.plainUrl(QStringLiteral("product")) + QStringLiteral("/promo/festival"));
    QCoro::Task<bool> shown = LinuxAdViewer::openInAppWebView(ad);
    EXPECT_TRUE(AdWebView::instance()->isActive());
    EXPECT_TRUE(host->isVisible());
    const QJsonObject loaded = backend.waitForLogLine(
        [](const QJsonObject& line) { return line.value("path").toString() == "/promo/festival"; },
        30000);
    EXPECT_FALSE(loaded.isEmpty()) << "the web engine asked for the page";
    EXPECT_FALSE(shown.isReady()) << "the caller waits while the page is open";

    const QString shots = qEnvironmentVariable("TAVELO_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
        test::waitFor([] { return false; }, std::chrono::milliseconds(1500));
        window.grabWindow().save(shots + QStringLiteral("/ad_page.png"));
    }

    AdWebView::instance()->close();
    EXPECT_TRUE(test::runTask(std::move(shown)));
    EXPECT_FALSE(host->isVisible());
}
