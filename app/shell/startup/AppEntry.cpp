#include "startup/AppEntry.h"

#include "foundation/Logging.h"
#include "registry/ServiceLocator.h"
#include "startup/AppMain.h"
#include "startup/FirstFrameProbe.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <cstdio>
#include <exception>

namespace tavelo {

void prepareGraphics() {
    LogTags::install();
    FirstFrameProbe::mark("host");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngineQuick::initialize();
    FirstFrameProbe::mark("graphics");
}

int runApp(const QByteArrayList& arguments) {
    QStringList args;
    for (const QByteArray& a : arguments)
        args << QString::fromUtf8(a);

    enum class Outcome { Running, Done, Failed } outcome = Outcome::Running;
    int code = 1;
    {
        // The root view and the controllers it owns go before the registry's repositories.
        AppMain app(AppMain::parseArguments(args));
        auto fail = [&outcome](const char* what) {
            std::fprintf(stderr, "Tavelo could not start: %s\n", what);
            outcome = Outcome::Failed;
            QCoreApplication::exit(1);
        };
        auto start = [&]() -> QCoro::Task<> {
            try {
                co_await app.main();
                if (outcome == Outcome::Running)
                    outcome = Outcome::Done;
            } catch (const std::exception& e) {
                fail(e.what());
            }
        };
        [[maybe_unused]] auto task = start();
        // A step that failed before the event loop started cannot be ended by exit(): skip it.
        if (outcome != Outcome::Failed)
            code = QCoreApplication::exec();
    }
    sl().reset();
    return outcome == Outcome::Failed ? 1 : code;
}

} // namespace tavelo
