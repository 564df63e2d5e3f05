#pragma once

#include <QObject>
#include <QStringList>
#include <memory>
#include <qcoro/qcorotask.h>

class QQmlApplicationEngine;
class QQmlComponent;
class QQuickWindow;

namespace tavelo {

class ImageCacheFactory;
class PlaybackPreparation;
class RootControllers;
class WindowManager;

// Start-up, strictly in order. Each step is a function of its own so the order reads off main().
class AppMain : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString capturePath;    // --capture PATH: save a PNG of the window, then exit 0
        int captureAfterMs = 0; // --after MS
        QString configPath;     // the .env asset; empty = AppConfig::defaultPath()
        QString openPath;       // --open PATH: a page pushed once the root view is up
        QString openPayload;    // --payload JSON: that page's payload
    };

    explicit AppMain(Options options, QObject* parent = nullptr);
    ~AppMain() override;

    static Options parseArguments(const QStringList& arguments);

    // Runs every step; throws on the first failing step (nothing recovers).
    QCoro::Task<> main();

    QQmlApplicationEngine* engine() const { return engine_.get(); }

Q_SIGNALS:
    // A failure found after the root view went up (the video back-end, loaded after the first
    // frame): start-up has failed all the same.
    void startFailed(const QString& what);

private:
    void initializeToolkitBinding();         // 1
    QCoro::Task<> initializeWindowManager(); // 2
    void prepareWindow();                    // 3 (runs alongside)
    void detectTelevision();                 // 4
    QCoro::Task<> setOrientations();         // 5
    void setSystemUiStyle();                 // 6
    void replaceToolkitErrorHook();          // 7
    void compileRootView();                  // alongside 8-14: compiles, creates nothing
    QCoro::Task<> loadConfiguration();       // 8
    QCoro::Task<> initializeStore();         // 9
    QCoro::Task<> openEncryptedBoxes();      // 10
    QCoro::Task<> initializeAppDirectory();  // 11
    QCoro::Task<> registerDependencies();    // 12
    void sendAppOpenEvent();                 // 13 (not awaited)
    void initializeVideoBackend();           // 14 (its library loads after the first frame)
    QCoro::Task<> mountRootView();           // 15
    void openRequestedPage();
    void prepareAfterFirstFrame(QQuickWindow* window);

    Options options_;
    bool isTv_ = false;
    std::unique_ptr<ImageCacheFactory> imageCache_; // outlives the engine that uses it
    std::unique_ptr<QQmlApplicationEngine> engine_;
    std::unique_ptr<RootControllers> rootControllers_; // after the root view, before its engine
    std::unique_ptr<QQmlComponent> rootComponent_;
    std::unique_ptr<QObject> root_;                 // the root view; goes before its engine
    std::unique_ptr<PlaybackPreparation> playback_; // holds pages of the engine: goes first
};

} // namespace tavelo
