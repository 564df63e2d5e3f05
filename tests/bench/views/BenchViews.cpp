// The list pages' speed as a user meets it, on the demo backend. Prints figures; not a test.
//   bench_views [search|tvgrid|history ...]      (all three when none is named)
// search:  a query typed on the desktop search page: from the debounce's end to the first frame
//          with the results, over fresh queries (short ones cached afterwards) and again warm.
// tvgrid:  a television genre page of 200 titles (ten pages of twenty) walked row by row with the
//          remote, asking for more at the last row as a user does: the gaps between frames.
// history: the desktop watch history page over 5 000 stored entries: from the page's creation to
//          the first frame with its cards, then a full scroll at 4 000 pixels a second.
// A one-pixel animation keeps the window drawing, so every gap over two frames is a dropped frame.
#include "../BenchSupport.h"
#include "DemoBackend.h"
#include "FrameClock.h"
#include "TestSupport.h"
#include "form_factor/FormFactor.h"
#include "foundation/AppDirectory.h"
#include "genre_media/data/GenreMediaRepository.h"
#include "genre_media/presentation/GenreMediaBloc.h"
#include "library/data/LibraryRepository.h"
#include "library/presentation/LibraryBloc.h"
#include "network/ApiClient.h"
#include "network/ImageCacheFactory.h"
#include "playlist/data/PlaylistRepository.h"
#include "router/Router.h"
#include "routes/AppRoutes.h"
#include "search/data/SearchRepository.h"
#include "search/presentation/SearchBloc.h"
#include "storage/Box.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"
#include "theme/AppTheme.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <cstdio>
#include <memory>

using namespace tavelo;
using namespace std::chrono_literals;
using bench::FrameClock;
using bench::kBoxKey;

namespace {

// The opacity never rests, so the scene changes all the time and the window has a reason to draw
// even when the page is still. Each page's QML places this as its last child and closes its own
// brace after it.
const QByteArray kFrameMeter = "Rectangle { width: 1; height: 1; color: \"#010101\"\n"
                               "  NumberAnimation on opacity { from: 0.98; to: 1; duration: 1000; "
                               "loops: Animation.Infinite } }\n";

// The condition never holds, so the wait lasts the whole time given. It is used instead of a
// thread sleep so that the page can go on handling events and drawing.
void pause(std::chrono::milliseconds time) {
    test::waitFor([] { return false; }, time);
}

// A window over the engine's image cache, showing `qml` made with `properties`.
class Page {
public:
    // The order matters. The image factory has to be in place before QML makes its first request,
    // and the frame clock has to be attached before show() so that it sees the first frame. The
    // constructor returns only once a frame was drawn, so callers can rely on root() being set and
    // frames() not being empty.
    Page(const QByteArray& qml, const QVariantMap& properties, QSize size) {
        view_.engine()->setNetworkAccessManagerFactory(&images_);
        view_.engine()->addImportPath(QStringLiteral("qrc:/"));
        view_.setResizeMode(QQuickView::SizeRootObjectToView);
        view_.setColor(AppTheme::instance()->background());
        view_.resize(size);
        clock_ = std::make_unique<FrameClock>(view_);
        QQmlComponent component(view_.engine());
        component.setData(qml, QUrl());
        // The initial properties are set during creation because the pages declare `bloc` as
        // required; without it creation fails, and the error is printed below.
        root_ = qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties));
        if (!root_)
            qFatal("%s", qPrintable(component.errorString()));
        view_.setContent(QUrl(), &component, root_);
        view_.show();
        if (!test::waitFor([this] { return !clock_->frames().empty(); }, 30s))
            qFatal("the window never drew");
    }

    QQuickView& view() { return view_; }
    QQuickItem* root() const { return root_; }
    FrameClock& clock() { return *clock_; }
    // sendEvent() delivers at once, so the press and the release have both been handled when this
    // returns.
    void key(Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QGuiApplication::sendEvent(&view_, &press);
        QGuiApplication::sendEvent(&view_, &release);
    }

private:
    // Declared first so that it is destroyed last: the view's engine uses this factory but does
    // not own it.
    ImageCacheFactory images_;
    // Goes after the window, whose render thread reports frames to it until the end.
    std::unique_ptr<FrameClock> clock_;
    // Declared after the clock and the factory, and so destroyed before them.
    QQuickView view_;
    QQuickItem* root_ = nullptr;
};

// At 60 frames a second 33 ms is about two frames, so the last figure counts the dropped ones.
void printGaps(const char* what, const FrameClock::Gaps& g) {
    std::printf("  %-34s %zu frames, gap median %.1f ms, p95 %.1f ms, max %.1f ms, %zu over "
                "33 ms\n",
                what, g.frames, g.medianMs, g.p95Ms, g.maxMs, g.over33);
}

// Titles of the demo catalogue that have posters, for the pages below.
QList<MediaListModel> catalogueTitles(ApiClient& client) {
    // Up to five pages are fetched for each media type, films first. An empty page ends that type
    // only, and the next one still gets its turn.
    GenreMediaRepository genres(client);
    QList<MediaListModel> pool;
    for (const char* type : {"movie", "tv"}) {
        for (int page = 1; page <= 5; ++page) {
            const QList<MediaListModel> found =
                test::runTask(genres.fetchMediaByGenre(18, page, QString::fromLatin1(type)));
            if (found.isEmpty())
                break;
            pool += found;
        }
    }
    // Later code takes remainders by the pool's size, so an empty pool has to stop the run here.
    if (pool.isEmpty())
        qFatal("the demo catalogue has no titles");
    return pool;
}

// Types each query twice over the same page and bloc, and reports the time from the end of the
// debounce to the first frame drawn after the answer. Since the page is declared after the bloc,
// it is destroyed first and its bindings do not outlive the bloc.
void benchSearch(ApiClient& client, const QList<MediaListModel>& pool) {
    SearchRepository repository(client);
    SearchBloc bloc(
        repository, []() -> Box& { return Boxes::open(BoxNames::searchHistory, kBoxKey); }, nullptr,
        false);
    Page page("import QtQuick\nimport Tavelo\nItem {\n required property var bloc\n"
              " DesktopSearchScreen { anchors.fill: parent; bloc: parent.bloc }\n" +
                  kFrameMeter + "}\n",
              {{QStringLiteral("bloc"), QVariant::fromValue(&bloc)}}, QSize(1280, 800));
    pause(500ms);

    // Words of the catalogue's titles: three letters (answered from the response cache the second
    // time) and whole words (always asked afresh).
    QStringList queries;
    // Takes the first word of each title and adds it together with its first three letters:
    // "Harbour Lights" gives "har" and "harbour". Words under four letters are skipped, as their
    // prefix would be the word itself. Queries come in pairs, so the list stops at 16, from eight
    // words.
    for (const MediaListModel& title : pool) {
        const QString word = title.title().value_or(QString()).section(u' ', 0, 0).toLower();
        if (word.size() < 4 || queries.contains(word))
            continue;
        queries << word.left(3) << word;
        if (queries.size() >= 16)
            break;
    }
    const double debounce = bloc.debounceMs();
    for (const char* pass : {"first", "again"}) {
        // Queries of three letters and whole words are kept apart because only the short ones can
        // be answered from the cache on the second pass.
        std::vector<double> shortOnes, longOnes;
        for (const QString& query : queries) {
            // Going back to an empty query first makes each search start from the same state
            // instead of from the previous results.
            bloc.changeQuery(QString());
            pause(150ms);
            const double typed = page.clock().nowMs();
            bloc.changeQuery(query);
            double answered = -1;
            // The connection is tied to this object and ends with the loop's round. Without it, a
            // later state change would call a lambda whose captured variables are gone.
            QObject context;
            // Connected after changeQuery(), so a state sent during that call is not taken for the
            // answer. After that the first state other than "loading" counts, and later ones leave
            // the time as it is.
            QObject::connect(&bloc, &BlocBase::stateChanged, &context, [&] {
                if (bloc.kind() != QLatin1String("loading") && answered < 0)
                    answered = page.clock().nowMs();
            });
            if (!test::waitFor([&] { return answered >= 0; }, 20s))
                qFatal("no answer for %s", qPrintable(query));
            // Typing, answer and frame are all read from the page's frame clock, so they can be
            // subtracted. Typed at 1 000 ms with a debounce of 300 ms and drawn at 1 380 ms gives
            // 80 ms.
            double drawn = -1;
            test::waitFor([&] { return (drawn = page.clock().firstFrameAfter(answered)) > 0; }, 5s);
            (query.size() <= 3 ? shortOnes : longOnes).push_back(drawn - typed - debounce);
        }
        std::printf("search, %s pass: debounce end to results drawn, 3 letters median %.0f ms "
                    "(max %.0f), whole words median %.0f ms (max %.0f), %zu queries\n",
                    pass, bench::median(shortOnes),
                    *std::max_element(shortOnes.begin(), shortOnes.end()), bench::median(longOnes),
                    *std::max_element(longOnes.begin(), longOnes.end()),
                    static_cast<std::size_t>(queries.size()));
    }
}

// Ten pages of twenty titles made from the catalogue's, each with an id of its own.
class TwoHundredTitles : public GenreMediaRepository {
public:
    explicit TwoHundredTitles(QList<MediaListModel> pool)
        : pool_(std::move(pool)) {}

    // The genre is ignored. Pages 1 to 10 hold twenty titles each, and any later page is empty,
    // which marks the end of the list.
    QCoro::Task<QList<MediaListModel>> fetchMediaByGenre(int, int page,
                                                         QString mediaType) override {
        QList<MediaListModel> out;
        for (int i = 0; page <= 10 && i < 20; ++i) {
            // The number runs on across pages: page 3, index 4 is title 44. With a pool of 30 it
            // reuses the fields of title 14 but gets the id 900044, so repeated titles still
            // differ by id.
            const int n = (page - 1) * 20 + i;
            MediaListModel::Fields f = pool_[n % pool_.size()].fields();
            f.id = 900000 + n;
            f.mediaType = mediaType;
            out.append(MediaListModel(std::move(f)));
        }
        co_return out;
    }

private:
    QList<MediaListModel> pool_;
};

// Walks the grid with the Down key at a steady pace and measures the gaps between frames. The
// titles come from memory through TwoHundredTitles, so waiting for list requests does not blur the
// result.
void benchTvGrid(const QList<MediaListModel>& pool) {
    // Switched on before the page is created, and off again at the end because the other benches
    // show desktop pages.
    FormFactor::instance()->setIsTv(true);
    TwoHundredTitles repository(pool);
    GenreMediaBloc bloc(repository);
    // The QML around the screen plays the part of the genre page and supplies the properties
    // handed over as `screenPage`. Its start() is the only place here that asks the bloc for
    // titles, so the wait below depends on the screen calling it.
    Page page("import QtQuick\nimport Tavelo\nimport Tavelo.Core\nFocusScope {\n id: page\n"
              " required property var bloc\n readonly property string title: \"Drama\"\n"
              " readonly property var tabs: [{ type: \"movie\", label: \"Movies\" }, { type: "
              "\"tv\", label: \"TV Series\" }]\n"
              " readonly property string emptyText: \"\"\n"
              " readonly property string tvGridKey: \"tv_grid_\"\n"
              " readonly property string tvTopRegion: \"tv_genre_top\"\n"
              " readonly property string tvGridRegion: \"tv_genre_grid\"\n"
              " readonly property var route: null\n"
              " function start() { bloc.fetchInitial(18, title) }\n focus: true\n"
              " TvPagedMediaScreen { anchors.fill: parent; screenPage: page; focus: true }\n" +
                  kFrameMeter + "}\n",
              {{QStringLiteral("bloc"), QVariant::fromValue(&bloc)}}, QSize(1920, 1080));
    if (!test::waitFor([&] { return bloc.status().isLoaded(); }, 20s))
        qFatal("the genre page never loaded");
    pause(1500ms); // the first row's posters, and the focus on the first title
    // Restarting the clock leaves the frames drawn while loading out of the gaps.
    page.clock().restart();
    const double start = page.clock().nowMs();
    int presses = 0;
    // A remote held down repeats about eight times a second.
    const int rows = 200 / PagedMediaBloc::kTvColumns;
    // The walk makes one press more than there are rows, and goes on while the bloc still has
    // pages to fetch. With five columns, for example, 200 titles are 40 rows and take at least 41
    // presses. The limit of 60 ends the walk even if more pages stay on offer.
    while (presses < 60 && (presses <= rows || bloc.hasMore())) {
        page.key(Qt::Key_Down);
        ++presses;
        pause(120ms);
    }
    // Leaves time for the last scroll to finish; its frames belong to the figures too.
    pause(800ms);
    const double took = page.clock().nowMs() - start;
    std::printf("television grid: %d titles, %d presses of Down over %.1f s\n",
                bloc.items()->rowCount(), presses, took / 1000);
    printGaps("frames while walking the grid:", page.clock().gaps());
    FormFactor::instance()->setIsTv(false);
}

// Makes one stored entry from the pool, reusing its titles in turn under ids of their own. Entry 0
// was watched at `base` and each further one a minute earlier, so entry 60 is an hour old and no
// two share a time. Only series get a season and an episode.
MediaListModel historyEntry(int id, const QDateTime& base, const QList<MediaListModel>& pool) {
    MediaListModel::Fields f = pool[id % pool.size()].fields();
    f.id = 700000 + id;
    f.progress = 0.42;
    f.lastPositionMs = 1234567;
    if (f.mediaType == MediaListModel::kTv) {
        f.seasonNumber = 2;
        f.episodeNumber = 5;
    }
    f.lastWatchedAt = base.addSecs(-qint64(id) * 60);
    return MediaListModel(std::move(f));
}

// Fills the library box, opens the history page over it, then scrolls to the end. The box is
// filled before the timer starts, so writing the entries is not part of the opening time.
void benchHistory(const QList<MediaListModel>& pool, int entries) {
    Box& box = Boxes::open(BoxNames::library, kBoxKey);
    Boxes::open(BoxNames::playlists, kBoxKey);
    const QDateTime base = QDateTime::currentDateTime();
    QList<std::pair<BoxKey, QVariant>> all;
    // The box key is the same number as the id that historyEntry() gives the title.
    for (int i = 0; i < entries; ++i)
        all.append({BoxKey(700000 + i), historyEntry(i, base, pool).toJson().toJsonObject()});
    box.putAll(all);

    LibraryRepository repository;
    LibraryBloc bloc(repository, std::make_unique<PlaylistRepository>());
    // Started before load(), so the figure includes the bloc's work and not just the page's.
    QElapsedTimer opened;
    opened.start();
    bloc.load();
    Page page("import QtQuick\nimport Tavelo\nItem {\n required property var bloc\n"
              " WatchHistoryScreen { anchors.fill: parent; bloc: parent.bloc }\n" +
                  kFrameMeter + "}\n",
              {{QStringLiteral("bloc"), QVariant::fromValue(&bloc)}}, QSize(1280, 800));
    // Page's constructor returns after the first frame, so this is the time until the window first
    // drew, whether or not the cards were there.
    const double windowUp = double(opened.nsecsElapsed()) / 1e6;
    QQuickItem* grid = nullptr;
    double loadedAt = -1;
    // The grid is looked up again at each check because it may not exist yet. The entries count as
    // loaded at the first check that finds all of them in it.
    test::waitFor(
        [&] {
            grid = page.root()->findChild<QQuickItem*>(QStringLiteral("historyGrid"));
            if (grid && grid->property("entryCount").toInt() == entries && loadedAt < 0)
                loadedAt = page.clock().nowMs();
            return loadedAt >= 0;
        },
        30s);
    if (!grid)
        qFatal("no history grid");
    double drawn = -1;
    test::waitFor([&] { return (drawn = page.clock().firstFrameAfter(loadedAt)) > 0; }, 5s);
    // Joins two clocks at the first frame. With the window up after 400 ms, a first frame at 250
    // ms on the frame clock and the cards drawn at 400 ms on it, the result is 400 + 150 = 550 ms.
    const double openMs = windowUp + (drawn - page.clock().frames().front());
    std::printf("watch history, %d entries: page made to its cards drawn %.0f ms (window and first "
                "frame %.0f ms of it)\n",
                entries, openMs, windowUp);

    pause(1000ms);
    // The furthest `contentY` at which the view is still filled. If the content is no taller than
    // the view, this is not above zero and the loop below does not run.
    const double end = grid->property("contentHeight").toDouble() - grid->height();
    page.clock().restart();
    const double started = page.clock().nowMs();
    double y = 0;
    while (y < end) {
        // The position follows the time passed, at 4 pixels per millisecond, so 500 ms in it is 2
        // 000 pixels. A slow frame therefore leads to a bigger jump, not a slower scroll. The
        // limit at `end` also ends the loop.
        y = std::min(end, (page.clock().nowMs() - started) * 4.0);
        grid->setProperty("contentY", y);
        // Gives the window time to draw between two positions.
        pause(4ms);
    }
    pause(300ms);
    std::printf("  scrolled %.0f pixels in %.1f s\n", end, (page.clock().nowMs() - started) / 1000);
    printGaps("frames while scrolling:", page.clock().gaps());
    // Where the dropped frames were, to line them up with logs (QT_MESSAGE_PATTERN="%{time boot}
    // ...").
    const std::vector<double> frames = page.clock().frames();
    // Starts at the second frame, as a gap needs one before it. The position printed is where the
    // scroll stood when the gap began: a frame 250 ms after the start is at 1 000 pixels.
    for (size_t i = 1; i < frames.size(); ++i) {
        if (frames[i] - frames[i - 1] > 33)
            std::printf("  frame gap of %.0f ms at %.0f px (boot time %.3f s)\n",
                        frames[i] - frames[i - 1], (frames[i - 1] - started) * 4.0,
                        double(page.clock().startedAtMs() + qint64(frames[i - 1])) / 1000);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before the first window, and the style below before any QML that uses the
    // controls is loaded.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QLoggingCategory::setFilterRules(QStringLiteral("tavelo.*.debug=false\ntavelo.*.info=false"));
    AppTheme::instance()->updateThemeColors(true, QColor(QStringLiteral("#69F0AE")));
    Router::setRoutes(appRoutes()); // the pages ask which routes have pages
    QStringList which = app.arguments().mid(1);
    if (which.isEmpty())
        which = {QStringLiteral("search"), QStringLiteral("tvgrid"), QStringLiteral("history")};

    test::DemoBackend backend;
    // The boxes are placed inside this temporary home, which keeps the thousands of made-up
    // entries apart from the user's own library.
    test::IsolatedHome home;
    AppDirectory::init();
    backend.loadConfig();
    // Has to come before the benches, which open their boxes by name.
    Boxes::init(home.path() + QStringLiteral("/boxes"));
    ApiClient client;
    // Fetched once and shared by all three benches, so this loading is in none of their figures.
    const QList<MediaListModel> pool = catalogueTitles(client);
    // Benches run in the order named. An unknown name is reported and passed over, and the ones
    // after it still run.
    for (const QString& what : which) {
        if (what == QLatin1String("search"))
            benchSearch(client, pool);
        else if (what == QLatin1String("tvgrid"))
            benchTvGrid(pool);
        else if (what == QLatin1String("history"))
            benchHistory(pool, 5000);
        else
            std::fprintf(stderr, "unknown: %s\n", qPrintable(what));
    }
    // Closed only here, when the blocs and repositories of each bench are already gone.
    Boxes::closeAll();
    return 0;
}
