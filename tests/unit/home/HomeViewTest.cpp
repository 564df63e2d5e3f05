// The desktop home as drawn over the real controller: choosing genre chips with the pointer
// narrows the rows drawn from the full rows, and "All" brings them back.
#include "TestSupport.h"
#include "home/data/HomeRepository.h"
#include "home/presentation/HomeBloc.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace tavelo;

namespace {

MediaListModel entry(int id, QList<int> genres, const QString& type = MediaListModel::kMovie) {
    MediaListModel::Fields f;
    f.id = id;
    f.title = QStringLiteral("Title %1").arg(id);
    f.mediaType = type;
    f.genreIds = std::move(genres);
    return MediaListModel(f);
}

// Answers with a copy of whatever data holds at the moment of the call and awaits nothing, so data
// has to be filled before bloc.load() runs.
class FixedHomeRepository : public HomeRepository {
public:
    HomeData data;
    QCoro::Task<HomeData> getHomeData() override { co_return data; }
};

// Walks the visual tree depth first and returns the first item with this objectName, or null. It
// follows childItems() rather than QObject children, because delegates made by a view or repeater
// hang in the scene by their visual parent. Hidden items are found too, so callers check
// visibility themselves.
QQuickItem* findItem(QQuickItem* item, const QString& name) {
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

} // namespace

TEST(HomeView, GenreChipsFilterTheRowsFromTheFullRowsAndAllRestoresThem) {
    FixedHomeRepository repository;
    // Ids start at 1, 10, 20 and 30 by row, so a title drawn in the wrong row shows up in the
    // comparison. Entry 3 has 18 as its second genre, which checks that the whole genre list is
    // searched and not just its first element.
    repository.data.trending = {entry(1, {28}), entry(2, {18}), entry(3, {35, 18})};
    repository.data.indiaTopMovies = {entry(10, {28}), entry(11, {18}), entry(12, {35})};
    repository.data.popularMovies = {entry(20, {18, 53}), entry(21, {28, 12})};
    // Entry 30 carries 10759 and not 28, so it passes the Action choice only if that choice covers
    // both ids.
    repository.data.popularSeries = {entry(30, {10759}, MediaListModel::kTv),
                                     entry(32, {18}, MediaListModel::kTv),
                                     entry(33, {35}, MediaListModel::kTv)};
    HomeBloc bloc(repository, []() -> QCoro::Task<QList<MediaListModel>> { co_return {}; });

    QQmlEngine engine;
    // With the variable unset this adds plain "/qml", and the Tavelo import then has to be found
    // some other way or the isReady() check below fails with the reason.
    engine.addImportPath(qEnvironmentVariable("TAVELO_BINARY_DIR") + QStringLiteral("/qml"));
    QQmlComponent component(&engine);
    // The QML text comes from memory; the URL only serves as its base address, and no Home.qml has
    // to exist there.
    component.setData(
        "import QtQuick\nimport Tavelo\nDesktopHomeScreen { width: 1280; height: 900 }\n",
        QUrl::fromLocalFile(QDir::current().filePath(QStringLiteral("Home.qml"))));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    // The bloc goes in as an initial property so that it is set before the screen's bindings are
    // first evaluated. Declared after the bloc and the engine, root is destroyed before both.
    std::unique_ptr<QQuickItem> root(
        qobject_cast<QQuickItem*>(component.createWithInitialProperties(
            {{QStringLiteral("bloc"), QVariant::fromValue(&bloc)}})));
    ASSERT_TRUE(root);
    QQuickWindow window;
    window.resize(1280, 900);
    // This sets the visual parent and not the QObject parent, so the unique_ptr stays the owner of
    // the screen.
    root->setParentItem(window.contentItem());
    window.show();
    // Clicks are delivered through the window, so it has to be on screen before the first one is
    // sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bloc.load();
    ASSERT_TRUE(test::waitFor([&] { return bloc.status().isLoaded(); }));

    // The ids each row draws (a hidden row draws none).
    const auto shown = [&](const char* key) {
        QList<int> ids;
        QQuickItem* row = findItem(root.get(), QStringLiteral("row_") + QLatin1String(key));
        // A missing row and a hidden one both give an empty list. The expectations below all name
        // at least one id, so neither can pass unnoticed.
        if (!row || !row->isVisible())
            return ids;
        const auto* model =
            qobject_cast<MediaListItemModel*>(row->property("items").value<QObject*>());
        for (const MediaListModel& item : model ? model->items() : QList<MediaListModel>())
            ids.append(item.id());
        return ids;
    };
    // Clicks the chip as a user would, through the window, instead of calling the bloc.
    // ASSERT_TRUE leaves this lambda and not the test, so after a missing chip the test goes on to
    // the next wait.
    const auto choose = [&](const char* chipName) {
        QQuickItem* chip =
            findItem(root.get(), QStringLiteral("genreChip_") + QLatin1String(chipName));
        ASSERT_TRUE(chip) << chipName;
        // A chip has no width until it is laid out, and its centre would then be computed from a
        // size of zero.
        ASSERT_TRUE(test::waitFor([&] { return chip->isVisible() && chip->width() > 0; }));
        // The centre is taken in the chip's own coordinates and mapped to the window's: a chip 80
        // by 32 is clicked at its local point (40, 16).
        const QPointF centre = chip->mapToScene(QPointF(chip->width() / 2, chip->height() / 2));
        QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
    };

    choose("Action"); // Action takes the series' Action & Adventure too
    // The click is handled through the event loop, so the rows are read once the bloc reports the
    // new genre.
    ASSERT_TRUE(test::waitFor([&] { return bloc.selectedGenreId() == QVariant(28); }));
    EXPECT_EQ(shown("trending"), (QList<int>{1}));
    EXPECT_EQ(shown("popularMovies"), (QList<int>{21}));
    EXPECT_EQ(shown("popularSeries"), (QList<int>{30}));

    choose("Drama"); // from the full rows, not from the Action results
    ASSERT_TRUE(test::waitFor([&] { return bloc.selectedGenreId() == QVariant(18); }));
    // Action left just entry 1 in this row. Filtering that result again by 18 would leave nothing,
    // while the full row gives 2 and 3.
    EXPECT_EQ(shown("trending"), (QList<int>{2, 3}));
    EXPECT_EQ(shown("indiaTopMovies"), (QList<int>{11}));
    EXPECT_EQ(shown("popularMovies"), (QList<int>{20}));
    EXPECT_EQ(shown("popularSeries"), (QList<int>{32}));

    choose("All");
    // No chosen genre is an invalid QVariant, not the number 0.
    ASSERT_TRUE(test::waitFor([&] { return !bloc.selectedGenreId().isValid(); }));
    EXPECT_EQ(shown("trending"), (QList<int>{1, 2, 3}));
    EXPECT_EQ(shown("popularSeries"), (QList<int>{30, 32, 33}));
    EXPECT_EQ(shown("indiaTopMovies"), (QList<int>{10, 11, 12}));
}
