// The app services against the demo backend: real TLS with pinned certificates, the backend's
// scenarios and fault switches, and its access log for what actually went over the wire.
#include "DemoBackendSuite.h"
#include "ServicesTestSupport.h"
#include "ad_manager/data/AdRepository.h"
#include "ad_manager/presentation/AdCubit.h"
#include "ad_manager/presentation/AdHelper.h"
#include "ad_manager/presentation/LinuxAdViewer.h"
#include "analytics/data/AnalyticsApiService.h"
#include "analytics/data/AnalyticsRepository.h"
#include "bloc/AppControllers.h"
#include "feature_flag/data/FeatureFlagRepository.h"
#include "feature_flag/presentation/FeatureFlagBloc.h"
#include "network/ApiClient.h"
#include "registry/AppWiring.h"
#include "registry/Dependencies.h"
#include "registry/RootControllers.h"
#include "registry/ServiceLocator.h"
#include "storage/Box.h"
#include "storage/BoxNames.h"
#include "storage/Boxes.h"
#include "version_manager/data/VersionManagerService.h"
#include "version_manager/presentation/VersionBloc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tavelo;
using test::DemoBackend;

namespace {

const QString kFlags = QStringLiteral("/api/app/feature-flags");
const QString kAds = QStringLiteral("/api/app/ad-links");
const QString kAnalytics = QStringLiteral("/api/app/analytics");

class ServicesBackend : public test::DemoBackendSuite {
protected:
    // The backend is reached through a static accessor, so faults and a scenario set by an earlier
    // test can still be in force although the fixture object is new; they are put back here. The
    // log is emptied too, since the tests count the requests in it.
    void SetUp() override {
        backend().clearFaults();
        backend().setScenario(QStringLiteral("default"));
        backend().clearLog();
        backend().loadConfig();
    }
    // The sources are held statically, and one test installs a launcher that refers to its local
    // counter; dropping them here keeps that reference from outliving the test.
    void TearDown() override { AdHelper::setSources({}); }

    // A body that is missing or is not a JSON object becomes an empty object, not an error, so a
    // check that a key is absent needs a check on a present key beside it.
    static QJsonObject body(const QJsonObject& line) {
        return QJsonDocument::fromJson(line.value("body").toString().toUtf8()).object();
    }
    static QList<QJsonObject> requests(const QString& path) {
        return backend().logLines(QStringLiteral("product"), path);
    }

    // Declared in this order: a fresh home and cache, then the boxes in it.
    test::ServicesEnvironment environment;
    // Destroyed in reverse order: the boxes close first, then the environment resets the registry
    // and the config.
    test::StartupBoxes boxes;
};

QStringList keys(const QList<FeatureFlagModel>& flags) {
    QStringList out;
    for (const FeatureFlagModel& flag : flags)
        out << flag.key;
    return out;
}

} // namespace

TEST_F(ServicesBackend, FlagsAreStoredAndTheStoredListOutlivesBadAnswers) {
    FeatureFlagRepository repository(std::make_unique<ApiClient>());
    const QList<FeatureFlagModel> fetched = test::runTask(repository.fetchFeatureFlags());
    EXPECT_EQ(keys(fetched), (QStringList{"show_ads", "server_1_player", "server_2_player",
                                          "media_download", "live_sports_banner"}));
    const QVariant stored =
        Boxes::box(BoxNames::featureFlags).get(FeatureFlagRepository::kCacheKey);
    ASSERT_EQ(stored.toList().size(), 5);
    EXPECT_EQ(stored.toList()[0].toMap().value("name").toString(),
              QStringLiteral("Show sponsor pages"))
        << "the list is stored as received";
    const QList<QJsonObject> sent = requests(kFlags);
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value("scheme").toString(), QStringLiteral("https"));

    // A flag with the wrong type, a failing backend, `success` false, a body that is not JSON, a
    // dropped connection: the stored list answers (never the response cache, which still holds
    // the first answer) and stays as it was.
    const QJsonArray older{QJsonObject{{"_id", "x"}, {"key", "from_store"}, {"enabled", true}}};
    Boxes::box(BoxNames::featureFlags).put(FeatureFlagRepository::kCacheKey, older);
    // Read back rather than compared with the array itself, as the box may hand the list back in
    // another form than the QJsonArray that went in.
    const QVariant olderStored =
        Boxes::box(BoxNames::featureFlags).get(FeatureFlagRepository::kCacheKey);
    // Checks both halves each time: the answer comes from the store, and the failed fetch has not
    // written to it.
    const auto expectStoredList = [&](const char* what) {
        const QList<FeatureFlagModel> flags = test::runTask(repository.fetchFeatureFlags());
        EXPECT_EQ(keys(flags), QStringList{"from_store"}) << what;
        EXPECT_EQ(Boxes::box(BoxNames::featureFlags).get(FeatureFlagRepository::kCacheKey),
                  olderStored)
            << what;
    };
    backend().setScenario(QStringLiteral("flag_wrong_type"));
    expectStoredList("enabled given as text");
    backend().setScenario(QStringLiteral("failures"));
    expectStoredList("503 with success false");
    backend().setScenario(QStringLiteral("default"));
    backend().setFault({.service = "product", .path = kFlags, .status = 200, .malformed = true});
    expectStoredList("a body that is not JSON");
    backend().setFault({.service = "product", .path = kFlags, .drop = true});
    expectStoredList("dropped connection");
}

TEST_F(ServicesBackend, FlagDefaultsBeforeAndAfterLoading) {
    // First run: nothing stored, the answer is slow.
    backend().setFault({.service = "product", .path = kFlags, .delayMs = 800});
    // The fault is set before this because building the root below already sends the request; the
    // 800 ms leave room to look at the loading state.
    initDependencies();
    {
        RootControllers root; // builds the flag controller at once and starts its fetch
        const FeatureFlagBloc* bloc = root.featureFlagBloc();
        ASSERT_TRUE(bloc);
        EXPECT_TRUE(std::holds_alternative<FeatureFlagLoading>(bloc->state()));
        // Until a list is loaded the caller's fallback is returned, and it is false when left out:
        // show_ads gives false here although it is published as on, while server_1_player gives
        // the true passed in.
        EXPECT_FALSE(AppControllers::instance()->isFeatureEnabled(FeatureFlagKeys::showAds));
        EXPECT_TRUE(
            AppControllers::instance()->isFeatureEnabled(FeatureFlagKeys::server1Player, true));
        EXPECT_FALSE(AppControllers::instance()->isFeatureEnabled(FeatureFlagKeys::mediaDownload));

        ASSERT_TRUE(test::waitFor([&] { return bloc->isLoaded(); }));
        EXPECT_TRUE(AppControllers::instance()->isFeatureEnabled(FeatureFlagKeys::showAds));
        EXPECT_TRUE(AppControllers::instance()->isFeatureEnabled(FeatureFlagKeys::mediaDownload));
        // A published value beats the fallback, so false comes back despite the true passed in;
        // the key below is not in the list, so its fallback of true stands.
        EXPECT_FALSE(AppControllers::instance()->isFeatureEnabled(
            QStringLiteral("live_sports_banner"), true));
        EXPECT_TRUE(
            AppControllers::instance()->isFeatureEnabled(QStringLiteral("not_published"), true));
        EXPECT_EQ(requests(kFlags).size(), 1);
    }
    EXPECT_FALSE(AppControllers::instance()->isFeatureEnabled(FeatureFlagKeys::showAds))
        << "no root, no flags";

    // Next run, backend unreachable: the stored list applies at once and stays.
    boxes.reopen();
    backend().setFault({.service = "product", .path = kFlags, .drop = true});
    FeatureFlagRepository repository(std::make_unique<ApiClient>());
    FeatureFlagBloc bloc(repository);
    // Connected before add(), which applies the stored list before it returns; a spy made later
    // would miss that change in the count of 2 awaited below.
    QSignalSpy states(&bloc, &BlocBase::stateChanged);
    bloc.add(FetchFeatureFlagsEvent{});
    EXPECT_TRUE(bloc.isLoaded()) << "the stored list before any answer";
    EXPECT_TRUE(bloc.isFeatureEnabled(FeatureFlagKeys::showAds));
    ASSERT_TRUE(test::waitFor([&] { return states.count() == 2; }));
    EXPECT_TRUE(bloc.isFeatureEnabled(FeatureFlagKeys::mediaDownload));
}

TEST_F(ServicesBackend, AnalyticsIdentifierIsMadeOnceAndTheVersionSentOnlyThen) {
    // Anchored at both ends: tav_, at least one digit, an underscore and exactly 32 lowercase hex
    // digits. With 31 of them at the end the identifier does not match.
    const QRegularExpression idFormat(QStringLiteral("^tav_\\d+_[0-9a-f]{32}$"));
    QString firstId;
    {
        // The inner scope destroys the client, the service and the repository, so the second run
        // cannot take the identifier from their memory and has to find it in the box.
        ApiClient client;
        AnalyticsApiService service(client);
        AnalyticsRepository repository(service);
        test::runUntilDone(repository.sendEvent(AnalyticsEvent::appOpen));
        test::runUntilDone(repository.sendEvent(AnalyticsEvent::search, {.query = QString()}));
        const QList<QJsonObject> sent = requests(kAnalytics);
        ASSERT_EQ(sent.size(), 2);
        const QJsonObject open = body(sent[0]);
        firstId = open.value("installationId").toString();
        EXPECT_TRUE(idFormat.match(firstId).hasMatch()) << firstId.toStdString();
        EXPECT_EQ(open.value("event").toString(), QStringLiteral("app_open"));
        EXPECT_EQ(open.value("appVersion").toString(), QStringLiteral("1.1.5"));
        EXPECT_EQ(sent[0].value("status").toInt(), 201);
        EXPECT_EQ(sent[0].value("scheme").toString(), QStringLiteral("https"));
        const QJsonObject search = body(sent[1]);
        EXPECT_FALSE(search.contains("query")) << "an empty query is not sent";
        EXPECT_EQ(search.value("installationId").toString(), firstId);
        EXPECT_EQ(
            Boxes::box(BoxNames::analytics).get(AnalyticsRepository::kInstallationIdKey).toString(),
            firstId);
    }

    boxes.reopen(); // the next run
    backend().clearLog();
    ApiClient client;
    AnalyticsApiService service(client);
    AnalyticsRepository repository(service);
    test::runUntilDone(
        repository.sendEvent(AnalyticsEvent::mediaView, {.mediaId = QStringLiteral("550"),
                                                         .mediaType = QStringLiteral("movie")}));
    const QList<QJsonObject> sent = requests(kAnalytics);
    ASSERT_EQ(sent.size(), 1);
    // The whole object is compared, so an unexpected extra field fails as well, not just a wrong
    // or missing value.
    EXPECT_EQ(body(sent[0]), (QJsonObject{{"installationId", firstId},
                                          {"event", "media_view"},
                                          {"mediaId", "550"},
                                          {"mediaType", "movie"}}))
        << "same identifier, no appVersion";
}

TEST_F(ServicesBackend, AnalyticsNeverDelaysOrDisturbsTheCaller) {
    ApiClient client;
    AnalyticsApiService service(client);
    AnalyticsRepository repository(service);

    backend().setFault({.service = "product", .path = kAnalytics, .delayMs = 2000});
    // A QCoro task starts running when it is called and returns at its first suspension, so the
    // event is already under way here; a call that blocked for the 2000 ms would come back ready.
    QCoro::Task<> slow =
        repository.sendEvent(AnalyticsEvent::playStart,
                             {.mediaId = QStringLiteral("1"), .serverId = QStringLiteral("s")});
    EXPECT_FALSE(slow.isReady()) << "the caller goes on while the event is on its way";
    test::runUntilDone(std::move(slow));

    // Failures end quietly: an error status, a dropped connection, a missing box.
    backend().setScenario(QStringLiteral("failures"));
    test::runUntilDone(
        repository.sendEvent(AnalyticsEvent::search, {.query = QStringLiteral("x")}));
    backend().setFault({.service = "product", .path = kAnalytics, .drop = true});
    test::runUntilDone(repository.sendEvent(AnalyticsEvent::search));
    backend().clearFaults();
    backend().clearLog();
    Boxes::closeAll();
    // A repository that has sent nothing yet, so the identifier has to come from the box, which is
    // now closed.
    ApiClient other;
    AnalyticsApiService otherService(other);
    AnalyticsRepository noBox(otherService);
    test::runUntilDone(noBox.sendEvent(AnalyticsEvent::appOpen));
    EXPECT_TRUE(requests(kAnalytics).isEmpty()) << "no identifier, no request";
}

TEST_F(ServicesBackend, AdCubitFetchesOnceAndOpensTheLowestPriorityWebAddress) {
    initDependencies();
    AdCubit& cubit = sl().get<AdCubit>();
    ASSERT_TRUE(test::waitFor([&] { return !cubit.state().isEmpty(); }));
    EXPECT_EQ(&sl().get<AdCubit>(), &cubit);
    EXPECT_EQ(requests(kAds).size(), 1) << "the first lookup fetches, later ones do not";

    const QString product = backend().baseUrl(QStringLiteral("product"));
    // The four addresses come back in priority order exactly as published, including the unusable
    // ones and the blanks around the third; sorting them out is left to the viewer.
    EXPECT_EQ(cubit.getActiveAdUrls(),
              (QStringList{"ftp://files.banyan.example/offer.zip", "https:///landing",
                           "  " + product + "/promo/festival  ", product + "/promo/monsoon"}));

    QList<QUrl> opened;
    const auto launcher = [&opened](QUrl url) -> QCoro::Task<bool> {
        opened << url;
        co_return false; // the launcher's answer goes back unchanged
    };
    EXPECT_FALSE(test::runTask(LinuxAdViewer::show(cubit.getActiveAdUrls(), launcher)));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl(product + "/promo/festival"));
}

TEST_F(ServicesBackend, AnEmptyAdListKeepsTheLinksOfThisRunButReplacesTheStoredOne) {
    Boxes::box(BoxNames::adLinks)
        .put(AdRepository::kCacheKey,
             QVariantList{
                 QVariantMap{{"_id", "old"}, {"url", "https://old.example/"}, {"priority", 1}}});
    backend().setScenario(QStringLiteral("no_ads"));
    AdRepository repository(std::make_unique<ApiClient>());
    // The constructor takes the stored list, so the entry has to be put before this line; the
    // first check sees it without waiting for the backend.
    AdCubit cubit(repository);
    EXPECT_EQ(cubit.getActiveAdUrls(), QStringList{"https://old.example/"});
    test::runUntilDone(cubit.fetchAds());
    EXPECT_EQ(cubit.getActiveAdUrls(), QStringList{"https://old.example/"});
    // The stored value is now an empty list, so the old link survives in this cubit alone and one
    // built later would start without it.
    EXPECT_EQ(Boxes::box(BoxNames::adLinks).get(AdRepository::kCacheKey), QVariant(QVariantList{}));
}

TEST_F(ServicesBackend, AdHelperOpensAnAdOnlyWhenShowAdsIsOn) {
    initDependencies();
    int launches = 0;
    const auto launcher = [&launches](QUrl) -> QCoro::Task<bool> {
        ++launches;
        co_return true;
    };
    // The app's wiring, with the page opening replaced.
    const auto wire = [&launcher](RootControllers& root) {
        // The wiring has to run first, since it installs the sources itself; the copy then changes
        // open alone and leaves the other lookups as the app has them.
        wireRootControllers(root);
        AdHelper::Sources sources = AdHelper::sources();
        sources.open = launcher;
        AdHelper::setSources(std::move(sources));
    };
    QQuickWindow window;
    // Declared after the window so that it is destroyed before it. The other way round, the
    // window's content item would delete its child, which lives on the stack.
    QQuickItem page(window.contentItem());
    window.show();

    {
        backend().setScenario(QStringLiteral("flags_off"));
        // The scenario is set before the root exists because building it starts the flag fetch.
        // The scope ends this root before the next one is built.
        RootControllers root;
        wire(root);
        ASSERT_TRUE(test::waitFor([&] { return root.featureFlagBloc()->isLoaded(); }));
        // The result is the same true as after an opened ad, so the launch counter is what tells
        // the two cases apart.
        EXPECT_EQ(test::runTask(AdHelper::show(&page)), std::optional<bool>(true));
        EXPECT_EQ(launches, 0) << "show_ads off: nothing opens";
    }
    {
        backend().setScenario(QStringLiteral("default"));
        RootControllers root;
        wire(root);
        ASSERT_TRUE(test::waitFor([&] { return root.featureFlagBloc()->isLoaded(); }));
        // Flags and ads load separately; with an empty ad list there would be nothing to open and
        // the count would stay at 0.
        ASSERT_TRUE(test::waitFor([] { return !sl().get<AdCubit>().state().isEmpty(); }));
        EXPECT_EQ(test::runTask(AdHelper::show(&page)), std::optional<bool>(true));
        EXPECT_EQ(launches, 1);

        page.setVisible(false);
        EXPECT_EQ(test::runTask(AdHelper::show(&page)), std::nullopt) << "a page no longer shown";
        EXPECT_EQ(test::runTask(AdHelper::show(nullptr)), std::nullopt);
        EXPECT_EQ(launches, 1);
    }
}

TEST_F(ServicesBackend, VersionCheckAcrossPublishedReleases) {
    struct Case {
        const char* scenario;
        const char* version; // "" = no update
        bool force;
    };
    const Case cases[] = {
        {"default", "", false},            // 1.1.5 is this build
        {"newer_version", "1.2.0", false}, // the one marked latest, not the first
        {"forced_update", "1.3.0", true},
        {"failures", "", false}, // success false
    };
    for (const Case& c : cases) {
        test::ServicesEnvironment fresh; // a cache of its own: the list may be reused for 10 min
        // The environment of the round before reset AppConfig when it was destroyed, so each round
        // loads the config again.
        backend().loadConfig();
        backend().setScenario(QLatin1String(c.scenario));
        VersionManagerService service(std::make_unique<ApiClient>(), QStringLiteral("1.1.5"));
        VersionBloc bloc(service);
        QSignalSpy states(&bloc, &BlocBase::stateChanged);
        bloc.add(CheckForUpdatesEvent{});
        EXPECT_TRUE(std::holds_alternative<VersionChecking>(bloc.state())) << c.scenario;
        // Two changes are expected: checking, which is set inside add(), and then the result.
        ASSERT_TRUE(test::waitFor([&] { return states.count() == 2; })) << c.scenario;
        // For "" the first character is the terminator, so no update is expected; for "1.2.0" it
        // is '1', so one is.
        EXPECT_EQ(bloc.isUpdateAvailable(), *c.version != '\0') << c.scenario;
        if (bloc.isUpdateAvailable()) {
            EXPECT_EQ(bloc.availableVersion().version, QLatin1String(c.version));
            EXPECT_EQ(bloc.availableVersion().forceUpdate, c.force);
        } else {
            // A failed check ends in the same state as a check that finds no newer release.
            EXPECT_TRUE(std::holds_alternative<VersionUpToDate>(bloc.state())) << c.scenario;
        }
    }
    backend().setScenario(QStringLiteral("newer_version"));
    // This scenario publishes an update, as the loop above shows, so it is the dropped request
    // that makes the check come back empty.
    backend().setFault({.service = "product", .path = "/api/app/versions", .drop = true});
    test::ServicesEnvironment fresh;
    backend().loadConfig();
    VersionManagerService service(std::make_unique<ApiClient>(), QStringLiteral("1.1.5"));
    EXPECT_FALSE(test::runTask(service.checkForUpdate())) << "a failed check announces nothing";
}
