// One Qt application object per test binary; coroutine tests drive the event loop themselves.
#include <gtest/gtest.h>

#ifdef TAVELO_TEST_GUI
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    TestApplication::setApplicationName(QStringLiteral("TaveloTests"));
    return RUN_ALL_TESTS();
}
