// The connectivity flag and the pill's rules, driven by a fake connectivity source.
#include "FakeConnectivitySource.h"
#include "TestSupport.h"
#include "network/presentation/NetworkBloc.h"
#include "network/presentation/NetworkStatusController.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tavelo;
using Reachability = ConnectivitySource::Reachability;

namespace {
// The bloc owns the source; `source` is a plain pointer for driving it and is valid only while the
// bloc keeps it. The order of the members matters: `source` is set before the bloc takes it over,
// and `status` is destroyed before the bloc it watches.
struct Rig {
    test::FakeConnectivitySource* source;
    NetworkBloc bloc;
    NetworkStatusController status;

    explicit Rig(Reachability initial = Reachability::Online)
        : source(new test::FakeConnectivitySource(initial))
        , bloc(std::unique_ptr<ConnectivitySource>(source)) {
        status.setNetworkBloc(&bloc);
    }
};
} // namespace

TEST(NetworkBloc, ReportsOnlyChangesAsAnOfflineFlag) {
    Rig rig(Reachability::Disconnected);
    QSignalSpy states(&rig.bloc, &BlocBase::stateChanged);
    // The source already says Disconnected here, yet the bloc stays in its initial state until a
    // change is reported.
    EXPECT_TRUE(std::holds_alternative<NetworkInitial>(rig.bloc.state()));
    EXPECT_FALSE(rig.bloc.isOffline()) << "the state at start is not reported";

    rig.source->set(Reachability::Disconnected); // same as before: nothing
    EXPECT_EQ(states.count(), 0);
    rig.source->set(Reachability::Online);
    rig.source->set(Reachability::Disconnected);
    EXPECT_TRUE(rig.bloc.isOffline());
    rig.source->set(Reachability::Local); // a network without internet is still a connection
    EXPECT_FALSE(rig.bloc.isOffline());
    rig.source->set(Reachability::Unknown);
    EXPECT_FALSE(rig.bloc.isOffline());
    // The four are Online, Disconnected, Local and Unknown. Local to Unknown counts although the
    // offline flag stays false, because it is the source's value that is compared, not the flag.
    EXPECT_EQ(states.count(), 4);
    EXPECT_TRUE(std::holds_alternative<NetworkStatusUpdated>(rig.bloc.state()));

    rig.bloc.close();
    // Differs from the last value, Unknown, so an open controller would have reported it as a
    // fifth state.
    rig.source->set(Reachability::Disconnected);
    EXPECT_EQ(states.count(), 4) << "a closed controller follows nothing";
}

// One long walk through the pill's life; each step starts from the state the previous one left, so
// the steps cannot be reordered.
TEST(NetworkStatusController, PillRulesAndBackOnlinePeriod) {
    Rig rig(Reachability::Disconnected);
    rig.status.setLocation(QStringLiteral("/"));
    EXPECT_FALSE(rig.status.isPillVisible()) << "nothing at start-up, even when starting offline";

    rig.source->set(Reachability::Online); // was not seen offline: no "Back online"
    EXPECT_FALSE(rig.status.showBackOnline());

    rig.source->set(Reachability::Disconnected);
    EXPECT_TRUE(rig.status.isPillVisible());
    EXPECT_TRUE(rig.status.isOffline());
    // The location is "/", which counts as a section, so the larger set of rules for sections
    // gives the offset here.
    EXPECT_EQ(rig.status.bottomOffset(), NetworkStatusController::kSectionOffset);

    // Held by reference, so the later checks see the controller's own timer as it stops and
    // starts.
    const QTimer& timer = rig.status.backOnlineTimer();
    rig.source->set(Reachability::Online);
    EXPECT_TRUE(rig.status.showBackOnline());
    EXPECT_TRUE(rig.status.isPillVisible());
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 3000);

    // Offline and back within the period: the period stops, then starts over.
    rig.source->set(Reachability::Disconnected);
    // If the timer kept running, it would end the second "Back online" period too early.
    EXPECT_FALSE(timer.isActive());
    EXPECT_FALSE(rig.status.showBackOnline());
    EXPECT_TRUE(rig.status.isPillVisible());
    rig.source->set(Reachability::Online);
    EXPECT_TRUE(timer.isActive());
    EXPECT_TRUE(rig.status.showBackOnline());

    // The period's end hides the pill (real time: only "eventually" is checked).
    QSignalSpy changed(&rig.status, &NetworkStatusController::changed);
    // The period is three seconds; the ten-second limit leaves room for a slow machine.
    ASSERT_TRUE(
        test::waitFor([&] { return !rig.status.isPillVisible(); }, std::chrono::seconds(10)));
    EXPECT_FALSE(rig.status.showBackOnline());
    EXPECT_GE(changed.count(), 1);

    // On hidden routes nothing shows, even while offline.
    rig.source->set(Reachability::Disconnected);
    // The query part is cut off before the route is judged, so "/player?id=5" is hidden just like
    // "/player".
    rig.status.setLocation(QStringLiteral("/player?id=5"));
    EXPECT_EQ(rig.status.path(), QStringLiteral("/player"));
    EXPECT_FALSE(rig.status.isPillVisible());
    // No new connectivity change is sent: the offline state was kept while the route hid the pill,
    // so leaving that route is enough to show it again.
    rig.status.setLocation(QStringLiteral("/movie/550"));
    EXPECT_TRUE(rig.status.isPillVisible());
    EXPECT_EQ(rig.status.bottomOffset(), NetworkStatusController::kPageOffset);
    rig.status.setLocation(QString());
    EXPECT_EQ(rig.status.path(), QStringLiteral("/")) << "an unreadable location counts as /";
}

TEST(NetworkStatusController, HiddenAndSectionRoutes) {
    struct Case {
        const char* path;
        bool hidden;
        bool section;
    };
    // The two answers are independent: "/library/settings" is both hidden and a section. Case does
    // not matter ("/HOME", "/tv/1/Player"). Pages below search and library still count as
    // sections, while "/home/details" does not. A name ending in "player" is not enough to hide a
    // page, as "/embed-player" shows.
    const Case cases[] = {
        {"/", false, true},
        {"/home", false, true},
        {"/HOME", false, true},
        {"/search", false, true},
        {"/search/results", false, true},
        {"/watchlist", false, true},
        {"/library/history", false, true},
        {"/home/details", false, false},
        {"/movie/550", false, false},
        {"/player", true, false},
        {"/moviebox-player", true, false},
        {"/embed-player", false, false},
        {"/tv/1/Player", true, false},
        {"/downloads/storage", true, false},
        {"/settings", true, false},
        {"/library/settings", true, true},
    };
    for (const Case& c : cases) {
        const QString path = QLatin1String(c.path);
        EXPECT_EQ(NetworkStatusController::isHiddenRoute(path), c.hidden) << c.path;
        EXPECT_EQ(NetworkStatusController::isSectionRoute(path), c.section) << c.path;
    }
}

TEST(NetworkBloc, TheSystemSourceStartsQuietWithOrWithoutABackend) {
    NetworkBloc bloc; // the system's connectivity (glib here; none without a backend)
    QSignalSpy states(&bloc, &BlocBase::stateChanged);
    // The condition never holds, so this waits out the full 200 ms and gives the system's source
    // time to report something unasked.
    test::waitFor([] { return false; }, std::chrono::milliseconds(200));
    EXPECT_FALSE(bloc.isOffline());
    EXPECT_EQ(states.count(), 0) << "nothing is reported until the connectivity changes";
    bloc.close();
}
