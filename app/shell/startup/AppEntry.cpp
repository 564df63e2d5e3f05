#include "startup/AppEntry.h"

#include "foundation/Logging.h"
#include "platform/SingleInstance.h"
#include "platform/WindowManager.h"
#include "registry/ServiceLocator.h"
#include "startup/AppMain.h"
#include "startup/FirstFrameProbe.h"
#include "startup/StartupErrorWindow.h"
#include "startup/WebEngineFlags.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <cstdio>
#include <exception>
#include <string>

namespace tavelo {

void prepareGraphics() {
    LogTags::install();
    FirstFrameProbe::mark("host");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    WebEngineFlags::install();
    QtWebEngineQuick::initialize();
    FirstFrameProbe::mark("graphics");
}

namespace {
// A failure that stops the app goes to stderr at once...
void printFailure(const std::string& what) {
    std::fprintf(stderr, "Tavelo could not start: %s\n", what.c_str());
    std::fflush(stderr);
}

// ...and, once the app has been taken down, to a window of its own (until closed).
void showFailure(const std::string& what, const QString& capturePath) {
    if (StartupErrorWindow::canShow())
        StartupErrorWindow::show(QString::fromStdString(what), capturePath);
}
} // namespace

int runApp(const QByteArrayList& arguments) {
    QStringList args;
    for (const QByteArray& a : arguments)
        args << QString::fromUtf8(a);
    AppMain::Options options = AppMain::parseArguments(args);
    const QString capturePath = options.capturePath;

    // One app per data folder (the boxes live there): a later start hands over and ends.
    SingleInstance instance(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    switch (instance.claim()) {
    case SingleInstance::Role::HandedOver:
        std::fprintf(stderr, "Tavelo is already running: its window was brought to the front\n");
        return 0;
    case SingleInstance::Role::Unreachable: {
        const std::string what =
            "Tavelo is already running but does not answer. Close it and start again.";
        printFailure(what);
        showFailure(what, capturePath);
        return 1;
    }
    case SingleInstance::Role::Primary:
        break;
    }
    QObject::connect(&instance, &SingleInstance::activationRequested, WindowManager::instance(),
                     &WindowManager::activate);

    enum class Outcome { Running, Done, Failed } outcome = Outcome::Running;
    std::string failure;
    int code = 1;
    {
        // The root view and the controllers it owns go before the registry's repositories.
        AppMain app(std::move(options));
        auto fail = [&outcome, &failure](const char* what) {
            printFailure(what);
            failure = what;
            outcome = Outcome::Failed;
            QCoreApplication::exit(1);
        };
        QObject::connect(&app, &AppMain::startFailed,
                         [&fail](const QString& what) { fail(what.toLocal8Bit().constData()); });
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
    if (outcome == Outcome::Failed) {
        showFailure(failure, capturePath);
        return 1;
    }
    return code;
}

} // namespace tavelo
