// One Qt application object per test binary; coroutine tests drive the event loop themselves.
#include "foundation/Logging.h"

#include <gtest/gtest.h>

#ifdef TAVELO_TEST_GUI
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

#ifdef TAVELO_TEST_APP_ROUTES
#include "router/Router.h"
#include "routes/AppRoutes.h"
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Lines as the app writes them: "[Class] ...".
    tavelo::LogTags::install();
#ifdef TAVELO_TEST_APP_ROUTES
    // Tests of the whole app navigate over the app's own routes.
    tavelo::Router::setRoutes(tavelo::appRoutes());
#endif
    TestApplication app(argc, argv);
    TestApplication::setApplicationName(QStringLiteral("TaveloTests"));
    return RUN_ALL_TESTS();
}
