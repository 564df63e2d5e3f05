#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace tavelo {
class AppMain;
}

namespace tavelo::bench {

// The real app in the benchmark's own process: the start-up steps of tavelo_app (configuration,
// encrypted boxes, registry, root view) against a demo backend's app.env, so that a benchmark can
// act on the app's objects as a user's tap does and see its window's frames. Needs a Secret
// Service for the boxes (run inside scripts/with-keyring) and a display (xvfb-run).
//
//     bench::BenchApp::prepareProcess();       // before QGuiApplication
//     QGuiApplication qt(argc, argv);
//     bench::BenchApp app(backend.envPath());
//     if (!app.start()) ... app.problem() ...
class BenchApp {
public:
    // Graphics, web engine and process settings as the app's host sets them, and private
    // data, cache and configuration folders for this run. Before the QGuiApplication exists.
    static void prepareProcess();

    explicit BenchApp(QString configPath);
    ~BenchApp();
    BenchApp(const BenchApp&) = delete;
    BenchApp& operator=(const BenchApp&) = delete;

    // Runs the start-up, then waits until the window has drawn and stayed still for a moment.
    bool start(int timeoutMs = 120000);
    QString problem() const { return problem_; }
    QQuickWindow* window() const { return window_; }
    // An item of the root view, for calls that need one (the source selector opens over it).
    QQuickItem* contextItem() const;

    // The advertising gate opens nothing from now on, as with the `show_ads` flag off.
    static void removeAdGate();
    // Whether a Secret Service is there for the app's boxes; says how to get one when not.
    static bool keyringReachable();

private:
    QString configPath_;
    std::unique_ptr<AppMain> main_;
    QPointer<QQuickWindow> window_;
    QString problem_;
};

// The first item below `root` (itself included) that `match` accepts, depth first.
QQuickItem* findItem(QQuickItem* root, const std::function<bool(QQuickItem*)>& match);

// Counts the window's swaps and reports the first one after `shown` holds (checked on the GUI
// thread as each swap is heard), in ms of `clock`.
class SwapWatch {
public:
    SwapWatch(QQuickWindow& window, const QElapsedTimer& clock, std::function<bool()> shown);
    ~SwapWatch();
    SwapWatch(const SwapWatch&) = delete;
    SwapWatch& operator=(const SwapWatch&) = delete;
    double shownMs() const { return shownMs_; }

private:
    double shownMs_ = -1;
    QObject receiver_; // last: goes first, with any call still queued to it
};

// One process of the tree: its resident pages, its proportional share of them, and its private
// pages (USS: what its end would give back).
struct ProcessMemory {
    qint64 pid = 0;
    // "app", or the web engine process's type: "zygote", "renderer" (a zygote's child, which keeps
    // its zygote's command line), "gpu-process", "utility audio.mojom.AudioService"...
    QString kind;
    long rssKiB = 0;
    long pssKiB = 0;
    long ussKiB = 0;
};

// Resident memory of the app as a user's system sees it: this process and the web engine's
// processes below it (QtWebEngineProcess: zygotes, GPU and renderer processes), other children
// (the demo backend the benchmark started) left out. RSS counts the pages these processes share
// once per process; PSS shares them out.
struct TreeMemory {
    long appRssKiB = 0; // this process
    long webRssKiB = 0; // the web engine's processes
    long rssKiB = 0;    // both
    long pssKiB = 0;    // the same processes' proportional set size
    long ussKiB = 0;    // their private pages
    int webProcesses = 0;
    std::vector<ProcessMemory> processes; // the app first
};
TreeMemory treeMemory();

} // namespace tavelo::bench
