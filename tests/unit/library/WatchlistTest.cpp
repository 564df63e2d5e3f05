// The watchlist: the plain box opened on first use, toggling and popularity order.
#include "LibraryTestSupport.h"
#include "ModelChanges.h"
#include "storage/Box.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"
#include "watchlist/data/WatchlistRepository.h"
#include "watchlist/presentation/WatchlistBloc.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace tavelo;
using test::media;

namespace {
// Keeps the list's own order, so comparing the result checks the sorting as well as the values.
QList<double> popularities(const QList<MediaListModel>& items) {
    QList<double> out;
    for (const MediaListModel& m : items)
        out.append(m.popularity());
    return out;
}
} // namespace

TEST(Watchlist, FirstUseCreatesAPlainBoxAndToggleTwiceRestoresIt) {
    test::LibraryBoxes boxes;
    ASSERT_FALSE(Boxes::isOpen(BoxNames::watchlist));
    WatchlistRepository repository;
    // The box is closed before the repository exists and open after this query, although the query
    // finds nothing. Nothing in the test opens it by hand.
    EXPECT_FALSE(repository.isInWatchlist(550));
    ASSERT_TRUE(Boxes::isOpen(BoxNames::watchlist));
    EXPECT_FALSE(Boxes::box(BoxNames::watchlist).isEncrypted());
    EXPECT_TRUE(QFile::exists(Boxes::filePath(BoxNames::watchlist)));

    repository.toggleWatchlist(media(1, MediaListModel::kMovie, 5.0));
    // The stored map of entry 1 is kept to show at the end that toggling another id on and off
    // leaves this entry as it was.
    const QVariantMap before = Boxes::box(BoxNames::watchlist).get(1).toMap();

    WatchlistBloc bloc(repository);
    test::ModelChanges rows(bloc.itemModel());
    int emissions = 0;
    QList<int> counts;
    // An ASSERT inside the lambda leaves only the lambda, not the test. A state that isn't loaded
    // therefore also adds no count, and the comparison of counts below fails too.
    QObject::connect(&bloc, &BlocBase::stateChanged, &bloc, [&] {
        ++emissions;
        ASSERT_TRUE(bloc.status().isLoaded()) << "a toggle goes straight to WatchlistLoaded";
        counts.append(bloc.itemCount());
    });
    // One toggle goes in as an event and the next through the method. The first adds 550 and the
    // second takes it out, hence the counts 2 and 1.
    bloc.add(WatchlistToggleItem{media(550, MediaListModel::kTv, 9.0)});
    EXPECT_TRUE(bloc.isInWatchlist(550));
    bloc.toggle(media(550, MediaListModel::kTv, 9.0));
    EXPECT_FALSE(bloc.isInWatchlist(550));

    EXPECT_EQ(emissions, 2);
    EXPECT_EQ(counts, (QList<int>{2, 1}));
    // The bloc was never loaded, so its model has no rows until the first toggle puts in both.
    // Title 550 with 9.0 stands above title 1 with 5.0, so taking it out removes row 0.
    EXPECT_EQ(rows.take(), (QStringList{"insert 0-1", "remove 0-0"})) << "most popular first";
    EXPECT_EQ(Boxes::box(BoxNames::watchlist).keys(), (QList<BoxKey>{1}));
    EXPECT_EQ(Boxes::box(BoxNames::watchlist).get(1).toMap(), before);

    // A series toggled with a film's id takes the film out: one entry per id.
    repository.toggleWatchlist(media(1, MediaListModel::kTv));
    EXPECT_FALSE(repository.isInWatchlist(1));
}

TEST(Watchlist, ListedMostPopularFirstAndEmptyWhenAnEntryIsMalformed) {
    test::LibraryBoxes boxes;
    WatchlistRepository repository;
    // Added as 12.5, 80.1, 40.0, so neither the order of insertion nor the order of ids gives the
    // expected list.
    for (const auto& [id, popularity] : {std::pair{1, 12.5}, {2, 80.1}, {3, 40.0}})
        repository.toggleWatchlist(media(id, MediaListModel::kMovie, popularity));
    EXPECT_EQ(popularities(repository.fetchWatchlist()), (QList<double>{80.1, 40.0, 12.5}));

    WatchlistBloc bloc(repository);
    QList<bool> loading;
    QObject::connect(&bloc, &BlocBase::stateChanged, &bloc,
                     [&] { loading.append(bloc.status().isLoading()); });
    bloc.load();
    EXPECT_EQ(loading, (QList<bool>{true, false}));
    // Read through Qt's property system. A value of another type converts to a null pointer, so
    // the pointer is checked before use.
    const auto* items = bloc.property("items").value<MediaListItemModel*>();
    ASSERT_TRUE(items);
    ASSERT_EQ(items->count(), 3);
    EXPECT_EQ(items->get(0).id(), 2);

    // Only entry 3 is damaged, by text where a number belongs, yet the two good entries vanish
    // from the fetched list as well.
    QVariantMap bad = Boxes::box(BoxNames::watchlist).get(3).toMap();
    bad.insert(QStringLiteral("popularity"), QStringLiteral("high"));
    Boxes::box(BoxNames::watchlist).put(3, bad);
    EXPECT_TRUE(repository.fetchWatchlist().isEmpty());
    bloc.load();
    EXPECT_TRUE(bloc.status().isLoaded())
        << "an unreadable watchlist shows as empty, not as an error";
    EXPECT_EQ(bloc.itemCount(), 0);
}
