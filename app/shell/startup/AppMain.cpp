#include "startup/AppMain.h"

#include "analytics/data/AnalyticsRepository.h"
#include "config/AppConfig.h"
#include "focus/RemoteKeys.h"
#include "form_factor/FormFactor.h"
#include "form_factor/IsTvFfi.h"
#include "form_factor/OrientationService.h"
#include "foundation/AppDirectory.h"
#include "foundation/BuildSettings.h"
#include "foundation/Logging.h"
#include "network/ApiSignatureInterceptor.h"
#include "network/ImageCacheFactory.h"
#include "platform/SystemUiService.h"
#include "platform/ToolkitLogFilter.h"
#include "platform/WindowManager.h"
#include "registry/AppWiring.h"
#include "registry/Dependencies.h"
#include "registry/RootControllers.h"
#include "registry/ServiceLocator.h"
#include "router/Router.h"
#include "routes/AppRoutes.h"
#include "startup/FirstFrameProbe.h"
#include "startup/HomeRowsProbe.h"
#include "startup/PlaybackPreparation.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"
#include "storage/KeychainSecureStorage.h"
#include "storage/SecureHiveService.h"
#include "video/MpvBackend.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <qcoro/qcorosignal.h>
#include <stdexcept>

namespace {
Q_LOGGING_CATEGORY(lcAppMain, "tavelo.startup.AppMain")
} // namespace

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
        else if (arg == QLatin1String("--open") && hasValue)
            options.openPath = arguments.at(++i);
        else if (arg == QLatin1String("--payload") && hasValue)
            options.openPayload = arguments.at(++i);
    }
    return options;
}

QCoro::Task<> AppMain::main() {
    FirstFrameProbe::mark("main");
    initializeToolkitBinding();
    co_await initializeWindowManager();
    prepareWindow();
    detectTelevision();
    co_await setOrientations();
    setSystemUiStyle();
    replaceToolkitErrorHook();
    compileRootView();
    co_await loadConfiguration();
    FirstFrameProbe::mark("configuration");
    co_await initializeStore();
    co_await openEncryptedBoxes();
    FirstFrameProbe::mark("boxes");
    co_await initializeAppDirectory();
    co_await registerDependencies();
    sendAppOpenEvent();
    FirstFrameProbe::mark("registry");
    initializeVideoBackend();
    FirstFrameProbe::mark("video");
    co_await mountRootView();
    FirstFrameProbe::mark("root view");
}

// 1. The Qt application object exists (the host made it); the QML engine comes with the root view.
void AppMain::initializeToolkitBinding() {
    if (!QGuiApplication::instance())
        throw std::logic_error("The Qt application object must exist before start-up");
    Router::setRoutes(appRoutes());
    QQuickWindow::setDefaultAlphaBuffer(true); // the window background is transparent
    RemoteKeys::install();                     // game-pad keys reach QML under their key names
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
void AppMain::prepareWindow() {
    WindowManager::instance()->waitUntilReadyToShow({});
}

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
void AppMain::replaceToolkitErrorHook() {
    ToolkitLogFilter::install();
}

// 8.
QCoro::Task<> AppMain::loadConfiguration() {
    AppConfig::load(options_.configPath.isEmpty() ? AppConfig::defaultPath() : options_.configPath);
    if (ApiSignatureInterceptor::keyWithoutMarker(
            BuildSettings::signedHostMarker(), AppConfig::get(QStringLiteral("BACKEND_SECRET_KEY")),
            BuildSettings::fallbackSigningKey()))
        qCWarning(lcAppMain) << "A signing key is configured but this build marks no signed host "
                                "(TAVELO_SIGNED_HOST_MARKER): requests go out unsigned";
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
        qCWarning(lcAppMain) << "The app-open event was not sent:" << e.what();
    }
}

// 14. The options and locale now; libmpv itself, with FFmpeg and the rest it brings, is loaded on
// a worker thread once the first frame is on screen (PlaybackPreparation), since the first
// frame needs none of it. A player made before that loads it at once.
void AppMain::initializeVideoBackend() {
    MpvBackend::prepare();
}

// Alongside steps 8 to 14: the root view's QML is compiled in the background of the event loop
// (which is mostly idle while the store waits for the credential store), so that step 15 only
// has to create it. Nothing is created here; a failure is reported by step 15.
void AppMain::compileRootView() {
    engine_ = std::make_unique<QQmlApplicationEngine>();
    // Network images go through the on-disk image cache with the app's trust and pins.
    imageCache_ = std::make_unique<ImageCacheFactory>();
    engine_->setNetworkAccessManagerFactory(imageCache_.get());
    ToolkitLogFilter::attach(engine_.get());
    engine_->addImportPath(QStringLiteral("qrc:/"));
    rootComponent_ = std::make_unique<QQmlComponent>(
        engine_.get(), QUrl(QStringLiteral("qrc:/Tavelo/views/TaveloApp.qml")),
        QQmlComponent::Asynchronous);
}

// 15.
QCoro::Task<> AppMain::mountRootView() {
    if (rootComponent_->isLoading())
        co_await qCoro(rootComponent_.get(), &QQmlComponent::statusChanged);
    if (!rootComponent_->isReady())
        throw std::runtime_error("The root view TaveloApp could not be compiled: " +
                                 rootComponent_->errorString().toStdString());
    // The application-wide controllers exist before the first page reads them.
    rootControllers_ = std::make_unique<RootControllers>();
    wireRootControllers(*rootControllers_);
    root_.reset(rootComponent_->create());
    wireRootView(*engine_);
    auto* window = qobject_cast<QQuickWindow*>(root_.get());
    if (!window)
        throw std::runtime_error("The root view TaveloApp could not be created: " +
                                 rootComponent_->errorString().toStdString());
    FirstFrameProbe::watch(window, options_.capturePath, options_.captureAfterMs);
    prepareAfterFirstFrame(window);
    HomeRowsProbe::watch(window, rootControllers_->homeBloc());
    WindowManager::instance()->attach(window);
    openRequestedPage();
}

// Once the first frame is on screen, while the home page waits for the network.
void AppMain::prepareAfterFirstFrame(QQuickWindow* window) {
    playback_ = std::make_unique<PlaybackPreparation>(engine_.get());
    connect(playback_.get(), &PlaybackPreparation::failed, this, &AppMain::startFailed);
    connect(window, &QQuickWindow::frameSwapped, playback_.get(), &PlaybackPreparation::start,
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

// A page asked for on the command line (demos, end-to-end tests); a bad one is only logged.
void AppMain::openRequestedPage() {
    if (options_.openPath.isEmpty())
        return;
    const QVariant payload = QJsonDocument::fromJson(options_.openPayload.toUtf8()).toVariant();
    try {
        if (!Router::instance()->push(options_.openPath, payload))
            qCWarning(lcAppMain) << "No page for" << options_.openPath;
    } catch (const std::exception& error) {
        qCWarning(lcAppMain) << "Cannot open" << options_.openPath << ":" << error.what();
    }
}

} // namespace tavelo
