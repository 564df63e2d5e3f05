// The home controller over a scripted row source and watch history: states, the genre filter,
// refresh, continue watching and error texts.
#include "home/presentation/HomeBloc.h"
#include "ModelChanges.h"
#include "TestSupport.h"
#include "home/data/HomeFeedError.h"
#include "home/data/HomeRepository.h"

#include <coroutine>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

using namespace tavelo;

namespace {

// Filled by position, so the field order matters: {40, {}, kTv, 0.4, 2, 5} is id 40, no genres, a
// series 40 % watched, season 2, episode 5. Trailing fields may be left out.
struct Entry {
    int id;
    QList<int> genres = {};
    QString type = MediaListModel::kMovie;
    double progress = 0.0;
    std::optional<int> season = std::nullopt;
    std::optional<int> episode = std::nullopt;
};

// The title is derived from the id, so equal entries give models with equal fields. The test that
// a refresh with the same data touches no row model depends on this.
MediaListModel make(const Entry& e) {
    MediaListModel::Fields f;
    f.id = e.id;
    f.title = QStringLiteral("Title %1").arg(e.id);
    f.mediaType = e.type;
    f.genreIds = e.genres;
    f.progress = e.progress;
    f.seasonNumber = e.season;
    f.episodeNumber = e.episode;
    return MediaListModel(f);
}

QList<MediaListModel> list(std::initializer_list<Entry> entries) {
    QList<MediaListModel> out;
    for (const Entry& e : entries)
        out.append(make(e));
    return out;
}

// Reduces a row to its ids in order, so one comparison checks both content and sequence.
QList<int> ids(const QList<MediaListModel>& items) {
    QList<int> out;
    for (const auto& item : items)
        out.append(item.id());
    return out;
}

// Reads the list model that QML is given, where the other overload reads the lists in the bloc's
// state.
QList<int> ids(const MediaListItemModel* model) {
    return ids(model->items());
}

// Turns a status into a word so that a whole run of emissions can be compared as one string list.
// The switch has no default, which lets a compiler warn when a new kind is not handled.
QString name(const LoadStatus& status) {
    switch (status.kind()) {
    case LoadStatus::Kind::Initial:
        return QStringLiteral("initial");
    case LoadStatus::Kind::Loading:
        return QStringLiteral("loading");
    case LoadStatus::Kind::Loaded:
        return QStringLiteral("loaded");
    case LoadStatus::Kind::Error:
        return QStringLiteral("error");
    }
    return {};
}

// Holds the coroutines that wait on it until open() resumes them.
struct Gate {
    // Handles do not own their coroutines, so each waiting coroutine must still exist when open()
    // runs.
    std::vector<std::coroutine_handle<>> waiting;
    void open() {
        // The list is taken out before anything is resumed, because a resumed coroutine may wait
        // again and push into waiting, which would invalidate the loop's iterators. Such a
        // coroutine stays suspended until the next open().
        auto resumed = std::move(waiting);
        waiting.clear();
        for (auto handle : resumed)
            handle.resume();
    }
    struct Wait {
        Gate& gate;
        // The gate does not remember being opened: whoever waits afterwards suspends again. The
        // test of a destroyed controller uses one gate twice because of this.
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) { gate.waiting.push_back(handle); }
        void await_resume() const noexcept {}
    };
    Wait wait() { return Wait{*this}; }
};

// Answers getHomeData with `data` (as it was when asked) or `failure`, after `gate` opens when
// one is set.
class FakeHomeRepository : public HomeRepository {
public:
    HomeData data;
    std::optional<QString> failure;
    Gate* gate = nullptr;
    int calls = 0;

    QCoro::Task<HomeData> getHomeData() override {
        // A QCoro task starts running when it is called, so the call is counted at once, even if
        // the answer is then held at the gate.
        ++calls;
        // Data and failure are both copied before the gate, so a test may change them while a
        // request is suspended without altering the answer already on its way.
        const HomeData answer = data;
        const auto fail = failure;
        if (Gate* g = gate)
            co_await g->wait();
        if (fail)
            throw HomeFeedError(*fail);
        co_return answer;
    }
};

// The bloc works on the fixture's repository and its history callback captures this, so bloc is
// declared after repository, history and historyFails and is destroyed before them.
class HomeBlocTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each row has its own range of ids: 1 to 3, 10 to 16, 20 to 22 and 30 to 33. An id in a
        // failed comparison thus tells which row it came from. Title 16 has no genre, and two
        // series carry the combined genres 10759 and 10765.
        repository.data.trending = list({{1, {28}}, {2, {18}}, {3, {35, 18}}});
        repository.data.indiaTopMovies =
            list({{10, {28}}, {11, {18}}, {12, {35}}, {13, {878}}, {14, {53}}, {15, {27}}, {16}});
        repository.data.popularMovies = list({{20, {18, 53}}, {21, {28, 12}}, {22, {35}}});
        repository.data.popularSeries = list({{30, {10759}, MediaListModel::kTv},
                                              {31, {10765}, MediaListModel::kTv},
                                              {32, {18}, MediaListModel::kTv},
                                              {33, {35}, MediaListModel::kTv}});
        makeBloc();
    }

    // Also called in the middle of a test, where it replaces the earlier bloc and connects the new
    // one. The recorded statuses are kept, not cleared.
    void makeBloc() {
        bloc =
            std::make_unique<HomeBloc>(repository, [this]() -> QCoro::Task<QList<MediaListModel>> {
                // Both fields are read at each call, so a test can change the history or make it
                // unreadable between two loads. The exception travels through the task to whoever
                // awaits it.
                if (historyFails)
                    throw std::runtime_error("the box cannot be read");
                // A copy: QCoro 0.8 moves from a non-const lvalue given to co_return, which
                // would empty the history for the next read.
                QList<MediaListModel> copy = history;
                co_return copy;
            });
        // Using the bloc itself as the context object ends the connection when that bloc is
        // destroyed.
        QObject::connect(bloc.get(), &BlocBase::stateChanged, bloc.get(),
                         [this] { statuses.append(name(bloc->status())); });
    }

    // In a wrong state this records a failure naming the actual status and returns a static empty
    // value, so the caller still has a valid reference. Otherwise the reference points into the
    // bloc's state; fetch it again after each event.
    const HomeLoaded& loaded() const {
        const auto* state = std::get_if<HomeLoaded>(&bloc->state());
        EXPECT_NE(state, nullptr) << name(bloc->status()).toStdString();
        static const HomeLoaded empty;
        return state ? *state : empty;
    }

    void load() {
        bloc->add(HomeLoadRequested{});
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(test::waitFor([&] { return bloc->status().isLoaded(); }));
    }

    FakeHomeRepository repository;
    QList<MediaListModel> history;
    bool historyFails = false;
    std::unique_ptr<HomeBloc> bloc;
    QStringList statuses;
};

} // namespace

TEST_F(HomeBlocTest, LoadShowsEveryRowAsFetchedWithTheFirstFiveTopMoviesAsHero) {
    history = list({{40, {}, MediaListModel::kTv, 0.4, 2, 5}});
    load();
    // Exactly two emissions: the history arrives with the rows and not as a third state.
    EXPECT_EQ(statuses, (QStringList{"loading", "loaded"}));
    const HomeLoaded& s = loaded();
    EXPECT_EQ(ids(s.trending), (QList<int>{1, 2, 3}));
    EXPECT_EQ(ids(s.allIndiaTopMovies), (QList<int>{10, 11, 12, 13, 14, 15, 16}));
    // The full row and the shown row are kept separately; with no genre selected they must be
    // equal.
    EXPECT_EQ(ids(s.indiaTopMovies), ids(s.allIndiaTopMovies));
    EXPECT_EQ(ids(s.popularSeries), (QList<int>{30, 31, 32, 33}));
    EXPECT_FALSE(s.selectedGenreId);
    EXPECT_EQ(ids(s.continueWatching), (QList<int>{40}));
    // What QML reads.
    EXPECT_EQ(ids(bloc->heroItems()), (QList<int>{10, 11, 12, 13, 14}));
    EXPECT_EQ(ids(bloc->trending()), (QList<int>{1, 2, 3}));
    EXPECT_EQ(ids(bloc->indiaTopMovies()), ids(s.indiaTopMovies));
    EXPECT_EQ(ids(bloc->popularMovies()), ids(s.popularMovies));
    EXPECT_EQ(ids(bloc->popularSeries()), ids(s.popularSeries));
    EXPECT_EQ(ids(bloc->continueWatching()), (QList<int>{40}));
    // An invalid QVariant is how "no genre" reaches QML.
    EXPECT_FALSE(bloc->selectedGenreId().isValid());
    EXPECT_EQ(bloc->genres().size(), 9);
}

TEST_F(HomeBlocTest, ContinueWatchingKeepsTitlesStrictlyInProgressMostRecentFirstAtMostTen) {
    // The history arrives most recent first; the bounds themselves count as not started / done.
    history = list({{1, {}, MediaListModel::kMovie, 0.01},
                    {2, {}, MediaListModel::kMovie, 0.95},
                    {3, {}, MediaListModel::kMovie, 0.5},
                    {4, {}, MediaListModel::kMovie, 0.0},
                    {5, {}, MediaListModel::kMovie, 1.0},
                    {6, {}, MediaListModel::kMovie, 0.011},
                    {7, {}, MediaListModel::kMovie, 0.949}});
    // Ids 1 and 2 sit exactly on 0.01 and 0.95 and drop out, as do 0.0 and 1.0. Just inside, 0.011
    // and 0.949 stay. The result keeps the order of the history and is not sorted by progress.
    EXPECT_EQ(ids(HomeBloc::continueWatchingFrom(history)), (QList<int>{3, 6, 7}));

    QList<MediaListModel> eleven;
    // All eleven are at 0.3 and pass the progress bounds, so only the limit of ten can remove the
    // last.
    for (int id = 1; id <= 11; ++id)
        eleven.append(make({id, {}, MediaListModel::kMovie, 0.3}));
    history = eleven;
    load();
    EXPECT_EQ(ids(loaded().continueWatching), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(HomeBlocTest, EachGenreIsDrawnFromTheFullRowsAndAllRestoresThem) {
    load();
    bloc->add(HomeGenreSelected{28}); // Action takes the series' Action & Adventure too
    // No wait is needed here: a genre selection is handled before add() returns.
    EXPECT_EQ(ids(loaded().trending), (QList<int>{1}));
    EXPECT_EQ(ids(loaded().indiaTopMovies), (QList<int>{10}));
    EXPECT_EQ(ids(loaded().popularMovies), (QList<int>{21}));
    // Series 30 carries 10759 and not 28, so the filter has to match the combined series genre as
    // well.
    EXPECT_EQ(ids(loaded().popularSeries), (QList<int>{30}));
    EXPECT_EQ(bloc->selectedGenreId(), QVariant(28));

    bloc->add(HomeGenreSelected{18}); // from the full rows, not from the Action results
    // Filtering the previous result {1} by 18 would leave nothing; 2 and 3 can only come from the
    // full row.
    EXPECT_EQ(ids(loaded().trending), (QList<int>{2, 3}));
    EXPECT_EQ(ids(loaded().indiaTopMovies), (QList<int>{11}));
    EXPECT_EQ(ids(loaded().popularMovies), (QList<int>{20}));
    EXPECT_EQ(ids(loaded().popularSeries), (QList<int>{32}));

    bloc->add(HomeGenreSelected{878}); // Sci-Fi takes Sci-Fi & Fantasy
    EXPECT_EQ(ids(loaded().indiaTopMovies), (QList<int>{13}));
    // Series 31 carries 10765, which the choice of 878 must cover.
    EXPECT_EQ(ids(loaded().popularSeries), (QList<int>{31}));

    bloc->selectGenre(QVariant()); // the "All" chip
    EXPECT_EQ(ids(loaded().trending), (QList<int>{1, 2, 3}));
    EXPECT_EQ(ids(loaded().popularSeries), (QList<int>{30, 31, 32, 33}));
    EXPECT_FALSE(loaded().selectedGenreId);
    EXPECT_FALSE(bloc->selectedGenreId().isValid());
    EXPECT_EQ(repository.calls, 1); // the filter never asks the catalogue
}

TEST_F(HomeBlocTest, AGenreMatchingNothingEmptiesTheRowsButKeepsHeroAndChips) {
    load();
    // No title in SetUp carries 10749, so all four filtered rows become empty while the status
    // stays loaded.
    bloc->selectGenre(10749);
    EXPECT_TRUE(bloc->status().isLoaded());
    EXPECT_EQ(bloc->trending()->count(), 0);
    EXPECT_EQ(bloc->indiaTopMovies()->count(), 0);
    EXPECT_EQ(bloc->popularMovies()->count(), 0);
    EXPECT_EQ(bloc->popularSeries()->count(), 0);
    // The hero follows the unfiltered top movies, so a genre choice does not reduce it.
    EXPECT_EQ(bloc->heroItems()->count(), 5);
    EXPECT_EQ(bloc->genres().size(), 9);
}

TEST_F(HomeBlocTest, GenreSelectionBeforeAnyRowsIsIgnored) {
    bloc->add(HomeGenreSelected{28});
    // Without rows there is nothing to filter, so the selection must not even emit a state.
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_TRUE(bloc->status().isInitial());
}

TEST_F(HomeBlocTest, RefreshFiltersTheFreshRowsByTheGenreSelectedWhenTheyArrive) {
    load();
    bloc->add(HomeGenreSelected{35}); // Comedy
    repository.data.trending = list({{50, {35}}, {51, {18}}, {52, {35, 28}}});
    repository.data.popularSeries = list({{60, {35}, MediaListModel::kTv}});
    statuses.clear();
    bloc->add(HomeRefreshRequested{});
    // The status is loaded before and after the refresh, so the arrival of the new rows is
    // recognised by their first id.
    ASSERT_TRUE(test::waitFor([&] { return loaded().allTrending.first().id() == 50; }));
    EXPECT_EQ(statuses, (QStringList{"loaded"})); // the page stays up meanwhile
    // Of the fresh titles, 50 and 52 carry genre 35 and 51 does not: the earlier selection is
    // applied to rows that came after it.
    EXPECT_EQ(ids(loaded().trending), (QList<int>{50, 52}));
    EXPECT_EQ(ids(loaded().popularSeries), (QList<int>{60}));
    EXPECT_EQ(loaded().selectedGenreId, 35);

    // Drama chosen while the refresh is on its way: the fresh rows come filtered by Drama.
    Gate gate;
    repository.gate = &gate;
    repository.data.trending = list({{80, {18}}, {81, {35}}});
    bloc->add(HomeRefreshRequested{});
    bloc->add(HomeGenreSelected{18});
    // The refresh is still held at the gate, so Drama filters the rows already there: of 50, 51
    // and 52 only 51 has genre 18.
    EXPECT_EQ(ids(loaded().trending), (QList<int>{51}));
    gate.open();
    ASSERT_TRUE(test::waitFor([&] { return ids(loaded().allTrending) == QList<int>{80, 81}; }));
    // Had the genre been noted when the refresh began, 35 would have left 81 here. Title 80 shows
    // that it is read when the rows arrive.
    EXPECT_EQ(ids(loaded().trending), (QList<int>{80}));
    EXPECT_EQ(loaded().selectedGenreId, 18);
}

TEST_F(HomeBlocTest, ARowFailureShowsItsMessageAndRefreshFailureReplacesThePage) {
    repository.failure = QStringLiteral("Invalid API key: You must be granted a valid key.");
    bloc->add(HomeLoadRequested{});
    ASSERT_TRUE(test::waitFor([&] { return bloc->status().isError(); }));
    EXPECT_EQ(statuses, (QStringList{"loading", "error"}));
    EXPECT_EQ(bloc->status(), LoadStatus::error(QStringLiteral(
                                  "Invalid API key: You must be granted a valid key.")));
    // The row models stay empty in the error state.
    EXPECT_EQ(bloc->trending()->count(), 0);

    // A refresh leaves the error without passing through loading.
    repository.failure.reset();
    statuses.clear();
    bloc->refresh();
    ASSERT_TRUE(test::waitFor([&] { return bloc->status().isLoaded(); }));
    EXPECT_EQ(statuses, (QStringList{"loaded"}));

    repository.failure = QStringLiteral("Failed to fetch popular movies");
    bloc->refresh();
    // The page was loaded when this refresh failed; the error replaces it and the old rows are not
    // kept on show.
    ASSERT_TRUE(test::waitFor([&] { return bloc->status().isError(); }));
    EXPECT_EQ(bloc->status().message(), QStringLiteral("Failed to fetch popular movies"));
}

TEST_F(HomeBlocTest, ContinueWatchingUpdatesOnlyTheListAndOnlyWhileRowsAreShown) {
    repository.failure = QStringLiteral("Failed to fetch trending content");
    history = list({{1, {}, MediaListModel::kMovie, 0.5}});
    bloc->add(HomeLoadRequested{});
    ASSERT_TRUE(test::waitFor([&] { return bloc->status().isError(); }));
    statuses.clear();
    bloc->updateContinueWatching();
    // A condition that is never true keeps the event loop running for the full 50 ms, giving a
    // wrong late emission time to appear.
    test::waitFor([] { return false; }, std::chrono::milliseconds(50));
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_EQ(bloc->status().message(), QStringLiteral("Failed to fetch trending content"));

    repository.failure.reset();
    bloc->refresh();
    ASSERT_TRUE(test::waitFor([&] { return bloc->status().isLoaded(); }));
    bloc->add(HomeGenreSelected{18});
    history = list({{7, {}, MediaListModel::kTv, 0.2}, {1, {}, MediaListModel::kMovie, 0.5}});
    statuses.clear();
    bloc->updateContinueWatching();
    // Waits for one emission after the clear, since the status was already loaded and would not
    // show that the update had happened.
    ASSERT_TRUE(test::waitFor([&] { return statuses.size() == 1; }));
    EXPECT_EQ(ids(loaded().continueWatching), (QList<int>{7, 1}));
    EXPECT_EQ(loaded().selectedGenreId, 18);
    EXPECT_EQ(ids(loaded().trending), (QList<int>{2, 3}));
    // The failed load and the refresh make two calls; updating continue watching reads the history
    // without asking for the rows again.
    EXPECT_EQ(repository.calls, 2);
}

TEST_F(HomeBlocTest, EachChangeTouchesOnlyTheRowModelsItChanges) {
    history = list({{40, {}, MediaListModel::kMovie, 0.4}, {41, {}, MediaListModel::kTv, 0.5}});
    load();
    const std::pair<const char*, MediaListItemModel*> models[] = {
        {"trending", bloc->trending()},
        {"indiaTopMovies", bloc->indiaTopMovies()},
        {"popularMovies", bloc->popularMovies()},
        {"popularSeries", bloc->popularSeries()},
        {"continueWatching", bloc->continueWatching()},
        {"heroItems", bloc->heroItems()},
    };
    std::map<QString, std::unique_ptr<test::ModelChanges>> changes;
    // Recording starts after load(), so the first filling of the models is not counted as a
    // change.
    for (const auto& [key, model] : models)
        changes[QLatin1String(key)] = std::make_unique<test::ModelChanges>(model);
    // The changes of every model that changed.
    const auto changed = [&] {
        // Taking the changes also empties each record, so every call reports only what happened
        // since the previous one. Models without changes are left out, and an empty map means that
        // nothing was touched.
        std::map<QString, QStringList> out;
        for (auto& [key, seen] : changes)
            if (QStringList taken = seen->take(); !taken.isEmpty())
                out[key] = taken;
        return out;
    };
    using Changes = std::map<QString, QStringList>;

    // Further into one title: one row of one model.
    history = list({{40, {}, MediaListModel::kMovie, 0.6}, {41, {}, MediaListModel::kTv, 0.5}});
    bloc->updateContinueWatching();
    ASSERT_TRUE(test::waitFor([&] { return loaded().continueWatching.first().progress() == 0.6; }));
    // Title 40 moves from 0.4 to 0.6 but keeps its place, so its row is updated and not removed
    // and inserted again.
    EXPECT_EQ(changed(), (Changes{{"continueWatching", {"data 0-0"}}}));

    // Another title watched, the series finished.
    history = list({{42, {}, MediaListModel::kMovie, 0.1},
                    {40, {}, MediaListModel::kMovie, 0.6},
                    {41, {}, MediaListModel::kTv, 0.99}});
    bloc->updateContinueWatching();
    ASSERT_TRUE(test::waitFor([&] { return loaded().continueWatching.size() == 2; }));
    // From 40, 41 to 42, 40: title 41 at 0.99 is past the 0.95 bound, so row 1 goes first, then 42
    // enters at row 0. Each row number refers to the list as it stands at that step.
    EXPECT_EQ(changed(), (Changes{{"continueWatching", {"remove 1-1", "insert 0-0"}}}));

    // A genre narrows the four rows; the hero and continue watching stay.
    bloc->add(HomeGenreSelected{18});
    // Removals run from the back so that the numbers of earlier rows stay valid. In the top movies
    // only 11, at row 1, has genre 18: rows 2 to 6 go first, then row 0. In the series 32, at row
    // 2, stays: row 3 goes, then rows 0 to 1.
    EXPECT_EQ(changed(), (Changes{{"trending", {"remove 0-0"}},
                                  {"indiaTopMovies", {"remove 2-6", "remove 0-0"}},
                                  {"popularMovies", {"remove 1-2"}},
                                  {"popularSeries", {"remove 3-3", "remove 0-1"}}}));
    bloc->selectGenre(QVariant());
    EXPECT_EQ(ids(bloc->trending()), (QList<int>{1, 2, 3}));
    // Called only to discard the insertions made by returning to all genres, so that the check
    // after the refresh starts from empty records.
    changed();

    // A refresh with the same catalogue and history changes nothing.
    const qsizetype emitted = statuses.size();
    bloc->refresh();
    // The refresh still emits one state, which is what the test can wait for, although no row
    // model changes.
    ASSERT_TRUE(test::waitFor([&] { return statuses.size() == emitted + 1; }));
    EXPECT_EQ(statuses.last(), QStringLiteral("loaded"));
    EXPECT_EQ(ids(loaded().continueWatching), (QList<int>{42, 40}));
    EXPECT_EQ(changed(), Changes{});
}

TEST_F(HomeBlocTest, AnUnreadableHistoryNeverFailsTheLoadAndUpdatesNothing) {
    historyFails = true;
    load();
    // The history error is absorbed: the list is empty and the catalogue rows load as usual.
    EXPECT_TRUE(loaded().continueWatching.isEmpty());
    EXPECT_EQ(loaded().trending.size(), 3);
    statuses.clear();
    bloc->updateContinueWatching();
    test::waitFor([] { return false; }, std::chrono::milliseconds(50));
    // An update that cannot read the history emits nothing, where emitting would replace the list
    // on show with an empty one.
    EXPECT_TRUE(statuses.isEmpty());
}

TEST_F(HomeBlocTest, AControllerClosedOrDestroyedMidLoadEmitsNothingMore) {
    Gate gate;
    repository.gate = &gate;
    bloc->add(HomeLoadRequested{});
    // The load is suspended at the gate when the controller closes. Opening the gate resumes it,
    // but its answer must be dropped, so the status remains loading.
    bloc->close();
    gate.open();
    test::waitFor([] { return false; }, std::chrono::milliseconds(20));
    EXPECT_TRUE(bloc->status().isLoading());

    makeBloc();
    // The repository still points to the same gate, whose list was emptied by open(), so this
    // refresh suspends until the second opening.
    bloc->add(HomeRefreshRequested{});
    bloc.reset(); // the suspended handler must not touch the dead controller
    gate.open();
    test::waitFor([] { return false; }, std::chrono::milliseconds(50));
    // There is no controller left to inspect; reaching this line without a crash is the result.
    SUCCEED();
}

TEST(HomeBlocText, ErrorMessageStripsThePrefixOnceAndHidesAnythingElse) {
    struct Case {
        std::exception_ptr error;
        const char* shown;
    };
    // The prefix "Exception: " goes only from the very start and only once, so "Exception: a
    // Exception: b" keeps its second one. Texts that do not begin with it, even "Error: Exception:
    // x", give the general message.
    const Case cases[] = {
        {std::make_exception_ptr(HomeFeedError(QStringLiteral("Failed to fetch popular movies"))),
         "Failed to fetch popular movies"},
        {std::make_exception_ptr(std::runtime_error("Exception: a Exception: b")),
         "a Exception: b"},
        {std::make_exception_ptr(std::runtime_error("null pointer")),
         "Something went wrong. Please try again."},
        {std::make_exception_ptr(std::runtime_error("Error: Exception: x")),
         "Something went wrong. Please try again."},
    };
    for (const Case& c : cases) {
        try {
            // An exception_ptr gives no access to its exception, so it is thrown again to obtain
            // the std::exception reference that getErrorMessage takes.
            std::rethrow_exception(c.error);
        } catch (const std::exception& e) {
            EXPECT_EQ(HomeBloc::getErrorMessage(e), QString::fromUtf8(c.shown)) << e.what();
        }
    }
}

TEST(HomeBlocText, EpisodeLabelDefaultsToTheFirstEpisode) {
    // A missing season or episode counts as 1, each on its own: season 3 without an episode gives
    // "S3 E1".
    EXPECT_EQ(HomeBloc::episodeLabel(make({1, {}, MediaListModel::kTv})), QStringLiteral("S1 E1"));
    EXPECT_EQ(HomeBloc::episodeLabel(make({1, {}, MediaListModel::kTv, 0.3, 2, 5})),
              QStringLiteral("S2 E5"));
    EXPECT_EQ(HomeBloc::episodeLabel(make({1, {}, MediaListModel::kTv, 0.3, 3})),
              QStringLiteral("S3 E1"));
    // The type is decisive: a film is labelled "Movie" even when season and episode numbers are
    // set.
    EXPECT_EQ(HomeBloc::episodeLabel(make({1, {}, MediaListModel::kMovie, 0.3, 2, 5})),
              QStringLiteral("Movie"));
}
