// The title page forms and the episodes sheet as drawn, on a scripted catalogue: the deep-link
// title, sections, the watchlist button, the phone bar title and the sheet-or-panel choice.
// With TAVELO_SCREENSHOT_DIR set it also saves what it drew.
#include "FakeCatalogue.h"
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "media_details/data/MediaDetailsRepository.h"
#include "media_details/presentation/MediaDetailsBloc.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <gtest/gtest.h>
#include <memory>

using namespace tavelo;
using namespace std::chrono_literals;

namespace {

// Loads the real QML page in a window and drives it through a MediaDetailsBloc whose repository
// reads scripted answers. DetailsScene owns the whole chain, and open() builds the bloc first and
// then the page that points to it. Tests wait until the bloc has settled, find items by object
// name, emit their signals and read properties back. Each case builds its own scene, so no
// selection or watchlist state carries over.
MediaListModel entry(int id, const QString& type, const QString& title) {
    MediaListModel::Fields f;
    f.id = id;
    f.mediaType = type;
    f.title = title;
    return MediaListModel(std::move(f));
}

class DetailsScene {
public:
    explicit DetailsScene(QSize size = {420, 860}) {
        AppConfig::loadFromText(QStringLiteral("TMDB_BASE_URL=https://api.example/3\n"
                                               "TMDB_IMAGE_BASE_URL=https://img.invalid/t/p/\n"));
        // Lets "import Tavelo" find the built module, so TAVELO_BINARY_DIR has to name the build
        // directory when the tests run.
        engine.addImportPath(qEnvironmentVariable("TAVELO_BINARY_DIR") + QStringLiteral("/qml"));
        window.resize(size);
        window.show();
        // The question mark ties this answer to the series record itself; a season request goes on
        // with "/season/" after the id instead.
        catalogue.on("/tv/20?", test::seriesJson(20, "Series Title", {0, 1, 2}, {5, 6}));
        catalogue.on("/tv/21?", test::seriesJson(21, "Only Specials", {0}, {}));
        // Season 2 of series 20 has no episodes, while the general season answer below has four.
        // The empty-season test depends on this difference.
        catalogue.on("/tv/20/season/2", test::seasonJson(2, 0));
        catalogue.on("/season/", test::seasonJson(1, 4));
        // The delay keeps the film loading long enough for a test to read "Loading..." before the
        // record arrives.
        catalogue.on("/movie/10?", test::movieJson(10, "Film Title", {28}, {5}), 150ms);
        catalogue.on("/discover/", test::resultsJson({31, 32, 33, 34, 35}));
    }
    ~DetailsScene() {
        // The page holds a plain pointer to the bloc and sits in the window, so it goes first,
        // while the bloc, the engine and the window still exist.
        screen.reset();
        AppConfig::reset();
    }

    // Loads one form ("Mobile", "Desktop", "Tv") for the given entry.
    QQuickItem* open(const QString& form, const MediaListModel& page) {
        // The page does not own the bloc it is given; the scene keeps it alive for as long as the
        // page is shown.
        bloc = std::make_unique<MediaDetailsBloc>(repository, MediaDetailsBloc::ViewReporter{});
        bloc->setPageModel(page);
        QQmlComponent component(&engine);
        // The form becomes the type's prefix, so "Mobile" creates MobileMediaDetailsScreen. The
        // address passed with the text only serves as its base address; no such file has to exist.
        component.setData(QStringLiteral("import QtQuick\nimport Tavelo\n%1MediaDetailsScreen {}\n")
                              .arg(form)
                              .toUtf8(),
                          QUrl::fromLocalFile(QDir::current().filePath("DetailsScene.qml")));
        if (!component.isReady())
            throw std::runtime_error(component.errorString().toStdString());
        // Passes the bloc in at creation, so the page's bindings and start-up code already see it.
        // Setting it afterwards would be too late for them.
        QObject* made = component.createWithInitialProperties(
            {{QStringLiteral("bloc"), QVariant::fromValue(bloc.get())}});
        screen.reset(qobject_cast<QQuickItem*>(made));
        if (!screen)
            throw std::runtime_error(component.errorString().toStdString());
        // This places the page in the window's visual tree only; the unique_ptr still owns and
        // deletes it.
        screen->setParentItem(window.contentItem());
        screen->setSize(window.size());
        return screen.get();
    }
    QQuickItem* item(const char* name) const {
        // Gives null when no descendant of the page has that object name.
        return screen->findChild<QQuickItem*>(QString::fromLatin1(name));
    }
    QObject* actions() const { return screen->property("pageActions").value<QObject*>(); }
    QString text(const char* name) const { return item(name)->property("text").toString(); }
    // The popup opened over the window, by its object name.
    QObject* popup(const char* name) const {
        // Searches from the window's content item rather than from the page, since a popup is
        // shown over the page and not inside it.
        return window.contentItem()->findChild<QObject*>(QString::fromLatin1(name));
    }
    void shoot(const QString& name) {
        const QString dir = qEnvironmentVariable("TAVELO_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            // The condition is never true, so this is a plain 400 ms pause that lets the picture
            // settle before it is taken.
            test::waitFor([] { return false; }, 400ms);
            window.grabWindow().save(dir + QLatin1Char('/') + name);
        }
    }

    test::FakeCatalogue catalogue;
    MediaDetailsRepository repository{catalogue.fetch()};
    std::unique_ptr<MediaDetailsBloc> bloc;
    QQmlEngine engine;
    QQuickWindow window;
    // Declared last and so destroyed first, which keeps the order right even without the reset in
    // the destructor.
    std::unique_ptr<QQuickItem> screen;
};

// Both parts are needed: the series stays loaded while another season's episodes are being
// fetched, so the first alone would let a test go on too early.
bool seriesSettled(const MediaDetailsBloc& bloc) {
    return bloc.isSeriesLoaded() && !bloc.isLoadingEpisodes();
}

} // namespace

TEST(MediaDetailsScreen, DeepLinkShowsLoadingUntilTheRecordArrives) {
    for (const QString form : {"Mobile", "Desktop", "Tv"}) {
        SCOPED_TRACE(form.toStdString());
        DetailsScene scene(form == "Mobile" ? QSize(420, 860) : QSize(1280, 800));
        scene.open(form, entry(10, "movie", "Loading..."));
        ASSERT_TRUE(scene.bloc->status().isLoading()) << "the page asks for its title on init";
        EXPECT_EQ(scene.text("titleText"), "Loading...");
        // Five is the number of titles scripted for /discover/. The wait covers the film's 150 ms
        // delay, so the texts below are the record's.
        ASSERT_TRUE(test::waitFor([&] { return scene.bloc->similars().size() == 5; }));
        EXPECT_EQ(scene.text("titleText"), "Film Title");
        EXPECT_EQ(scene.text("synopsisText"), "A film.");
        scene.shoot(QStringLiteral("details-%1-movie.png").arg(form.toLower()));
    }
}

TEST(MediaDetailsScreen, SeasonsSectionListsNumberedSeasonsOnly) {
    struct Case {
        int id;
        bool seasonsShown;
    };
    // Series 20 has seasons 0, 1 and 2 and shows "2 Seasons"; series 21 has only season 0, so its
    // whole section is hidden.
    for (const Case c : {Case{20, true}, Case{21, false}}) {
        SCOPED_TRACE(c.id);
        DetailsScene scene;
        scene.open("Mobile", entry(c.id, "tv", "Tapped"));
        ASSERT_TRUE(test::waitFor([&] { return seriesSettled(*scene.bloc); }));
        EXPECT_EQ(scene.item("seasonsSection")->isVisible(), c.seasonsShown);
        if (c.seasonsShown) {
            EXPECT_EQ(scene.item("seasonsSection")->property("trailingText").toString(),
                      "2 Seasons");
            scene.shoot(QStringLiteral("details-mobile-series.png"));
        }
    }
}

TEST(MediaDetailsScreen, WatchlistButtonFlipsAtOnceAndTwoQuickTapsEndWhereTheyStarted) {
    DetailsScene scene;
    scene.open("Mobile", entry(20, "tv", "Tapped"));
    QQuickItem* button = scene.item("watchlistButton");
    EXPECT_EQ(button->property("text").toString(), "Watchlist");
    // Emits the signal directly, without a pointer event. The label is read with no wait in
    // between, so it has to change within the handler and not after some later answer.
    QMetaObject::invokeMethod(button, "clicked");
    EXPECT_EQ(button->property("text").toString(), "In Watchlist");
    QMetaObject::invokeMethod(button, "clicked");
    EXPECT_EQ(button->property("text").toString(), "Watchlist");
    EXPECT_FALSE(scene.actions()->property("inWatchlist").toBool());
}

TEST(MediaDetailsScreen, PhoneBarTitleShowsOnlyAfter280Pixels) {
    DetailsScene scene;
    scene.open("Mobile", entry(20, "tv", "Tapped"));
    ASSERT_TRUE(test::waitFor([&] { return seriesSettled(*scene.bloc); }));
    QQuickItem* flick = scene.item("detailsFlickable");
    // The limit itself does not count: 280 still hides the title and 281 shows it. Going back to
    // 100 checks that it disappears again.
    for (const auto& [offset, shown] :
         {std::pair{0, false}, {280, false}, {281, true}, {100, false}}) {
        SCOPED_TRACE(offset);
        flick->setProperty("contentY", offset);
        EXPECT_EQ(scene.screen->property("showAppBarTitle").toBool(), shown);
    }
}

TEST(MediaDetailsScreen, WatchNowOpensTheSheetAtSeasonOneAndAnEpisodePlays) {
    DetailsScene scene;
    scene.open("Mobile", entry(20, "tv", "Tapped"));
    ASSERT_TRUE(test::waitFor([&] { return seriesSettled(*scene.bloc); }));
    // Moves away from season 1 first; otherwise the check that the button returns to it would pass
    // without any change.
    scene.bloc->selectSeason(20, 2);
    ASSERT_TRUE(test::waitFor([&] { return seriesSettled(*scene.bloc); }));
    ASSERT_EQ(scene.bloc->selectedSeason(), 2);

    QMetaObject::invokeMethod(scene.item("watchNowButton"), "clicked");
    QObject* sheet = scene.popup("episodesBottomSheet");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(scene.bloc->selectedSeason(), 1);
    // Going back to season 1 fetches its episodes again, so the sheet is open before its list is
    // filled.
    EXPECT_TRUE(scene.bloc->isLoadingEpisodes());
    ASSERT_TRUE(test::waitFor([&] { return seriesSettled(*scene.bloc); }));
    QQuickItem* list = sheet->findChild<QQuickItem*>("episodesList");
    // The view may fill its rows after the bloc has settled, so the count gets a wait of its own.
    ASSERT_TRUE(test::waitFor([&] { return list->property("count").toInt() == 4; }));
    EXPECT_TRUE(sheet->findChildren<QQuickItem*>("episodeDownloadButton").isEmpty() ||
                !sheet->findChildren<QQuickItem*>("episodeDownloadButton").first()->isVisible())
        << "no download buttons without media_download";
    scene.shoot(QStringLiteral("details-mobile-episodes-sheet.png"));

    // Choosing an episode closes the sheet and plays it with its own numbers.
    QMetaObject::invokeMethod(sheet, "chooseEpisode",
                              Q_ARG(QVariant, scene.bloc->episodes().at(2)));
    // A closing popup can stay visible while its exit animation runs, so one of the two properties
    // being false is enough.
    EXPECT_FALSE(sheet->property("visible").toBool() && sheet->property("opened").toBool());
    // Index 2 of the four episodes is episode 3, so the numbers come from the chosen episode and
    // not from its position.
    const QVariantMap played = scene.actions()->property("lastPlay").toMap();
    EXPECT_EQ(played.value("season").toInt(), 1);
    EXPECT_EQ(played.value("episode").toInt(), 3);
}

TEST(MediaDetailsScreen, EmptySeasonSaysSo) {
    DetailsScene scene;
    scene.open("Mobile", entry(20, "tv", "Tapped"));
    ASSERT_TRUE(test::waitFor([&] { return seriesSettled(*scene.bloc); }));
    QMetaObject::invokeMethod(scene.item("watchNowButton"), "clicked");
    QObject* sheet = scene.popup("episodesBottomSheet");
    ASSERT_TRUE(sheet);
    // Has to come after the click, because opening the sheet selects season 1 and would undo an
    // earlier choice.
    scene.bloc->selectSeason(20, 2);
    ASSERT_TRUE(test::waitFor([&] { return seriesSettled(*scene.bloc); }));
    QQuickItem* empty = sheet->findChild<QQuickItem*>("noEpisodesText");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->property("text").toString(), "No episodes found for this season");
}

TEST(MediaDetailsScreen, SheetUpTo900PixelsWidePanelBeyond) {
    // Both widths load the phone form, so only the window's width decides: 900 still gives the
    // sheet, 901 the panel.
    for (const auto& [width, name] :
         {std::pair{900, "episodesBottomSheet"}, std::pair{901, "tvEpisodesPanel"}}) {
        SCOPED_TRACE(width);
        DetailsScene scene(QSize(width, 820));
        scene.open("Mobile", entry(20, "tv", "Tapped"));
        ASSERT_TRUE(test::waitFor([&] { return seriesSettled(*scene.bloc); }));
        QMetaObject::invokeMethod(scene.item("watchNowButton"), "clicked");
        EXPECT_TRUE(scene.popup(name));
        if (width == 901) {
            // Waits for the episodes so that the saved picture shows them and not the loading
            // state.
            ASSERT_TRUE(test::waitFor([&] { return seriesSettled(*scene.bloc); }));
            scene.shoot(QStringLiteral("details-episodes-panel.png"));
        }
    }
}
