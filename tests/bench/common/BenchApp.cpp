#include "BenchApp.h"
#include "../BenchSupport.h"

#include "ad_manager/presentation/AdHelper.h"
#include "router/Router.h"
#include "startup/AppMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTimer>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <cstdio>
#include <exception>
#include <unistd.h>

namespace tavelo::bench {

namespace {

void setDefault(const char* name, const QByteArray& value) {
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

// One line of /proc/<pid>/<file> that starts with `key`, as KiB ("VmRSS:", "Pss:").
long kibOf(const QString& path, const QByteArray& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}

qint64 parentOf(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // After the name in parentheses: the state, then the parent's id.
    return text.mid(text.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
}

} // namespace

void BenchApp::prepareProcess() {
    // Fresh folders for the boxes and caches of this run, gone with the process.
    static QTemporaryDir home;
    for (const auto& [name, folder] :
         {std::pair{"XDG_DATA_HOME", "data"}, std::pair{"XDG_CACHE_HOME", "cache"},
          std::pair{"XDG_CONFIG_HOME", "config"}}) {
        QDir(home.path()).mkpath(QLatin1String(folder));
        qputenv(name, home.filePath(QLatin1String(folder)).toLocal8Bit());
    }
    setDefault("TAVELO_MPV_HWDEC", "no");
    setDefault("TAVELO_MPV_AO", "null");
    // Chromium refuses its sandbox to root.
    if (geteuid() == 0)
        setDefault("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // As the host does before the Qt application exists.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QtWebEngineQuick::initialize();
}

BenchApp::BenchApp(QString configPath)
    : configPath_(std::move(configPath)) {}

BenchApp::~BenchApp() = default;

bool BenchApp::start(int timeoutMs) {
    QGuiApplication::setApplicationName(QStringLiteral("Tavelo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Tavelo"));
    AppMain::Options options;
    options.configPath = configPath_;
    main_ = std::make_unique<AppMain>(std::move(options));
    bool done = false;
    auto run = [](AppMain& app, bool& finished, QString& problem) -> QCoro::Task<> {
        try {
            co_await app.main();
        } catch (const std::exception& e) {
            problem = QString::fromUtf8(e.what());
        }
        finished = true;
    };
    [[maybe_unused]] auto task = run(*main_, done, problem_);
    if (!waitUntil([&] { return done; }, timeoutMs)) {
        problem_ = QStringLiteral("the start-up did not end in time");
        return false;
    }
    if (!problem_.isEmpty())
        return false;
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (auto* quick = qobject_cast<QQuickWindow*>(w); quick && quick->isVisible())
            window_ = quick;
    if (!window_ || !contextItem()) {
        problem_ = QStringLiteral("the app showed no window");
        return false;
    }
    // Drawn, then still for a second (the home page's rows and posters in).
    int swaps = 0;
    QElapsedTimer quiet;
    quiet.start();
    const QMetaObject::Connection counting =
        QObject::connect(window_.data(), &QQuickWindow::frameSwapped, window_.data(), [&] {
            ++swaps;
            quiet.restart();
        });
    const bool settled = waitUntil([&] { return swaps > 0 && quiet.elapsed() > 1000; }, 60000);
    QObject::disconnect(counting);
    if (!settled)
        problem_ = QStringLiteral("the window never drew or never stood still");
    return settled;
}

QQuickItem* BenchApp::contextItem() const {
    return Router::instance()->rootNavigatorKey();
}

void BenchApp::removeAdGate() {
    AdHelper::setSources({.adsEnabled = [] { return false; },
                          .activeAdUrls = [] { return QStringList(); },
                          .open = {}});
}

bool BenchApp::keyringReachable() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    std::fprintf(stderr, "run it inside scripts/with-keyring (the app's boxes need a Secret "
                         "Service)\n");
    return false;
}

QQuickItem* findItem(QQuickItem* root, const std::function<bool(QQuickItem*)>& match) {
    if (!root)
        return nullptr;
    if (match(root))
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, match))
            return found;
    return nullptr;
}

SwapWatch::SwapWatch(QQuickWindow& window, const QElapsedTimer& clock,
                     std::function<bool()> shown) {
    // Heard on this thread, after the renderer's news of what it drew for that swap.
    connection_ = QObject::connect(&window, &QQuickWindow::frameSwapped, &window,
                                   [this, &clock, shown = std::move(shown)] {
                                       if (shownMs_ < 0 && shown())
                                           shownMs_ = double(clock.nsecsElapsed()) / 1e6;
                                   });
}

SwapWatch::~SwapWatch() {
    QObject::disconnect(connection_);
}

TreeMemory treeMemory() {
    const qint64 self = QCoreApplication::applicationPid();
    TreeMemory memory;
    memory.appRssKiB = kibOf(QStringLiteral("/proc/self/status"), "VmRSS:");
    memory.pssKiB = kibOf(QStringLiteral("/proc/self/smaps_rollup"), "Pss:");
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || pid == self)
            continue;
        // Below this process: its parent chain reaches it.
        qint64 up = parentOf(pid);
        while (up > 1 && up != self)
            up = parentOf(up);
        if (up != self)
            continue;
        const QString exe =
            QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).fileName();
        if (exe != QLatin1String("QtWebEngineProcess"))
            continue;
        memory.webRssKiB += kibOf(QStringLiteral("/proc/%1/status").arg(pid), "VmRSS:");
        memory.pssKiB += kibOf(QStringLiteral("/proc/%1/smaps_rollup").arg(pid), "Pss:");
        ++memory.webProcesses;
    }
    memory.rssKiB = memory.appRssKiB + memory.webRssKiB;
    return memory;
}

} // namespace tavelo::bench
