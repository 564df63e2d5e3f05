// The selector's actions with fake services: what each road reports, records and opens, and what
// happens when the calling screen goes away while the advertisement shows.
#include "streaming_server/presentation/ServerSelection.h"
#include "TestGate.h"
#include "TestSupport.h"
#include "router/RouteArguments.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <qcoro/qcorosignal.h>

using namespace tavelo;
using Action = ServerSelection::Action;

namespace {

// A fixed clock, so the time written to the history can be compared exactly.
const QDateTime kNow = QDateTime(QDate(2026, 12, 15), QTime(6, 30), Qt::LocalTime);

// Supplies fake services that log each call in order and keep its arguments. The services hold a
// pointer to this object, so it has to outlive every selection made with them.
struct Recorder {
    QStringList calls; // in order: "analytics", "haptic", "ad", "history", "navigate"
    QList<AnalyticsDetails> events;
    QList<MediaListModel> history;
    QString path;
    QVariant payload;
    // When set, the advertisement stays open until the gate opens.
    bool adWaits = false;
    bool adThrows = false;
    // Routes without a screen yet.
    QStringList closedRoutes;
    // The watch history's entry as stored now.
    std::optional<MediaListModel> stored;
    test::TestGate gate;

    // Clears only what was recorded. The switches, closed routes, stored entry and gate keep their
    // state, so a test that loops over cases must set those itself.
    void reset() {
        calls.clear();
        events.clear();
        history.clear();
        path.clear();
        payload = QVariant();
    }

    ServerSelectorServices services() {
        ServerSelectorServices s;
        s.sendPlayStart = [this](const AnalyticsDetails& d) {
            calls << "analytics";
            events << d;
        };
        s.haptic = [this] { calls << "haptic"; };
        s.showAd = [this](QPointer<QQuickItem>) -> QCoro::Task<std::optional<bool>> {
            // Logged before the wait, so a test can see that the advertisement has opened while it
            // is still pending.
            calls << "ad";
            if (adWaits)
                co_await qCoro(&gate, &test::TestGate::opened);
            // Comes after the wait, so with both switches set the advertisement would stay open
            // first and then fail.
            if (adThrows)
                throw std::runtime_error("no browser");
            co_return true;
        };
        s.recordToHistory = [this](const MediaListModel& m) {
            calls << "history";
            history << m;
        };
        s.navigate = [this](const QString& p, const QVariant& v) {
            calls << "navigate";
            path = p;
            payload = v;
            return true;
        };
        // Every route can be opened unless the test lists it as closed.
        s.canOpen = [this](const QString& route) { return !closedRoutes.contains(route); };
        // Answers only for the id it was asked about; an entry stored for another title gives
        // nothing.
        s.storedEntry = [this](int id) {
            return stored && stored->id() == id ? stored : std::nullopt;
        };
        s.now = [] { return kNow; };
        return s;
    }
};

// A card stopped at season 1, episode 3, 125 seconds in. Tests that ask for season 2, episode 5
// can thus tell the request's numbers from the card's own.
MediaListModel series(std::optional<QString> title = QString("Dark Waters")) {
    MediaListModel::Fields f;
    f.id = 1399;
    f.title = std::move(title);
    f.mediaType = "tv";
    f.releaseDate = QString("2019-04-12");
    f.progress = 0.4;
    f.lastPositionMs = 125000;
    f.seasonNumber = 1;
    f.episodeNumber = 3;
    return MediaListModel(std::move(f));
}

// Sets no season, episode, release date or position, so payloads made from it show what happens
// without them.
MediaListModel film() {
    MediaListModel::Fields f;
    f.id = 550;
    f.title = QString("The Club");
    f.mediaType = "movie";
    return MediaListModel(std::move(f));
}

// Holds one selection with its caller and its recorder. Members are destroyed in reverse order, so
// the selection goes before the recorder its services point to, and the caller's window goes last.
class Selection : public ::testing::Test {
protected:
    Selection() {
        window.resize(400, 300);
        // The window's content item owns the caller. The QPointer turns null when a test deletes
        // it, so nothing is deleted twice.
        caller = new QQuickItem(window.contentItem());
    }
    // Replaces the selection and its spy on each call and leaves them for the test to query. It
    // waits for the choice to finish, so tests that hold the advertisement open start the task
    // themselves.
    bool run(Action action, ServerSelection::Request request,
             std::optional<StreamingServer> server = std::nullopt) {
        selection = std::make_unique<ServerSelection>(std::move(request), caller, rec.services());
        // Attached before the choice is made, so a close request sent during it is counted.
        closes = std::make_unique<QSignalSpy>(selection.get(), &ServerSelection::closeRequested);
        return test::runTask(selection->choose(action, std::move(server)));
    }
    QVariantMap payload() const { return rec.payload.toMap(); }

    QQuickWindow window;
    QPointer<QQuickItem> caller;
    Recorder rec;
    std::unique_ptr<ServerSelection> selection;
    std::unique_ptr<QSignalSpy> closes;
};

} // namespace

// A road whose screen does not exist yet is neither offered nor taken: nothing is reported,
// nothing is written to the history and nothing opens.
TEST_F(Selection, RoadsWithoutAScreenAreNotOfferedAndDoNothing) {
    rec.closedRoutes = {"/player", "/embed-player"};
    EXPECT_FALSE(run(Action::Server2, {series(), 1, 3, false}));
    EXPECT_FALSE(test::runTask(selection->choose(Action::WebPlayer, StreamingServer())));
    EXPECT_EQ(rec.calls, QStringList{});
    EXPECT_EQ(closes->count(), 0);
    // A refused choice must not leave the selector busy, or the native choice below, made on the
    // same object, would be ignored.
    EXPECT_FALSE(selection->isBusy());
    EXPECT_TRUE(selection->nativeAvailable());
    EXPECT_FALSE(selection->server2Available());
    EXPECT_FALSE(selection->webPlayersAvailable());

    // The native route is not among the closed ones, so this choice runs in full.
    EXPECT_TRUE(test::runTask(selection->choose(Action::Native)));
    EXPECT_EQ(rec.calls, (QStringList{"analytics", "haptic", "ad", "history", "navigate"}));
}

TEST_F(Selection, NativeEpisodeReportsRecordsClosesAndOpensTheMovieBoxPlayer) {
    EXPECT_TRUE(run(Action::Native, {series(), 2, 5, false}));
    // The order matters: the history is written and the player opened only after the advertisement
    // has ended.
    EXPECT_EQ(rec.calls, (QStringList{"analytics", "haptic", "ad", "history", "navigate"}));
    ASSERT_EQ(rec.events.size(), 1);
    EXPECT_EQ(rec.events[0].mediaId, "1399");
    EXPECT_EQ(rec.events[0].mediaType, "tv");
    EXPECT_EQ(rec.events[0].serverId, "native");
    EXPECT_EQ(closes->size(), 1);

    ASSERT_EQ(rec.history.size(), 1);
    const MediaListModel& entry = rec.history[0];
    // The request's season 2, episode 5 replace the card's season 1, episode 3, and the progress
    // goes from 0.4 to 0.1.
    EXPECT_EQ(entry.seasonNumber(), 2);
    EXPECT_EQ(entry.episodeNumber(), 5);
    EXPECT_DOUBLE_EQ(entry.progress(), 0.1);
    EXPECT_EQ(entry.lastWatchedAt(), kNow);
    EXPECT_EQ(entry.lastPositionMs(), 125000) << "every other field unchanged";
    EXPECT_EQ(entry.title(), QString("Dark Waters"));

    EXPECT_EQ(rec.path, "/moviebox-player");
    const QVariantMap expected{{"mediaId", 1399},
                               {"mediaType", "tv"},
                               {"title", "Dark Waters"},
                               {"subtitle", "Season 2 • Episode 5"},
                               {"seasonNumber", 2},
                               {"episodeNumber", 5},
                               {"startPositionMs", qint64(125000)}};
    EXPECT_EQ(payload(), expected);
    // The route takes it as it is.
    EXPECT_NO_THROW(RouteArguments::player(rec.payload, false));
}

// A card keeps the position it was made with; the history has moved on since (the player's ticks).
// Resuming starts where the viewer stopped and writes that back, never the card's older position.
TEST_F(Selection, AResumeStartsFromTheStoredPositionOfTheSameEpisode) {
    // An entry for the same title and season as the card, differing in position, progress and,
    // when asked, episode.
    const auto storedAt = [](int episode, qint64 positionMs) {
        MediaListModel::Fields f = series().fields();
        f.episodeNumber = episode;
        f.lastPositionMs = positionMs;
        f.progress = 0.6;
        return MediaListModel(std::move(f));
    };
    // The card stands at episode 3, 125,000 ms. A stored episode 3 at 1,800,000 ms wins over it,
    // while the same position stored for episode 4 is ignored and the card's own is used.
    const struct {
        const char* name;
        std::optional<MediaListModel> stored;
        MediaListModel card;
        qint64 startMs;
    } cases[] = {
        {"same episode, later position", storedAt(3, 1'800'000), series(), 1'800'000},
        {"another episode stored", storedAt(4, 1'800'000), series(), 125'000},
        {"nothing stored", std::nullopt, series(), 125'000},
        {"not a resume", std::nullopt, film(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rec.reset();
        // Set after the reset, which leaves the stored entry alone, so each case replaces the one
        // before it, also with nothing.
        rec.stored = c.stored;
        ASSERT_TRUE(
            run(Action::Native, {c.card, c.card.seasonNumber(), c.card.episodeNumber(), false}));
        EXPECT_EQ(payload().value("startPositionMs").toLongLong(), c.startMs);
        ASSERT_EQ(rec.history.size(), 1);
        // The history must get the position the player starts from; writing the card's 125,000 ms
        // would undo the later progress.
        EXPECT_EQ(rec.history[0].lastPositionMs(), c.startMs);
    }
}

TEST_F(Selection, PlayerPayloadsPerRoadAndFormFactor) {
    // One choice and the payload it must produce. The expected values are QVariants so that a row
    // can also demand that a field has no value.
    struct Case {
        const char* what;
        Action action;
        ServerSelection::Request request;
        const char* route;
        bool records;
        QVariant title, subtitle, season, episode, start;
    };
    // An invalid QVariant, which is also what looking up an absent key returns, so a field left
    // out of the payload matches it.
    const QVariant null;
    // Server 2 with the last request field true records nothing, starts at 0 and takes its
    // subtitle from the release date: "2019-04-12" gives "2019". The native road ignores that
    // field in these rows and shows "Playing" for an absent or empty title, where Server 2 passes
    // an empty one. Season and episode come from the request alone, so episode 4 without a season
    // gives "Episode 4" although the card has season 1.
    const Case cases[] = {
        {"native film",
         Action::Native,
         {film(), std::nullopt, std::nullopt, false},
         "/moviebox-player",
         true,
         "The Club",
         null,
         null,
         null,
         qint64(0)},
        {"native without a title",
         Action::Native,
         {series(std::nullopt), 2, 5, true},
         "/moviebox-player",
         true,
         "Playing",
         "Season 2 • Episode 5",
         2,
         5,
         qint64(125000)},
        {"native with an empty title",
         Action::Native,
         {series(QString()), std::nullopt, 4, false},
         "/moviebox-player",
         true,
         "Playing",
         "Episode 4",
         null,
         4,
         qint64(125000)},
        {"server 2 phone",
         Action::Server2,
         {series(), 2, 5, false},
         "/player",
         true,
         "Dark Waters",
         "Season 2 • Episode 5",
         2,
         5,
         qint64(125000)},
        {"server 2 television",
         Action::Server2,
         {series(), 2, 5, true},
         "/player",
         false,
         "Dark Waters",
         "2019",
         2,
         5,
         qint64(0)},
        {"server 2 television, no release date",
         Action::Server2,
         {film(), std::nullopt, std::nullopt, true},
         "/player",
         false,
         "The Club",
         null,
         null,
         null,
         qint64(0)},
        {"server 2 television, untitled",
         Action::Server2,
         {series(std::nullopt), 1, 1, true},
         "/player",
         false,
         "",
         "2019",
         1,
         1,
         qint64(0)},
    };
    for (const Case& c : cases) {
        rec.reset();
        EXPECT_TRUE(run(c.action, c.request)) << c.what;
        EXPECT_EQ(rec.path, c.route) << c.what;
        EXPECT_EQ(rec.history.size(), c.records ? 1 : 0) << c.what;
        // value(0) gives an empty event when none was reported, so the check fails with a message
        // instead of indexing past the end.
        EXPECT_EQ(rec.events.value(0).serverId, c.action == Action::Native ? "native" : "server_2")
            << c.what;
        const QVariantMap p = payload();
        EXPECT_EQ(p.value("mediaId"), c.request.media.id()) << c.what;
        EXPECT_EQ(p.value("title"), c.title) << c.what;
        EXPECT_EQ(p.value("subtitle"), c.subtitle) << c.what;
        EXPECT_EQ(p.value("seasonNumber"), c.season) << c.what;
        EXPECT_EQ(p.value("episodeNumber"), c.episode) << c.what;
        EXPECT_EQ(p.value("startPositionMs"), c.start) << c.what;
        EXPECT_NO_THROW(RouteArguments::player(rec.payload, c.action == Action::Server2)) << c.what;
    }
}

TEST_F(Selection, AStoredEntryKeepsItsEpisodeWhenNoneIsGiven) {
    const MediaListModel entry =
        ServerSelection::historyEntry({series(), std::nullopt, std::nullopt, false}, kNow);
    EXPECT_EQ(entry.seasonNumber(), 1);
    EXPECT_EQ(entry.episodeNumber(), 3);
    EXPECT_DOUBLE_EQ(entry.progress(), 0.1);
}

TEST_F(Selection, WebPlayerOpensTheEmbedPageWithoutHistory) {
    const StreamingServer nova(
        {.name = "Nova Player", .baseUrl = "https://p.example/embed/nova", .query = "autoplay=1"});
    EXPECT_TRUE(run(Action::WebPlayer, {series(), 2, 5, false}, nova));
    EXPECT_EQ(rec.calls, (QStringList{"analytics", "haptic", "ad", "navigate"}));
    // A web player is reported under its own name, not under a fixed id as the other two roads
    // are.
    EXPECT_EQ(rec.events[0].serverId, "Nova Player");
    EXPECT_EQ(rec.path, "/embed-player");
    // The address is the base, then type, id, season and episode, then the query: /tv/1399/2/5 and
    // ?autoplay=1.
    EXPECT_EQ(rec.payload, QVariant("https://p.example/embed/nova/tv/1399/2/5?autoplay=1"));
    EXPECT_EQ(RouteArguments::embedPlayer(rec.payload).value("url"), rec.payload);
    EXPECT_EQ(closes->size(), 1);
}

TEST_F(Selection, NothingOpensWhenTheScreenWentAwayDuringTheAdvertisement) {
    rec.adWaits = true;
    // Made by hand because run() would wait for an advertisement that ends only when the gate
    // opens.
    selection = std::make_unique<ServerSelection>(ServerSelection::Request{series(), 2, 5, false},
                                                  caller, rec.services());
    QSignalSpy closeSpy(selection.get(), &ServerSelection::closeRequested);
    std::optional<bool> navigated;
    // The lambda takes parameters instead of capturing, because the lambda object is gone after
    // this statement while the coroutine still runs. Its parameters live in the coroutine's frame,
    // and the result it refers to outlives the task.
    auto task = [](ServerSelection* s, std::optional<bool>& out) -> QCoro::Task<> {
        out = co_await s->choose(Action::Native);
    }(selection.get(), navigated);
    // The task starts at once and runs up to the closed gate, so these calls are already logged
    // without the event loop turning.
    EXPECT_EQ(rec.calls, (QStringList{"analytics", "haptic", "ad"}));

    // A second tap while the advertisement is open is ignored.
    EXPECT_FALSE(test::runTask(selection->choose(Action::Server2)));
    EXPECT_EQ(rec.events.size(), 1);

    // The calling screen goes away while the choice is suspended; opening the gate then lets the
    // choice resume and find it gone.
    delete caller.data();
    rec.gate.open();
    // The optional tells a choice that has not finished from one that finished with false.
    ASSERT_TRUE(test::waitFor([&] { return navigated.has_value(); }));
    EXPECT_FALSE(*navigated);
    EXPECT_EQ(rec.calls, (QStringList{"analytics", "haptic", "ad"}));
    EXPECT_EQ(closeSpy.size(), 0);
    // The abandoned choice still clears the busy state, so the selector could be used again.
    EXPECT_FALSE(selection->isBusy());
}

TEST_F(Selection, TheSelectorMayCloseDuringTheAdvertisementAndTheTitleStillOpens) {
    rec.adWaits = true;
    selection = std::make_unique<ServerSelection>(ServerSelection::Request{film(), {}, {}, false},
                                                  caller, rec.services());
    std::optional<bool> navigated;
    auto task = [](ServerSelection* s, std::optional<bool>& out) -> QCoro::Task<> {
        out = co_await s->choose(Action::Native);
    }(selection.get(), navigated);
    // Only the selector is destroyed here; the calling screen stays, and that is what decides
    // whether the title opens. The suspended choice therefore has to finish without its own
    // object.
    selection.reset(); // the sheet was dismissed and destroyed
    rec.gate.open();
    ASSERT_TRUE(test::waitFor([&] { return navigated.has_value(); }));
    EXPECT_TRUE(*navigated);
    EXPECT_EQ(rec.path, "/moviebox-player");
    EXPECT_EQ(rec.history.size(), 1);
}

TEST_F(Selection, AFailingAdvertisementDoesNotKeepTheViewerFromTheTitle) {
    rec.adThrows = true;
    // The exception must end inside the choice: it still returns true and opens the player.
    EXPECT_TRUE(run(Action::Server2, {film(), std::nullopt, std::nullopt, false}));
    EXPECT_EQ(rec.path, "/player");
}
