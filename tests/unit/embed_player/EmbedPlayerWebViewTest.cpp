// The web player with the real web engine (under Xvfb) on the demo backend's hostile embed page:
// nothing escapes — no window, no advertising request reaching the backend, no service worker —
// while the page's own video plays, and closing the page ends its web profile and every web
// engine process but the zygotes; on a television the remote's arrows move the pointer and select
// clicks the page's Play button.
#include "DemoBackend.h"
#include "TestSupport.h"
#include "WebEngineExit.h"
#include "embed_player/presentation/VideoEmbedPlayerController.h"
#include "form_factor/FormFactor.h"
#include "startup/WebEngineFlags.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QUrlQuery>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <sys/types.h>
#include <unistd.h>

using namespace tavelo;

namespace {
// The web engine must be set up before the application object exists, with the app's switches.
const bool webEngineReady = [] {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    WebEngineFlags::install();
    QtWebEngineQuick::initialize();
    return true;
}();

// The web engine's processes that are not a zygote of this process (the fork servers the engine
// keeps for its whole life), as "pid command line". The demo backend is no web engine process.
QStringList helpersBeyondZygotes() {
    QStringList found;
    for (const pid_t helper : test::descendantProcesses()) {
        if (QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(helper)))
                .fileName() != QLatin1String("QtWebEngineProcess"))
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(helper));
        QFile stat(QStringLiteral("/proc/%1/stat").arg(helper));
        if (!cmdline.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly))
            continue; // gone meanwhile
        const QByteArray command = cmdline.readAll().replace('\0', ' ').trimmed();
        const QByteArray statText = stat.readAll();
        const pid_t parent =
            pid_t(statText.mid(statText.lastIndexOf(')') + 2).split(' ').value(1).toLongLong());
        // A renderer keeps its zygote's command line: its parent tells it apart.
        if (!command.contains("--type=zygote") || parent != getpid())
            found << QString::number(helper) + QLatin1Char(' ') + QString::fromUtf8(command);
    }
    return found;
}

const bool leavesAfterResults = [] {
    test::leaveAfterResultsEndingHelpers();
    return true;
}();

// The access log's paths that only an escaped advertising request or window reaches.
bool escaped(const QJsonObject& line) {
    const QString path = line.value("path").toString();
    for (const char* prefix : {"/ads/", "/tracking/", "/banner/", "/popunder/", "/pop-under/",
                               "/clickout/", "/interstitial/", "/popup-target", "/sw.js", "/pixel"})
        if (path.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

// Resident memory of this process and of every process under it (the web engine's), in MiB.
double residentMiB() {
    QHash<qint64, qint64> parentOf;
    QHash<qint64, qint64> rssPages;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 22) {
            parentOf.insert(pid, fields[1].toLongLong());
            rssPages.insert(pid, fields[21].toLongLong());
        }
    }
    const qint64 self = QCoreApplication::applicationPid();
    qint64 pages = 0;
    for (auto it = rssPages.constBegin(); it != rssPages.constEnd(); ++it) {
        for (qint64 pid = it.key(); pid > 1; pid = parentOf.value(pid, 0)) {
            if (pid == self) {
                pages += it.value();
                break;
            }
        }
    }
    return double(pages) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

class EmbedPlayerWebView : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(webEngineReady && leavesAfterResults); }
    void TearDown() override {
        screen.reset();
        window.reset();
        FormFactor::instance()->setIsTv(false);
    }

    void open(bool tv, const QString& url) {
        FormFactor::instance()->setIsTv(tv);
        engine.addImportPath(qEnvironmentVariable("TAVELO_BINARY_DIR") + QStringLiteral("/qml"));
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQuick\nimport Tavelo.EmbedPlayer\n"
                                         "VideoEmbedPlayerScreen { width: 1280; height: 720; "
                                         "route: null; pageUrl: \"%1\" }\n")
                              .arg(url)
                              .toUtf8(),
                          QUrl::fromLocalFile(QDir::current().filePath("Scene.qml")));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        window = std::make_unique<QQuickWindow>();
        window->resize(1280, 720);
        screen.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(screen);
        screen->setParentItem(window->contentItem());
        window->show();
        window->requestActivate();
        controller = screen->property("controller").value<VideoEmbedPlayerController*>();
        ASSERT_TRUE(controller);
    }

    // The page's own report of what got through, the first one sent for `reason`.
    QUrlQuery report(const QString& reason, int timeoutMs = 30000) {
        const QJsonObject line = backend.waitForLogLine(
            [&](const QJsonObject& l) {
                return l.value("path").toString() == "/report" &&
                       QUrlQuery(l.value("query").toString()).queryItemValue("reason") == reason;
            },
            timeoutMs);
        return QUrlQuery(line.value("query").toString());
    }

    test::DemoBackend backend;
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<QQuickItem> screen;
    VideoEmbedPlayerController* controller = nullptr;
};

} // namespace

TEST_F(EmbedPlayerWebView, NothingEscapesTheHostilePageItsVideoPlaysAndClosingEndsItsProcesses) {
    const QString page = backend.plainUrl("sports") + "/embed/demo-derby/main";
    const double before = residentMiB();
    QElapsedTimer clock;
    clock.start();
    open(false, page);

    const QUrlQuery playing = report("playing");
    ASSERT_FALSE(playing.isEmpty()) << "the page's video never started";
    std::cout << "[ figure ] page opened to its video playing: " << clock.elapsed() << " ms\n";
    const double whileOpen = residentMiB();
    const QUrlQuery settled = report("settled");
    ASSERT_FALSE(settled.isEmpty());
    EXPECT_EQ(settled.queryItemValue("windows"), "0");
    EXPECT_EQ(settled.queryItemValue("sw"), "0");
    // A javascript: address the page assigns itself runs as the page's own script (no navigation
    // reaches the rule), so "js" is not counted as an escape.
    EXPECT_EQ(settled.queryItemValue("playing"), "1");
    EXPECT_GT(settled.queryItemValue("time").toDouble(), 0.5) << "the video moves on";

    QStringList escapes;
    for (const QJsonObject& line : backend.logLines("sports"))
        if (escaped(line))
            escapes << line.value("path").toString() + "?" + line.value("query").toString();
    EXPECT_TRUE(escapes.isEmpty()) << escapes.join(", ").toStdString();
    // Pop-ups die in the page's window.open; any that reach the engine are refused.
    EXPECT_GE(controller->blockedRequests(), 5);
    EXPECT_GE(controller->blockedNavigations(), 1);
    EXPECT_FALSE(controller->hasError());
    EXPECT_FALSE(controller->isLoading());

    // Closing the page takes its profile along (nothing keeps the view), so the page's
    // renderer ends, and the audio service ends once idle for 10 s: only the zygotes stay.
    const QPointer<QObject> profile =
        screen->property("view").value<QObject*>()->property("profile").value<QObject*>();
    ASSERT_TRUE(profile);
    screen.reset();
    EXPECT_TRUE(test::waitFor([&] { return profile.isNull(); }, std::chrono::seconds(5)))
        << "the page's web profile outlived it";
    EXPECT_TRUE(
        test::waitFor([] { return helpersBeyondZygotes().isEmpty(); }, std::chrono::seconds(30)))
        << helpersBeyondZygotes().join(", ").toStdString();
    // Figures only: resident memory (this process and the engine's) before, open and closed.
    std::cout << "[ figure ] resident MiB before " << before << ", player open " << whileOpen
              << ", after close " << residentMiB() << "\n";
}

TEST(WebEngineFlagsMerge, TheUsersOwnSwitchesStay) {
    const QByteArray ours = "--audio-service-quit-timeout-ms=" +
                            QByteArray::number(WebEngineFlags::kAudioServiceQuitMs);
    const struct {
        QByteArray user;
        QByteArray expected;
    } cases[] = {
        {"", ours},
        {"  ", ours},
        {"--force-device-scale-factor=2", ours + " --force-device-scale-factor=2"},
        {"--audio-service-quit-timeout-ms=-1", "--audio-service-quit-timeout-ms=-1"},
        {"--enable-logging --audio-service-quit-timeout-ms=500",
         "--enable-logging --audio-service-quit-timeout-ms=500"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebEngineFlags::merged(c.user), c.expected) << c.user.toStdString();
}

TEST_F(EmbedPlayerWebView, TelevisionArrowsAndSelectClickThePagesButton) {
    open(true, backend.plainUrl("sports") + "/embed/street-circuit/onboard");
    const QUrlQuery settled = report("settled");
    ASSERT_FALSE(settled.isEmpty());
    const QStringList centre = settled.queryItemValue("play").split(',');
    ASSERT_EQ(centre.size(), 2);
    const QPointF target(centre[0].toDouble(), centre[1].toDouble());
    VirtualPointer* pointer = controller->pointer();
    ASSERT_TRUE(pointer->isReady());
    EXPECT_EQ(pointer->position(), QPointF(640, 360));

    // Hold an arrow until the pointer is within a step of the target on that axis.
    const auto walk = [&](Qt::Key key, const std::function<bool()>& arrived) {
        QTest::keyPress(window.get(), key);
        const bool ok = test::waitFor(arrived, std::chrono::seconds(10));
        QTest::keyRelease(window.get(), key);
        return ok;
    };
    const qreal step = VirtualPointer::kStep;
    if (target.y() > pointer->position().y())
        ASSERT_TRUE(
            walk(Qt::Key_Down, [&] { return pointer->position().y() > target.y() - step; }));
    else
        ASSERT_TRUE(walk(Qt::Key_Up, [&] { return pointer->position().y() < target.y() + step; }));
    if (target.x() > pointer->position().x())
        ASSERT_TRUE(
            walk(Qt::Key_Right, [&] { return pointer->position().x() > target.x() - step; }));
    else
        ASSERT_TRUE(
            walk(Qt::Key_Left, [&] { return pointer->position().x() < target.x() + step; }));
    EXPECT_TRUE(pointer->isVisible());

    QTest::keyClick(window.get(), Qt::Key_Select);
    const QUrlQuery clicked = report("click", 10000);
    ASSERT_FALSE(clicked.isEmpty()) << "the click did not reach the page's button";
    EXPECT_GE(clicked.queryItemValue("clicks").toInt(), 1);
    EXPECT_EQ(clicked.queryItemValue("windows"), "0") << "the page's first-click pop-under";

    // The back key is the app's, not the pointer's.
    EXPECT_FALSE(controller->keyPressed(Qt::Key_Back));
}
