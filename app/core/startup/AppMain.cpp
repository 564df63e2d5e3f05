#include "AppMain.h"

#include "AnalyticsRepository.h"
#include "AppConfig.h"
#include "AppDirectory.h"
#include "BoxNames.h"
#include "Boxes.h"
#include "Dependencies.h"
#include "FirstFrameProbe.h"
#include "FormFactor.h"
#include "IsTvFfi.h"
#include "KeychainSecureStorage.h"
#include "Logging.h"
#include "MpvBackend.h"
#include "OrientationService.h"
#include "RemoteKeys.h"
#include "SecureHiveService.h"
#include "ServiceLocator.h"
#include "SystemUiService.h"
#include "ToolkitLogFilter.h"
#include "WindowManager.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <stdexcept>

namespace tavelo {

AppMain::AppMain(Options options, QObject* parent)
    : QObject(parent)
    , options_(std::move(options)) {}

AppMain::~AppMain() = default;

AppMain::Options AppMain::parseArguments(const QStringList& arguments) {
    Options options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments.at(i);
        const bool hasValue = i + 1 < arguments.size();
        if (arg == QLatin1String("--capture") && hasValue)
            options.capturePath = arguments.at(++i);
        else if (arg == QLatin1String("--after") && hasValue)
            options.captureAfterMs = arguments.at(++i).toInt();
        else if (arg == QLatin1String("--config") && hasValue)
            options.configPath = arguments.at(++i);
    }
    return options;
}

QCoro::Task<> AppMain::main() {
    initializeToolkitBinding();
    co_await initializeWindowManager();
    prepareWindow();
    detectTelevision();
    co_await setOrientations();
    setSystemUiStyle();
    replaceToolkitErrorHook();
    co_await loadConfiguration();
    co_await initializeStore();
    co_await openEncryptedBoxes();
    co_await initializeAppDirectory();
    co_await registerDependencies();
    sendAppOpenEvent();
    initializeVideoBackend();
    mountRootView();
}

// 1. The Qt application object exists (the host made it); the QML engine comes with the root view.
void AppMain::initializeToolkitBinding() {
    if (!QGuiApplication::instance())
        throw std::logic_error("The Qt application object must exist before start-up");
    QQuickWindow::setDefaultAlphaBuffer(true); // the window background is transparent
    RemoteKeys::install(); // game-pad keys reach QML under their key names
    // Controls draw in the Material style, coloured by the theme (the root view sets its colours).
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // The only locale is English (United States), whatever the system's.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

// 2. Window control is built into Qt; nothing to wait for on this platform.
QCoro::Task<> AppMain::initializeWindowManager() {
    WindowManager::instance();
    co_return;
}

// 3. Applied as soon as the root window exists; start-up does not wait for it.
void AppMain::prepareWindow() { WindowManager::instance()->waitUntilReadyToShow({}); }

// 4.
void AppMain::detectTelevision() {
    isTv_ = IsTvFfi().isTv();
    FormFactor::instance()->setIsTv(isTv_);
}

// 5.
QCoro::Task<> AppMain::setOrientations() {
    OrientationService::setPreferredOrientations(OrientationService::orientationsFor(isTv_));
    co_return;
}

// 6.
void AppMain::setSystemUiStyle() {
    SystemUiService::setStyle({.transparentStatusBar = true,
                               .transparentNavigationBar = true,
                               .lightStatusBarIcons = true});
}

// 7.
void AppMain::replaceToolkitErrorHook() { ToolkitLogFilter::install(); }

// 8.
QCoro::Task<> AppMain::loadConfiguration() {
    AppConfig::load(options_.configPath.isEmpty() ? AppConfig::defaultPath() : options_.configPath);
    co_return;
}

// 9. Box files live in the application documents directory.
QCoro::Task<> AppMain::initializeStore() {
    Boxes::init(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    co_return;
}

// 10. The seven encrypted boxes, in order; a credential-store or box failure ends start-up.
QCoro::Task<> AppMain::openEncryptedBoxes() {
    SecureHiveService hive(std::make_shared<KeychainSecureStorage>());
    for (const QLatin1String name : BoxNames::startup())
        co_await hive.openEncryptedBox(QString(name));
}

// 11.
QCoro::Task<> AppMain::initializeAppDirectory() {
    AppDirectory::init();
    co_return;
}

// 12.
QCoro::Task<> AppMain::registerDependencies() {
    initDependencies();
    co_return;
}

// 13. Fire and forget: the event never delays or fails start-up.
void AppMain::sendAppOpenEvent() {
    try {
        [[maybe_unused]] auto sending =
            sl().get<AnalyticsRepository>().sendEvent(AnalyticsEvent::appOpen);
    } catch (const std::exception& e) {
        qCWarning(lcStartup) << "[AppMain] The app-open event was not sent:" << e.what();
    }
}

// 14.
void AppMain::initializeVideoBackend() { MpvBackend::ensureInitialized(); }

// 15.
void AppMain::mountRootView() {
    engine_ = std::make_unique<QQmlApplicationEngine>();
    ToolkitLogFilter::attach(engine_.get());
    engine_->addImportPath(QStringLiteral("qrc:/"));
    QObject::connect(engine_.get(), &QQmlApplicationEngine::objectCreated, this,
                     [this](QObject* object, const QUrl&) {
                         auto* window = qobject_cast<QQuickWindow*>(object);
                         if (!window)
                             return;
                         FirstFrameProbe::watch(window, options_.capturePath, options_.captureAfterMs);
                         WindowManager::instance()->attach(window);
                     });
    engine_->load(QUrl(QStringLiteral("qrc:/Tavelo/core/views/TaveloApp.qml")));
    if (engine_->rootObjects().isEmpty())
        throw std::runtime_error("The root view TaveloApp could not be created");
}

} // namespace tavelo
