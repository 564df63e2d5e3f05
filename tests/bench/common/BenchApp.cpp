/*
 * Runs the real app inside a benchmark's process, times what its window shows and adds up the
 * memory of its process tree. The order matters: prepareProcess sets the environment and graphics
 * before the QGuiApplication exists, then start drives the app's start-up coroutine from the event
 * loop, picks the visible window and waits until it stops drawing. Only after that do the window
 * and the context item serve a benchmark. SwapWatch listens to the same frame signal as start to
 * time a change on screen. The memory part needs none of this state and reads Linux's /proc afresh
 * on each call.
 */
#include "BenchApp.h"
#include "../BenchSupport.h"

#include "ad_manager/presentation/AdHelper.h"
#include "router/Router.h"
#include "startup/AppMain.h"
#include "startup/WebEngineFlags.h"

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
#include <algorithm>
#include <cstdio>
#include <exception>
#include <tuple>
#include <unistd.h>

namespace tavelo::bench {

namespace {

// A variable that is set but empty counts as unset here; a value given by the caller's environment
// wins.
void setDefault(const char* name, const QByteArray& value) {
    if (qEnvironmentVariableIsEmpty(name))
        qputenv(name, value);
}

// Gives -1 when the process has ended since it was listed, which stops the climb in treeMemory.
qint64 parentOf(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The name may itself contain spaces and parentheses, hence the search for the last one. From
    // "42 (a b) S 7 9" the text after ") " is "S 7 9", and its field 1 is the parent, 7.
    const QByteArray text = stat.readAll();
    // After the name in parentheses: the state, then the parent's id.
    return text.mid(text.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
}

// A link that cannot be read gives an empty name and so counts as no match.
bool isWebEngineProcess(qint64 pid) {
    return QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).fileName() ==
           QLatin1String("QtWebEngineProcess");
}

// "--type=utility --utility-sub-type=audio.mojom.AudioService" as "utility
// audio.mojom.AudioService"; "?" without a type. The zygotes rewrite their command line as one
// text, so arguments are split at spaces too.
QString webProcessType(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    QStringList parts;
    for (const QByteArray& arg : file.readAll().replace('\0', ' ').split(' '))
        for (const char* key : {"--type=", "--utility-sub-type="})
            if (arg.startsWith(key))
                parts << QString::fromLatin1(arg.mid(qsizetype(qstrlen(key))));
    return parts.isEmpty() ? QStringLiteral("?") : parts.join(QLatin1Char(' '));
}

// If the file cannot be opened, the entry keeps its pid and kind with all sizes at 0, so the
// process is still listed and counted.
ProcessMemory processMemory(qint64 pid, QString kind) {
    ProcessMemory process{pid, std::move(kind)};
    QFile file(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return process;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Collapses the column padding, so that "Rss:     1234 kB" becomes "Rss:", "1234" and
        // "kB".
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        const long kib = fields[1].toLong();
        // Whole field names are compared, so that detail lines such as "Pss_Anon:" are not taken
        // for the total. The private size comes from two lines, which is why it is added up: 100
        // clean and 300 dirty give 400.
        if (fields[0] == "Rss:")
            process.rssKiB = kib;
        else if (fields[0] == "Pss:")
            process.pssKiB = kib;
        else if (fields[0] == "Private_Clean:" || fields[0] == "Private_Dirty:")
            process.ussKiB += kib;
    }
    return process;
}

} // namespace

void BenchApp::prepareProcess() {
    // Fresh folders for the boxes and caches of this run, gone with the process.
    static QTemporaryDir home;
    // Overwrites values already in the environment, unlike setDefault, so that a run never uses
    // the user's own folders.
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
    WebEngineFlags::install();
    QtWebEngineQuick::initialize();
}

BenchApp::BenchApp(QString configPath)
    : configPath_(std::move(configPath)) {}

BenchApp::~BenchApp() = default;

// Each return of false leaves its reason in problem_. The wait for a still window has its own
// limit of 60 s, on top of timeoutMs.
bool BenchApp::start(int timeoutMs) {
    QGuiApplication::setApplicationName(QStringLiteral("Tavelo"));
    QGuiApplication::setOrganizationName(QStringLiteral("Tavelo"));
    AppMain::Options options;
    options.configPath = configPath_;
    main_ = std::make_unique<AppMain>(std::move(options));
    bool done = false;
    // Takes its state as parameters because these are kept in the coroutine's frame, while
    // captures would stay in the lambda object. The flag is set after a caught exception too, so
    // that a failed start-up ends the wait at once instead of running into the time-out.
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
    // If several Quick windows are visible, the last one in the list is kept.
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (auto* quick = qobject_cast<QQuickWindow*>(w); quick && quick->isVisible())
            window_ = quick;
    if (!window_ || !contextItem()) {
        problem_ = QStringLiteral("the app showed no window");
        return false;
    }
    // Drawn, then still for a second (the home page's rows and posters in).
    int swaps = 0;
    // The timer starts before any frame, so the wait also asks for at least one swap; otherwise a
    // window that never drew would pass after a second. Each swap restarts it: with frames at 300
    // and 900 ms and none later, the wait ends shortly after 1900 ms.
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

// Judged by the session bus address alone; the service itself is not contacted.
bool BenchApp::keyringReachable() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    std::fprintf(stderr, "run it inside scripts/with-keyring (the app's boxes need a Secret "
                         "Service)\n");
    return false;
}

// An item is tested before its children, so a matching parent wins over a matching descendant. A
// null root gives null, and match is never called with null.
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

// The clock is held by reference and read at later swaps, so it must outlive the watch.
SwapWatch::SwapWatch(QQuickWindow& window, const QElapsedTimer& clock,
                     std::function<bool()> shown) {
    // Heard on this thread, after the renderer's news of what it drew for that swap. The swap is
    // announced on the render thread, so a call may already be queued when the watch ends: it is
    // queued to receiver_, whose end drops it.
    QObject::connect(&window, &QQuickWindow::frameSwapped, &receiver_,
                     [this, &clock, shown = std::move(shown)] {
                         // A negative time means not shown yet. Once it is set, shown() is no
                         // longer called and later swaps cannot change the result.
                         if (shownMs_ < 0 && shown())
                             shownMs_ = double(clock.nsecsElapsed()) / 1e6;
                     });
}

SwapWatch::~SwapWatch() = default;

TreeMemory treeMemory() {
    const qint64 self = QCoreApplication::applicationPid();
    TreeMemory memory;
    // The app must stay the first element: the sort and the sums below treat everything after it
    // as web engine processes.
    memory.processes.push_back(processMemory(self, QStringLiteral("app")));
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number || pid == self)
            continue;
        // Below this process: its parent chain reaches it.
        const qint64 parent = parentOf(pid);
        qint64 up = parent;
        // Climbs until it meets this process or runs out at 1, 0 or -1. With this process as 500,
        // a zygote 510 below it and a renderer 520 below that, 520 climbs to 510 and then to 500,
        // and is counted.
        while (up > 1 && up != self)
            up = parentOf(up);
        if (up != self || !isWebEngineProcess(pid))
            continue;
        // A zygote forks the renderers, which keep its command line.
        const QString kind = parent != self && isWebEngineProcess(parent)
                                 ? QStringLiteral("renderer")
                                 : webProcessType(pid);
        memory.processes.push_back(processMemory(pid, kind));
    }
    // Starts after the app to keep it in front; the pid breaks ties between processes of the same
    // kind, so the order is well defined.
    std::sort(memory.processes.begin() + 1, memory.processes.end(),
              [](const ProcessMemory& a, const ProcessMemory& b) {
                  return std::tie(a.kind, a.pid) < std::tie(b.kind, b.pid);
              });
    for (const ProcessMemory& process : memory.processes) {
        memory.pssKiB += process.pssKiB;
        memory.ussKiB += process.ussKiB;
    }
    memory.appRssKiB = memory.processes.front().rssKiB;
    for (auto it = memory.processes.begin() + 1; it != memory.processes.end(); ++it)
        memory.webRssKiB += it->rssKiB;
    memory.webProcesses = int(memory.processes.size()) - 1;
    memory.rssKiB = memory.appRssKiB + memory.webRssKiB;
    return memory;
}

} // namespace tavelo::bench
