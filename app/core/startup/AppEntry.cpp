/*
 * Prepares process-wide graphics, then runs the start-up coroutine and the event loop and turns
 * their outcome into an exit code.
 */
#include "AppEntry.h"

#include "AppMain.h"
#include "ServiceLocator.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <cstdio>
#include <exception>

namespace tavelo {

// Qt wants all three settings made before the application object is constructed, so this has to
// run ahead of it.
void prepareGraphics() {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngineQuick::initialize();
}

int runApp(const QByteArrayList& arguments) {
    QStringList args;
    for (const QByteArray& a : arguments)
        args << QString::fromUtf8(a);

    AppMain app(AppMain::parseArguments(args));
    enum class Outcome { Running, Done, Failed } outcome = Outcome::Running;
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
    // The coroutine runs at once up to its first real suspension, so it may already have finished
    // or failed before exec() is reached.
    [[maybe_unused]] auto task = start();
    // A step that failed before the event loop started cannot be ended by exit(): return here.
    if (outcome == Outcome::Failed)
        return 1;
    const int code = QCoreApplication::exec();
    // Runs while `app`, and the QML engine it owns, still exist; they go when this function
    // returns.
    sl().reset();
    return outcome == Outcome::Failed ? 1 : code;
}

} // namespace tavelo
