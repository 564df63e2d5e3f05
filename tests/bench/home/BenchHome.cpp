// The home page's speed. Prints figures; not a test.
//   bench_home [runs]
//   bench_home --shot home.png [--size 420x860] [--tv]   (a screenshot once every poster is in)
// For each run, in fresh cache folders: the desktop home over a real HomeBloc, HomeRepository and
// the image cache against the demo backend.
// 1. cold: from the load request (the window already drawn once) to the first frame drawn with
//    the rows (empty caches);
// 2. warm: the same again over the caches the cold pass filled (rows from the response cache);
// 3. every poster of every row loaded: the time; the resident memory is read in the first (untimed)
//    pass, when the process holds one home page as the app does.
#include "DemoBackend.h"
#include "TestSupport.h"
#include "form_factor/FormFactor.h"
#include "foundation/AppDirectory.h"
#include "home/data/HomeRepository.h"
#include "home/presentation/HomeBloc.h"
#include "network/ApiClient.h"
#include "network/ImageCacheFactory.h"
#include "router/Router.h"
#include "routes/AppRoutes.h"
#include "theme/AppTheme.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

using namespace tavelo;

namespace {

long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// The rows' lists, and the row tiles' posters: how many there are, how many are in, and how
// many are settled (in, or shown as the placeholder for good).
void collect(QQuickItem* item, QList<QQuickItem*>& rows, int& posters, int& ready, int& settled) {
    if (item->objectName() == QLatin1String("rowList"))
        rows.append(item);
    if (item->objectName() == QLatin1String("poster")) {
        ++posters;
        const bool in = item->property("ready").toBool();
        ready += in ? 1 : 0;
        settled += in || item->property("failed").toBool() ? 1 : 0;
    }
    for (QQuickItem* child : item->childItems())
        collect(child, rows, posters, ready, settled);
}

struct Pass {
    double rowsMs = -1;
    double postersMs = -1;
    long rssKiB = -1;
    long rowsRssKiB = -1;
    int posters = 0;
};

struct Shot {
    QString path;
    QSize size{1280, 800};
    bool tv = false;
};

// A watch history for the screenshots: a few titles of the rows in progress, a series among them
// with its episode.
QCoro::Task<QList<MediaListModel>> sampleHistory(HomeRepository& repository) {
    const HomeData rows = co_await repository.getHomeData();
    QList<MediaListModel> history;
    const double progress[] = {0.62, 0.35, 0.8};
    for (int i = 0; i < 3 && i < rows.trending.size(); ++i) {
        MediaListModel::Fields f = rows.trending[i].fields();
        f.progress = progress[i];
        history.append(MediaListModel(f));
    }
    if (!rows.popularSeries.isEmpty()) {
        MediaListModel::Fields f = rows.popularSeries.first().fields();
        f.progress = 0.5;
        f.seasonNumber = 1;
        f.episodeNumber = 3;
        history.prepend(MediaListModel(f));
    }
    co_return history;
}

Pass runPass(bool measurePosters, const Shot& shot = {}) {
    Pass pass;
    ApiClient client;
    HomeRepository repository(client);
    HomeBloc::WatchHistoryReader history;
    if (!shot.path.isEmpty())
        history = [&repository] { return sampleHistory(repository); };
    HomeBloc bloc(repository, history);
    ImageCacheFactory images;

    QQuickView view;
    view.engine()->setNetworkAccessManagerFactory(&images);
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setColor(AppTheme::instance()->background());
    view.resize(shot.size);
    QQmlComponent component(view.engine());
    // The form itself rather than HomeScreen: the page alone, without the application's other
    // controllers (the watch history above stands in for the library).
    const QByteArray form =
        shot.tv ? "TvHomeScreen"
        : FormFactor::layoutFor(false, shot.size.width()) == FormFactor::Layout::Desktop
            ? "DesktopHomeScreen"
            : "MobileHomeScreen";
    component.setData("import QtQuick\nimport Tavelo\n" + form + " {}\n", QUrl());
    auto* root = qobject_cast<QQuickItem*>(component.createWithInitialProperties(
        {{QStringLiteral("bloc"), QVariant::fromValue(&bloc)}}));
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return pass;
    }
    view.setContent(QUrl(), &component, root);
    view.show();

    // The clock starts once the window has drawn its first frame (the loading state): a load
    // answered from the response cache would otherwise also pay for the window's first frame
    // (context, shaders, glyphs), which a cold load hides behind its network wait.
    // Stages, across the GUI and render threads: 1 rows in the state, 2 in a synchronised scene,
    // 3 on screen.
    QElapsedTimer clock;
    std::atomic<bool> firstFrame{false};
    std::atomic<int> stage{0};
    std::atomic<qint64> drawnNs{-1};
    const auto advance = [&stage](int from, int to) { stage.compare_exchange_strong(from, to); };
    QObject::connect(&bloc, &BlocBase::stateChanged, &view, [&] {
        if (bloc.status().isLoaded())
            advance(0, 1);
    });
    QObject::connect(
        &view, &QQuickWindow::afterSynchronizing, &view, [&] { advance(1, 2); },
        Qt::DirectConnection);
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &view,
        [&] {
            firstFrame = true;
            int expected = 2;
            if (stage.compare_exchange_strong(expected, 3))
                drawnNs = clock.nsecsElapsed();
        },
        Qt::DirectConnection);
    if (!test::waitFor([&] { return firstFrame.load(); }, std::chrono::seconds(30))) {
        std::fprintf(stderr, "the window never drew\n");
        return pass;
    }
    clock.start();
    bloc.load();
    if (!test::waitFor([&] { return stage == 3; }, std::chrono::seconds(60))) {
        std::fprintf(stderr, "rows never drawn (status %d)\n", int(bloc.status().kind()));
        return pass;
    }
    pass.rowsMs = double(drawnNs.load()) / 1e6;
    if (measurePosters) {
        QList<QQuickItem*> rows;
        int total = 0, ready = 0, settled = 0;
        collect(root, rows, total, ready, settled);
        // Every tile of every row made at once, so every poster loads.
        for (QQuickItem* row : rows)
            row->setProperty("cacheBuffer", 100000);
        int expected = 0;
        for (QQuickItem* row : rows)
            expected += row->property("count").toInt();
        pass.rowsRssKiB = residentKiB();
        // Every tile made and every poster in (the tiles without a poster show their icon).
        test::waitFor(
            [&] {
                rows.clear();
                total = ready = settled = 0;
                collect(root, rows, total, ready, settled);
                return total == expected && settled == expected;
            },
            std::chrono::seconds(120));
        pass.postersMs = double(clock.nsecsElapsed()) / 1e6;
        pass.posters = ready;
        test::waitFor([] { return false; }, std::chrono::milliseconds(300));
        pass.rssKiB = residentKiB();
        if (!shot.path.isEmpty() && !view.grabWindow().save(shot.path))
            std::fprintf(stderr, "could not save %s\n", qPrintable(shot.path));
    }
    if (!measurePosters) {
        // Posters still on their way are let in before the page goes: a download cut off here
        // would make the next pass's request for it wait (a bench artefact, not a start-up cost).
        test::waitFor(
            [&] {
                QList<QQuickItem*> rows;
                int total = 0, ready = 0, settled = 0;
                collect(root, rows, total, ready, settled);
                return settled == total;
            },
            std::chrono::seconds(20));
    }
    delete root;
    return pass;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // The home page reads the router's location, as in the app.
    Router::setRoutes(appRoutes());
    AppTheme::instance()->updateThemeColors(true, QColor(QStringLiteral("#69F0AE")));
    const QStringList args = app.arguments();
    const long startRss = residentKiB();
    test::DemoBackend backend;
    if (const auto at = args.indexOf(QStringLiteral("--shot")); at > 0 && at + 1 < args.size()) {
        Shot shot{args[at + 1]};
        shot.tv = args.contains(QStringLiteral("--tv"));
        if (const auto s = args.indexOf(QStringLiteral("--size")); s > 0 && s + 1 < args.size()) {
            const QStringList wh = args[s + 1].split(u'x');
            shot.size = QSize(wh.value(0).toInt(), wh.value(1).toInt());
        }
        FormFactor::instance()->setIsTv(shot.tv);
        test::IsolatedHome home;
        AppDirectory::init();
        backend.loadConfig();
        return runPass(true, shot).rowsMs < 0 ? 1 : 0;
    }
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    // Untimed: the first pass of the process also loads the QML types and fonts. Memory is read
    // here, where the process holds one home page as the app does; later passes would add what
    // the allocator keeps from the pages before them.
    Pass first;
    {
        test::IsolatedHome home;
        AppDirectory::init();
        backend.loadConfig();
        first = runPass(true);
    }
    std::vector<double> cold, warm, coldPosters, posters;
    int posterCount = 0;
    for (int i = 0; i < runs; ++i) {
        test::IsolatedHome home; // empty response and image caches
        AppDirectory::init();
        backend.loadConfig();
        const Pass coldPass = runPass(true);
        cold.push_back(coldPass.rowsMs);
        coldPosters.push_back(coldPass.postersMs);
        // Straight on, over the connections the cold page left open, as a user going back home.
        const Pass second = runPass(true);
        warm.push_back(second.rowsMs);
        posters.push_back(second.postersMs);
        posterCount = second.posters;
    }
    std::printf("home rows drawn, cold cache: median %.0f ms over %d runs\n", median(cold), runs);
    std::printf("home rows drawn, warm cache: median %.0f ms over %d runs\n", median(warm), runs);
    std::printf("all %d row posters loaded (cold rows): median %.0f ms, slowest %.0f ms\n",
                posterCount, median(coldPosters),
                *std::max_element(coldPosters.begin(), coldPosters.end()));
    std::printf("all %d row posters loaded (warm rows): median %.0f ms, slowest %.0f ms\n",
                posterCount, median(posters), *std::max_element(posters.begin(), posters.end()));
    std::printf("resident memory of the first home page: %ld KiB before it, %ld KiB with its rows "
                "drawn, %ld KiB with every row's %d posters loaded\n",
                startRss, first.rowsRssKiB, first.rssKiB, first.posters);
    return 0;
}
