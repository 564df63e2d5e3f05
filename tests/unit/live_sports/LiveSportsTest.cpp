// The live-sports answer rules, the records' derived texts and the controller's filter and
// refresh, over canned answers.
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "live_sports/data/LiveSportsRepository.h"
#include "live_sports/presentation/LiveSportsBloc.h"
#include "json/JsonReadError.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <qcoro/qcorotimer.h>
#include <stdexcept>

using namespace tavelo;
using namespace tavelo::test;

namespace {

// Wraps the events in the envelope of a successful answer, the form eventsFromBody() reads.
QByteArray answer(const QJsonArray& data) {
    return QJsonDocument(QJsonObject{{"success", true}, {"data", data}}).toJson();
}

// Sets just these four keys. Teams, league, streams and start time are absent, so events built
// here rely on the model's defaults for them.
QJsonObject event(const QString& id, const QString& sport, const QString& status = "upcoming") {
    return QJsonObject{{"id", id}, {"sport", sport}, {"title", id}, {"status", status}};
}

QStringList idsOf(const QList<LiveEventModel>& events) {
    QStringList out;
    for (const LiveEventModel& e : events)
        out << e.id();
    return out;
}

// Turns the outcome into comparable text: the message of a Failure, "json" for a value of the
// wrong type, "none" if nothing was thrown. Any other exception escapes and fails the test.
QString failureOf(const QByteArray& body) {
    try {
        LiveSportsRepository::eventsFromBody(body);
    } catch (const LiveSportsRepository::Failure& e) {
        return QString::fromUtf8(e.what());
    } catch (const JsonReadError&) {
        return QStringLiteral("json");
    }
    return QStringLiteral("none");
}

} // namespace

TEST(LiveSportsRules, AnswersThatFailAndAnswersThatGiveNoEvents) {
    struct Case {
        const char* body;
        const char* failure; // "none" when the answer is accepted
    };
    // Only the boolean true counts as success; the text "true" is a failure. With success given,
    // data that is absent or no list is accepted. An error value is used as the message, even a
    // number, and a default text stands in when there is none. A wrong type inside an event
    // rejects the whole answer, not just that event.
    const Case cases[] = {
        {R"({"success": true, "data": "maintenance"})", "none"},
        {R"({"success": true})", "none"},
        {R"({"success": false})", "Failed to load live sports events"},
        {R"({"success": "true", "data": []})", "Failed to load live sports events"},
        {R"({"success": false, "error": "Quota exceeded"})", "Quota exceeded"},
        {R"({"success": false, "error": 503})", "503"},
        {R"([{"success": true}])", "Invalid sports API response"},
        {R"(not json)", "Invalid sports API response"},
        {R"({"success": true, "data": [{"streams": "none"}]})", "json"},
        {R"({"success": true, "data": [{"providers": {}}]})", "json"},
        {R"({"success": true, "data": [{"streams": [{"url": "u", "viewers": "many"}]}]})", "json"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failureOf(c.body), c.failure) << c.body;
    // "none" above shows only that nothing was thrown. This adds that text in place of the data
    // list yields zero events.
    EXPECT_TRUE(LiveSportsRepository::eventsFromBody(cases[0].body).isEmpty());
}

TEST(LiveSportsRules, EventDefaultsFeedsAndDisplayTexts) {
    // A fixed parse time makes the fallback for start times exact: 18:05 must show as 06:05 PM.
    const QDateTime parsedAt(QDate(2026, 3, 1), QTime(18, 5));
    const QJsonArray data{
        // Non-object elements of data are skipped.
        7,
        QJsonObject{},
        QJsonObject{{"id", 12},
                    {"sport", "CRICKET"},
                    {"title", "Ignored title"},
                    {"status", "LIVE"},
                    {"startTime", "2026-12-17T19:30:00+05:30"},
                    {"league", "not a map"},
                    {"homeTeam", QJsonObject{{"name", "Mumbai"}, {"logo", "https://l/m.png"}}},
                    {"awayTeam", QJsonObject{{"name", 11}}},
                    {"providers", QJsonArray{QJsonObject{{"name", "x"}}, "y"}},
                    {"streams", QJsonArray{QJsonObject{{"provider", "Hub"}, {"url", "https://e/1"}},
                                           QJsonObject{{"provider", "Gone"}, {"url", ""}}, "text",
                                           QJsonObject{{"label", "Main"},
                                                       {"url", "https://e/2"},
                                                       {"quality", "4K"},
                                                       {"language", "Tamil"},
                                                       {"viewers", 12},
                                                       {"metadata", "ignored"}}}}},
        QJsonObject{{"status", "postponed"},
                    {"startTime", "tomorrow"},
                    {"homeTeam", QJsonObject{{"name", "Only Home"}}}},
        QJsonObject{{"status", "Finished"}, {"league", QJsonObject{{"name", "Demo Cup"}}}},
    };
    const QList<LiveEventModel> events =
        LiveSportsRepository::eventsFromBody(answer(data), parsedAt);
    // Five elements go in and the number 7 drops out, so each event sits one place earlier than
    // its element in the array.
    ASSERT_EQ(events.size(), 4);

    const LiveEventModel& empty = events[0];
    EXPECT_EQ(empty.id(), "");
    EXPECT_EQ(empty.sport(), "other");
    EXPECT_EQ(empty.displayTitle(), "Unknown Event");
    EXPECT_EQ(empty.status(), LiveEventStatus::Upcoming);
    EXPECT_EQ(empty.startTime(), parsedAt);
    EXPECT_EQ(empty.startTimeText(), "06:05 PM");
    EXPECT_TRUE(empty.streams().isEmpty());
    // Without a league the subtitle is the sport in capitals. The last event below has a league
    // and shows its name instead.
    EXPECT_EQ(empty.subtitle(), "OTHER");

    const LiveEventModel& match = events[1];
    EXPECT_EQ(match.id(), "12");
    EXPECT_TRUE(match.isLive());
    // With two named teams the names win over the title field. The number 11 is read as the text
    // "11", which also gives the initial "1".
    EXPECT_EQ(match.displayTitle(), "Mumbai vs 11");
    // A league that is no object counts as no league and does not reject the event, unlike streams
    // or providers of the wrong type.
    EXPECT_FALSE(match.hasLeague());
    EXPECT_EQ(match.subtitle(), "CRICKET");
    // The time of the zone the text carried, not converted.
    EXPECT_EQ(match.startTimeText(), "07:30 PM");
    EXPECT_EQ(match.homeTeam()->logo(), "https://l/m.png");
    EXPECT_EQ(match.awayTeam()->initial(), "1");
    EXPECT_EQ(LiveTeamModel().initial(), "?");
    // Four elements shrink to two: the feed with an empty address and the plain text are left out.
    ASSERT_EQ(match.streams().size(), 2);
    // This feed has no label, so the provider names it, and the absent quality and language read
    // as HD and English. The second feed sets all three and shows them unchanged.
    EXPECT_EQ(match.streams()[0].displayLabel(), "Hub Feed");
    EXPECT_EQ(match.streams()[0].details(), "HD • English");
    EXPECT_EQ(match.streams()[1].displayLabel(), "Main");
    EXPECT_EQ(match.streams()[1].details(), "4K • Tamil");

    // One team is not enough for "vs"; an unreadable start time is the parse time.
    EXPECT_EQ(events[2].displayTitle(), "Unknown Event");
    // An unknown status such as "postponed" falls back to upcoming, while "Finished" is recognised
    // despite its capital.
    EXPECT_EQ(events[2].status(), LiveEventStatus::Upcoming);
    EXPECT_EQ(events[2].startTime(), parsedAt);
    EXPECT_EQ(events[3].status(), LiveEventStatus::Finished);
    EXPECT_EQ(events[3].subtitle(), "Demo Cup");
}

// Runs the controller on a scripted fetch. A test steers the next answer through body and fails,
// and reads in urls how many requests were started.
class LiveSportsBlocTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The requested URL is built on this base, so the first test can compare it in full.
        AppConfig::loadFromText(QStringLiteral("SPORTS_BASE_URL=https://sports.example\n"));
    }
    void TearDown() override { AppConfig::reset(); }

    // The callback holds a pointer to the fixture and reads its members when a request starts, so
    // changing them between requests changes the next answer. The URL is taken by value because it
    // is used again after the pause.
    LiveSportsRepository::Fetch fetch() {
        return [this](QString url) -> QCoro::Task<ApiResponse> {
            urls.append(url);
            // Answer later, as the network does, so other events can arrive meanwhile.
            const QByteArray sent = body;
            // The answer and this flag are copied before the pause. A test that changes body or
            // fails during those 5 ms affects the next request, not the one under way.
            const bool failing = fails;
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            if (failing)
                throw std::runtime_error("Connection refused");
            co_return ApiResponse(200, QUrl(url), {}, sent);
        };
    }

    QByteArray body = answer({event("a", "soccer", "live"), event("b", "CRICKET"),
                              event("c", "cricket", "LIVE"), event("d", "tennis", "finished")});
    bool fails = false;
    QStringList urls;
    // Declared after the members its callback uses, so it is destroyed before them.
    LiveSportsRepository repository{fetch()};
};

TEST_F(LiveSportsBlocTest, LoadsThenFiltersLocallyIgnoringCase) {
    LiveSportsBloc bloc(repository);
    QList<bool> loadingFirst;
    QObject::connect(&bloc, &BlocBase::stateChanged,
                     [&] { loadingFirst.append(bloc.isLoadingFirst()); });
    bloc.load();
    ASSERT_TRUE(waitFor([&] { return std::holds_alternative<LiveSportsLoaded>(bloc.state()); }));
    // Exactly two emissions: the first load with nothing known yet, then the answer.
    EXPECT_EQ(loadingFirst, (QList<bool>{true, false}));
    EXPECT_EQ(urls, QStringList{"https://sports.example/api/live/events"});
    EXPECT_EQ(idsOf(bloc.events()), (QStringList{"a", "b", "c", "d"}));

    // Sections: the live ones first, then one per sport value in order of appearance.
    QStringList titles;
    for (const QVariant& section : bloc.sections())
        titles << section.toMap().value("title").toString() + "/" +
                      section.toMap().value("countText").toString();
    // Live events a and c appear in the first section and again under their sport. Sport values
    // are grouped exactly as written, so "CRICKET" and "cricket" form two sections whose titles
    // look alike. Event b lands in one and c in the other.
    EXPECT_EQ(titles, (QStringList{"🔥 Popular Live Now/2 events", "SOCCER/1 events",
                                   "CRICKET/1 events", "CRICKET/1 events", "TENNIS/1 events"}));

    // Unlike the sections, the filter ignores case: it finds b, stored as "CRICKET", as well as c.
    bloc.selectSport("cricket");
    EXPECT_EQ(idsOf(bloc.events()), (QStringList{"b", "c"}));
    EXPECT_EQ(bloc.selectedSport(), "cricket");
    EXPECT_TRUE(bloc.showsGrid());
    EXPECT_TRUE(bloc.sections().isEmpty());

    // An empty sport means no filter and brings the sections back in place of the grid.
    bloc.selectSport("");
    EXPECT_EQ(idsOf(bloc.events()), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(bloc.selectedSport(), "");
    EXPECT_FALSE(bloc.showsGrid());
    EXPECT_EQ(urls.size(), 1) << "filtering asks nothing";
}

TEST_F(LiveSportsBlocTest, RefreshKeepsTheFilterAndALoadClearsIt) {
    LiveSportsBloc bloc(repository);
    bloc.load();
    ASSERT_TRUE(waitFor([&] { return std::holds_alternative<LiveSportsLoaded>(bloc.state()); }));
    bloc.selectSport("Cricket");

    // The fetch reads body when it starts, so the new events come only with the refresh below.
    body = answer({event("e", "cricket"), event("f", "soccer")});
    QList<bool> loadingSeen;
    // Connected after the selection above, so its emission is not counted among those of the
    // refresh.
    QObject::connect(&bloc, &BlocBase::stateChanged, [&] {
        loadingSeen.append(std::holds_alternative<LiveSportsLoading>(bloc.state()));
    });
    bloc.refresh();
    // The URL is recorded when the request starts, the state only when something is emitted. Both
    // together mark the point where the refresh has answered.
    ASSERT_TRUE(waitFor([&] { return urls.size() == 2 && !loadingSeen.isEmpty(); }));
    EXPECT_EQ(loadingSeen, QList<bool>{false}) << "a refresh shows no loading state";
    // The kept filter "Cricket" is applied to the new events too: e passes and f does not.
    EXPECT_EQ(idsOf(bloc.events()), QStringList{"e"});
    EXPECT_EQ(bloc.selectedSport(), "Cricket");

    bloc.load();
    // The state was already loaded before this call, so the third request must be seen as well, or
    // the wait could end on the old result.
    ASSERT_TRUE(waitFor([&] {
        return urls.size() == 3 && !bloc.isLoadingFirst() &&
               std::holds_alternative<LiveSportsLoaded>(bloc.state());
    }));
    EXPECT_EQ(bloc.selectedSport(), "");
    EXPECT_EQ(idsOf(bloc.events()), (QStringList{"e", "f"}));
}

TEST_F(LiveSportsBlocTest, FailuresKeepTheEventsKnownBefore) {
    LiveSportsBloc bloc(repository);
    // The first load fails while no events are known, so the failed state has an empty list.
    body = R"({"success": false})";
    bloc.load();
    ASSERT_TRUE(waitFor([&] { return bloc.hasFailed(); }));
    EXPECT_TRUE(bloc.events().isEmpty());

    body = answer({event("a", "soccer")});
    bloc.refresh();
    ASSERT_TRUE(waitFor([&] { return !bloc.hasFailed(); }));
    EXPECT_EQ(idsOf(bloc.events()), QStringList{"a"});

    // From here the fetch throws instead of answering, so this failure comes from the connection
    // and not from the answer's content.
    fails = true;
    bloc.refresh();
    ASSERT_TRUE(waitFor([&] { return bloc.hasFailed(); }));
    EXPECT_EQ(idsOf(bloc.events()), QStringList{"a"});
    // A new load shows what is known while it runs, then keeps it on failure.
    QList<bool> loadingFirst;
    QObject::connect(&bloc, &BlocBase::stateChanged,
                     [&] { loadingFirst.append(bloc.isLoadingFirst()); });
    bloc.load();
    // The controller had already failed before this load, so the wait counts emissions instead:
    // one for loading, one for the new failure.
    ASSERT_TRUE(waitFor([&] { return loadingFirst.size() == 2; }));
    // Since event a is known, neither emission counts as a first load. With nothing known, the
    // first of them would be true.
    EXPECT_EQ(loadingFirst, (QList<bool>{false, false}));
    EXPECT_TRUE(bloc.hasFailed());
    EXPECT_EQ(idsOf(bloc.events()), QStringList{"a"});
}

TEST_F(LiveSportsBlocTest, ASelectionDuringAFetchAppliesAtOnceAndTheAnswerReplacesIt) {
    LiveSportsBloc bloc(repository);
    bloc.load();
    ASSERT_TRUE(waitFor([&] { return std::holds_alternative<LiveSportsLoaded>(bloc.state()); }));
    // This answer takes at least 5 ms and no event loop runs before the next line, so the
    // selection is certain to fall within the fetch.
    bloc.load();
    bloc.selectSport("tennis");
    // The filter works on the four events already known, without waiting for the answer.
    EXPECT_EQ(idsOf(bloc.events()), QStringList{"d"});
    // The answer to a load clears the selection, even one made after the load began, so all four
    // events show again.
    ASSERT_TRUE(waitFor([&] { return bloc.selectedSport().isEmpty(); }));
    EXPECT_EQ(bloc.events().size(), 4);
}
