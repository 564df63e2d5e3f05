// The watch history: stored entries, progress ticks, order, auto-delete and the controller that
// carries history and folders together.
#include "LibraryTestSupport.h"
#include "ModelChanges.h"
#include "library/data/LibraryRepository.h"
#include "library/presentation/LibraryBloc.h"
#include "playlist/data/PlaylistRepository.h"
#include "storage/Box.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"

#include <QJsonObject>
#include <gtest/gtest.h>

using namespace tavelo;
using test::fixedNow;
using test::media;

namespace {

// Keeps order and duplicates, so comparing the result checks the sorting as well as the contents.
QList<int> ids(const QList<MediaListModel>& items) {
    QList<int> out;
    for (const MediaListModel& m : items)
        out.append(m.id());
    return out;
}

// Every state a controller emits, in order.
template <typename BlocT> struct Emissions {
    // Records what is emitted from here on; states emitted earlier are not seen. The lambda holds
    // the address of this object, so it must stay in place, uncopied and unmoved, for as long as
    // the bloc emits.
    explicit Emissions(BlocT& bloc) {
        QObject::connect(&bloc, &BlocBase::stateChanged, &bloc,
                         [this, &bloc] { states.append(bloc.state()); });
    }
    QList<typename BlocT::StateType> states;
};

// Throws on any other state, which GoogleTest reports as a failure of the running test. The result
// refers into the given state, so that state has to outlive it.
const LibraryLoaded& loaded(const LibraryState& state) {
    const auto* value = std::get_if<LibraryLoaded>(&state);
    if (!value)
        throw std::runtime_error("not LibraryLoaded");
    return *value;
}

// The repository asks its clock through a lambda that reads now at each call, so a test moves time
// by assigning to now. Member order matters: boxes is built first and destroyed last, which keeps
// the store open for as long as the repository exists.
class LibraryTest : public ::testing::Test {
protected:
    test::LibraryBoxes boxes;
    QDateTime now = fixedNow();
    LibraryRepository repository{[this] { return now; }};
    Box& history() { return Boxes::box(BoxNames::library); }
};

} // namespace

TEST_F(LibraryTest, ChoosingAnEpisodeOfASeriesInTheHistoryReplacesItsProgressAndMovesItToTheTop) {
    now = fixedNow().addDays(-3);
    // This copy keeps a position of 0. The update below changes the stored entry and not this
    // object, which is sent again later in the test.
    const MediaListModel series = media(1399, MediaListModel::kTv).copyWith(1, 4, now, 0.1);
    repository.saveProgress(series);
    repository.updateProgressById(1399, 0.6, 1'800'000); // an earlier playback got this far
    // The series was last touched three days before this moment and the movie one day before it,
    // so the movie leads the list until the new episode is chosen.
    now = fixedNow();
    repository.saveProgress(media(603, MediaListModel::kMovie, 0, now.addDays(-1)));
    ASSERT_EQ(ids(repository.fetchLibraryItems()), (QList<int>{603, 1399}));

    LibraryBloc bloc(repository, std::make_unique<PlaylistRepository>());
    Emissions emissions(bloc);
    now = now.addDays(1);
    // What the source selector sends: the model with the new episode, 0.1 and the current time.
    bloc.add(LibraryProgressUpdated{series.copyWith(2, 3, now, 0.1)});

    // The states are counted straight after add(), without an event loop, so the event has to be
    // handled before add() returns.
    ASSERT_EQ(emissions.states.size(), 1) << "straight to LibraryLoaded, no Loading";
    const LibraryLoaded& state = loaded(emissions.states[0]);
    EXPECT_EQ(ids(state.items), (QList<int>{1399, 603}));
    const MediaListModel& top = state.items[0];
    EXPECT_DOUBLE_EQ(top.progress(), 0.1);
    EXPECT_EQ(top.seasonNumber(), 2);
    EXPECT_EQ(top.episodeNumber(), 3);
    // The store held 1'800'000 from the earlier playback. The series copy was made before that and
    // carries 0, so a result of 0 shows that the entry was overwritten and not merged.
    EXPECT_EQ(top.lastPositionMs(), 0) << "the whole entry is replaced";
    // The folder store was empty, so the three are the example folders.
    EXPECT_EQ(state.playlists.size(), 3) << "every LibraryLoaded carries the folders too";
}

TEST_F(LibraryTest, ProgressTicksUpdateExistingEntriesOnly) {
    repository.saveProgress(media(1399, MediaListModel::kTv).copyWith(2, 3, now.addDays(-2), 0.1));
    LibraryBloc bloc(repository, std::make_unique<PlaylistRepository>());
    Emissions emissions(bloc);

    // No season and episode: the stored ones stay.
    now = now.addSecs(30);
    // The entry was dated two days back. After the tick it carries the repository's clock, which
    // now stands 30 seconds past the start time, so a tick also counts as watching.
    bloc.add(LibraryProgressTick{1399, 0.42, 1'234'567, std::nullopt, std::nullopt});
    // Read straight from the box, because ticks emit no state that could be looked at instead.
    MediaListModel entry =
        MediaListModel::fromJson(QJsonObject::fromVariantMap(history().get(1399).toMap()));
    EXPECT_DOUBLE_EQ(entry.progress(), 0.42);
    EXPECT_EQ(entry.lastPositionMs(), 1'234'567);
    EXPECT_EQ(entry.seasonNumber(), 2);
    EXPECT_EQ(entry.episodeNumber(), 3);
    EXPECT_EQ(entry.lastWatchedAt(), now);
    EXPECT_EQ(entry.title(), QStringLiteral("Title 1399")) << "the rest of the entry stays";

    // With a season and an episode given, they replace the stored 2 and 3, as when playback runs
    // on into another episode.
    bloc.add(LibraryProgressTick{1399, 0.05, 5000, 3, 1});
    entry = MediaListModel::fromJson(QJsonObject::fromVariantMap(history().get(1399).toMap()));
    EXPECT_EQ(entry.seasonNumber(), 3);
    EXPECT_EQ(entry.episodeNumber(), 1);

    // A title without an entry (removed during playback) stays absent.
    bloc.add(LibraryProgressTick{77, 0.5, 1000, 1, 1});
    EXPECT_FALSE(history().containsKey(77));
    // Counting the entries as well shows that the tick for 77 did not add one under some other
    // key.
    EXPECT_EQ(history().length(), 1);
    EXPECT_TRUE(emissions.states.isEmpty()) << "ticks emit nothing";
}

// While a player runs its ticks only reach the store; when it closes, the lists that offer to
// resume (history, continue watching) show the position reached, and a lookup reads it too.
TEST_F(LibraryTest, ClosingThePlayerShowsThePositionReached) {
    repository.saveProgress(media(1399, MediaListModel::kTv).copyWith(1, 2, now, 0.1));
    LibraryBloc bloc(repository, std::make_unique<PlaylistRepository>());
    bloc.add(LibraryLoadRequested{});
    ASSERT_EQ(bloc.items().size(), 1);
    bloc.add(LibraryProgressTick{1399, 0.5, 1'500'000, 1, 2});
    // The store already holds 1'500'000 here, while the bloc still shows the list from its last
    // load.
    EXPECT_EQ(bloc.items()[0].lastPositionMs(), 0);

    // Attached after the load and the tick, so the single state counted below comes from closing
    // the player.
    Emissions emissions(bloc);
    bloc.add(LibraryPlaybackClosed{});
    ASSERT_EQ(emissions.states.size(), 1) << "straight to LibraryLoaded, no Loading";
    EXPECT_EQ(loaded(emissions.states[0]).items[0].lastPositionMs(), 1'500'000);
    EXPECT_EQ(repository.entryById(1399)->lastPositionMs(), 1'500'000);
    // An unknown id gives an empty result and does not throw.
    EXPECT_FALSE(repository.entryById(77));
}

// Entries are saved in the order 1, 2, 3, 4 with ages of unknown, one day, zero and 30 days.
// Neither the order of saving nor that of the ids matches the expected 3, 2, 4, 1, so only sorting
// by time can give it.
TEST_F(LibraryTest, HistoryIsNewestFirstWithUndatedEntriesLast) {
    repository.saveProgress(media(1, MediaListModel::kMovie, 0, std::nullopt));
    repository.saveProgress(media(2, MediaListModel::kMovie, 0, now.addDays(-1)));
    repository.saveProgress(media(3, MediaListModel::kMovie, 0, now));
    repository.saveProgress(media(4, MediaListModel::kMovie, 0, now.addDays(-30)));
    EXPECT_EQ(ids(repository.fetchLibraryItems()), (QList<int>{3, 2, 4, 1}));

    // A movie and a series with the same identifier share one entry: the later write wins.
    repository.saveProgress(media(2, MediaListModel::kTv, 0, now.addSecs(5)));
    const QList<MediaListModel> items = repository.fetchLibraryItems();
    // Five seconds past now puts 2 ahead of 3. The list still has four entries, which shows that
    // the series took the movie's place.
    EXPECT_EQ(ids(items), (QList<int>{2, 3, 4, 1}));
    EXPECT_EQ(items[0].mediaType(), MediaListModel::kTv);
}

TEST_F(LibraryTest, UnreadableOrMissingStoreGivesAnEmptyHistoryAndNoThrow) {
    repository.saveProgress(media(1, MediaListModel::kMovie, 0, now));
    // Starts from a record the repository wrote itself, so that the text in the progress field is
    // the one thing wrong with it.
    QVariantMap bad = history().get(1).toMap();
    bad.insert(QStringLiteral("progress"), QStringLiteral("half"));
    history().put(2, bad);
    EXPECT_TRUE(repository.fetchLibraryItems().isEmpty()) << "one malformed entry empties it";
    // Replaces the malformed map under the same key with a value that is no map at all.
    history().put(2, QStringLiteral("not a map"));
    EXPECT_TRUE(repository.fetchLibraryItems().isEmpty());

    // With the boxes closed, reads give nothing and writes are dropped. The calls below have no
    // result to check except the last; an exception from any of them would fail the test.
    Boxes::closeAll();
    EXPECT_TRUE(repository.fetchLibraryItems().isEmpty());
    repository.saveProgress(media(3));
    repository.updateProgressById(1, 0.5, 10);
    repository.removeFromLibrary(1);
    repository.clearLibrary();
    EXPECT_EQ(repository.applyAutoDelete(), 0);
}

TEST_F(LibraryTest, RemovingAndClearingRefreshBothListsAndLeaveFoldersAlone) {
    repository.saveProgress(media(10, MediaListModel::kMovie, 0, now));
    LibraryBloc bloc(repository, std::make_unique<PlaylistRepository>());
    bloc.load(); // writes the example folders
    // The title now lies in the history and in the first folder, so clearing one can be told apart
    // from clearing the other. The folder has to exist before the toggle, hence the load above.
    bloc.add(PlaylistMediaToggled{QStringLiteral("1"), media(10)});
    Emissions emissions(bloc);

    // No entry has this id. The state is still expected, so whoever asked for the removal gets an
    // answer either way.
    bloc.add(LibraryItemRemoved{424242});
    ASSERT_EQ(emissions.states.size(), 1) << "a missing id still gives a fresh LibraryLoaded";
    EXPECT_EQ(ids(loaded(emissions.states[0]).items), (QList<int>{10}));

    bloc.add(LibraryHistoryCleared{});
    ASSERT_EQ(emissions.states.size(), 2);
    // Refers into emissions.states, so it is valid until another state is appended.
    const LibraryLoaded& cleared = loaded(emissions.states[1]);
    EXPECT_TRUE(cleared.items.isEmpty());
    ASSERT_EQ(cleared.playlists.size(), 3);
    EXPECT_EQ(ids(cleared.playlists[0].mediaItems()), (QList<int>{10}))
        << "the folder keeps its copy of the title";
    EXPECT_EQ(history().length(), 0);
}

TEST_F(LibraryTest, LoadPassesThroughLoadingAndFeedsQml) {
    repository.saveProgress(media(5, MediaListModel::kTv, 0, now));
    LibraryBloc bloc(repository, std::make_unique<PlaylistRepository>());
    Emissions emissions(bloc);
    bloc.load();
    ASSERT_EQ(emissions.states.size(), 2);
    EXPECT_TRUE(std::holds_alternative<LibraryLoading>(emissions.states[0]));
    // Read by property name, as QML does, so renaming a property breaks this test even where the
    // C++ getters still compile.
    EXPECT_EQ(bloc.property("status").value<LoadStatus>(), LoadStatus::loaded());
    EXPECT_EQ(bloc.property("itemCount").toInt(), 1);
    const auto* items = bloc.property("items").value<MediaListItemModel*>();
    ASSERT_TRUE(items);
    EXPECT_EQ(ids(items->items()), QList<int>{5});
    const auto* playlists = bloc.property("playlists").value<PlaylistItemModel*>();
    ASSERT_TRUE(playlists);
    EXPECT_EQ(playlists->count(), 3);
    EXPECT_EQ(bloc.playlistById(QStringLiteral("2")).value<PlaylistModel>().title(),
              QStringLiteral("Sci-Fi Masterpieces"));
    EXPECT_FALSE(bloc.playlistById(QStringLiteral("nope")).isValid());

    // After close() the load is ignored and not even a Loading state follows, so the count stays
    // at 2.
    bloc.close();
    bloc.load();
    EXPECT_EQ(emissions.states.size(), 2) << "a closed controller handles nothing";
}

TEST_F(LibraryTest, EachChangeTouchesOnlyTheRowsOfTheListsItChanges) {
    repository.saveProgress(media(5, MediaListModel::kTv, 0, now.addDays(-1)));
    repository.saveProgress(media(6, MediaListModel::kMovie, 0, now));
    LibraryBloc bloc(repository, std::make_unique<PlaylistRepository>());
    bloc.load();
    // The recorders are attached after the first load, so filling the models is not counted.
    // take() hands over the changes since the last call and empties the record; each entry gives
    // the kind of change with its first and last row.
    test::ModelChanges history(bloc.itemModel());
    test::ModelChanges folders(bloc.playlistModel());
    MediaListItemModel* sciFi = bloc.playlistItems(QStringLiteral("2"));
    ASSERT_TRUE(sciFi);
    test::ModelChanges sciFiTitles(sciFi);

    // Folder "2" is at row 1, between "1" and "3". It was empty, so the title goes in at row 0 of
    // its own model, while the folder list reports a change of data and no new row.
    bloc.togglePlaylistMedia(QStringLiteral("2"), media(27205));
    EXPECT_EQ(history.take(), QStringList{});
    EXPECT_EQ(folders.take(), QStringList{"data 1-1"}) << "the folder's count and record";
    EXPECT_EQ(sciFiTitles.take(), QStringList{"insert 0-0"});
    EXPECT_EQ(bloc.playlistItems(QStringLiteral("2")), sciFi) << "a folder keeps its titles model";
    const QModelIndex row = bloc.playlistModel()->index(1);
    EXPECT_EQ(row.data(PlaylistItemModel::ItemCountRole).toInt(), 1);
    EXPECT_EQ(row.data(PlaylistItemModel::MediaItemsRole).value<MediaListItemModel*>(), sciFi);
    EXPECT_TRUE(
        row.data(PlaylistItemModel::PlaylistRole).value<PlaylistModel>().containsMedia(27205));

    bloc.removeItem(5);
    // Entry 6 is newer and takes row 0, so the removed entry 5 was row 1.
    EXPECT_EQ(history.take(), QStringList{"remove 1-1"});
    EXPECT_EQ(folders.take(), QStringList{});

    bloc.createPlaylist(QStringLiteral("Mine"), QStringLiteral("favorite"));
    EXPECT_EQ(folders.take(), QStringList{"insert 1-1"}) << "a 13-digit id sorts after \"1\"";
    bloc.deletePlaylist(QStringLiteral("2"));
    // The new folder took row 1 and pushed "2" down to row 2, so the order before this removal was
    // "1", the new one, "2", "3".
    EXPECT_EQ(folders.take(), QStringList{"remove 2-2"});
    // The titles model goes with its folder. The pointer held in sciFi is not used after this.
    EXPECT_EQ(bloc.playlistItems(QStringLiteral("2")), nullptr);
    EXPECT_EQ(history.take(), QStringList{});

    // A reload of unchanged lists touches no row: open pages keep their rows (and a television's
    // focus) through its Loading state.
    bloc.load();
    EXPECT_EQ(history.take(), QStringList{});
    EXPECT_EQ(folders.take(), QStringList{});
    EXPECT_EQ(bloc.itemModel()->count(), 1);
}

// The user's auto-delete choice, applied when the library first loads in a run.
TEST_F(LibraryTest, AutoDeleteRemovesOnlyEntriesOlderThanTheChosenPeriod) {
    // One stored setting and the ids expected to stay, newest first with the undated 0 at the end.
    struct Case {
        QVariant choice; // null: never chosen
        QList<int> kept;
    };
    // The setting has to match its text exactly: the lower-case form and the number 30 delete
    // nothing, just like "Never". With 30 days chosen, 45 and 100 go; with 90 days, just 100 goes.
    const QList<Case> cases = {
        {QVariant(), {10, 45, 100, 0}},
        {QStringLiteral("Never"), {10, 45, 100, 0}},
        {QStringLiteral("After 30 Days"), {10, 0}},
        {QStringLiteral("After 90 Days"), {10, 45, 0}},
        {QStringLiteral("after 30 days"), {10, 45, 100, 0}},
        {QVariant(30), {10, 45, 100, 0}},
    };
    for (const Case& c : cases) {
        // The cases share one store, so the 400-day entry saved at the end of the round before has
        // to be cleared first.
        history().clear();
        // Ids are the age in days; 0 has no time and stays, its age unknown.
        for (const int days : {10, 45, 100})
            repository.saveProgress(media(days, MediaListModel::kMovie, 0, now.addDays(-days)));
        repository.saveProgress(media(0));
        // Never chosen means that the key is missing, so the value from the round before is
        // removed instead of being replaced by null.
        if (c.choice.isNull())
            Boxes::box(BoxNames::settings).remove("settings_auto_delete");
        else
            Boxes::box(BoxNames::settings).put("settings_auto_delete", c.choice);

        // A new bloc stands for a new run. The repository is shared by all cases and entries are
        // still deleted in more than one of them, so the bloc is what limits pruning to the first
        // load.
        LibraryBloc bloc(repository, std::make_unique<PlaylistRepository>());
        bloc.load();
        EXPECT_EQ(ids(bloc.items()), c.kept) << c.choice.toString().toStdString();

        // Only the first load of a run prunes; an entry that ages meanwhile stays until then.
        repository.saveProgress(media(400, MediaListModel::kMovie, 0, now.addDays(-400)));
        bloc.load();
        EXPECT_TRUE(ids(bloc.items()).contains(400)) << c.choice.toString().toStdString();
    }
}
