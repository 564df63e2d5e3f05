// The sports list against the demo backend's sports service: real TLS with the pinned
// certificate, the default list with its dropped feeds, and the two failure scenarios.
#include "DemoBackendSuite.h"
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "foundation/AppDirectory.h"
#include "live_sports/data/LiveSportsRepository.h"
#include "network/ApiClient.h"

#include <gtest/gtest.h>

using namespace tavelo;

namespace {

class LiveSportsBackend : public test::DemoBackendSuite {
protected:
    void SetUp() override { startFresh(); }
    void TearDown() override {
        backend().setScenario(QStringLiteral("default"));
        AppConfig::reset();
    }

    test::IsolatedHome home;
};

} // namespace

TEST_F(LiveSportsBackend, ListsTheDemoEventsWithTheirPlayableFeeds) {
    ApiClient client;
    LiveSportsRepository repository(client);
    const QList<LiveEventModel> events = test::runTask(repository.getEvents());
    ASSERT_EQ(events.size(), 7);
    const LiveEventModel& derby = events[0];
    EXPECT_EQ(derby.displayTitle(), "Harbour City vs Northgate");
    EXPECT_TRUE(derby.isLive());
    EXPECT_EQ(derby.leagueName(), "Demo Premier League");
    // The feed without an address and the element that is no object are dropped.
    ASSERT_EQ(derby.streams().size(), 2);
    const QString feed = derby.streams()[0].url();
    EXPECT_EQ(feed, backend().plainUrl("sports") + "/embed/demo-derby/main");
    EXPECT_EQ(events[1].id(), "101");
    EXPECT_TRUE(events[1].isLive()) << "LIVE in capitals";
    EXPECT_EQ(events[2].status(), LiveEventStatus::Upcoming) << "postponed";
    EXPECT_FALSE(events[2].homeTeam()->logo().has_value());
    EXPECT_EQ(events[3].status(), LiveEventStatus::Finished);
    EXPECT_TRUE(events[5].streams().isEmpty());
    ASSERT_EQ(backend().logLines("sports", "/api/live/events").size(), 1);
}

TEST_F(LiveSportsBackend, FailureScenariosThrowOrGiveNothing) {
    ApiClient client;
    LiveSportsRepository repository(client);
    backend().setScenario(QStringLiteral("sports_failure"));
    EXPECT_THROW(test::runTask(repository.getEvents()), LiveSportsRepository::Failure);
    backend().setScenario(QStringLiteral("sports_data_text"));
    EXPECT_TRUE(test::runTask(repository.getEvents()).isEmpty());
}
