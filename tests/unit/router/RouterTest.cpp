// The router's stacks: sections, the root navigator, pops, and pages that own controllers.
#include "router/Router.h"
#include "bloc/BlocBase.h"
#include "routes/AppRoutes.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tavelo;

namespace {

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QVariantMap playerPayload() {
    return {{"mediaId", 550}, {"mediaType", "movie"}, {"title", "Sample"}};
}

} // namespace

TEST(Router, StartsOnHomeWithOnlyTheFirstSectionBuilt) {
    Router router(appRoutes());
    EXPECT_EQ(router.location(), QString("/"));
    EXPECT_EQ(router.currentSection(), 0);
    EXPECT_EQ(router.sectionStack(0)->depth(), 1);
    EXPECT_EQ(router.sectionStack(1)->depth(), 0);
    EXPECT_TRUE(router.rootStack()->isEmpty());
    EXPECT_FALSE(router.canPop());
    EXPECT_FALSE(router.pop());
}

TEST(Router, SectionsKeepTheirStacksAndTappingTheCurrentOneResetsIt) {
    Router router(appRoutes());
    QSignalSpy locations(&router, &Router::locationChanged);

    ASSERT_TRUE(router.switchSection(1));
    RoutePage* searchRoot = router.sectionStack(1)->top();
    ASSERT_TRUE(router.pushNamed("Active Search"));
    QPointer<RoutePage> active = router.sectionStack(1)->top();
    EXPECT_EQ(router.location(), QString("/search/active-search"));
    EXPECT_EQ(router.sectionStack(1)->depth(), 2);
    EXPECT_TRUE(router.rootStack()->isEmpty()); // a section's own page stays under the bar

    // Another section and back: the search stack is untouched, page for page.
    ASSERT_TRUE(router.switchSection(3));
    EXPECT_EQ(router.location(), QString("/library"));
    ASSERT_TRUE(router.switchSection(1));
    EXPECT_EQ(router.sectionStack(1)->depth(), 2);
    EXPECT_EQ(router.sectionStack(1)->top(), active.data());
    EXPECT_EQ(router.location(), QString("/search/active-search"));

    // Tapping the current section returns it to its first page, the same page as before.
    ASSERT_TRUE(router.switchSection(1));
    EXPECT_EQ(router.sectionStack(1)->depth(), 1);
    EXPECT_EQ(router.sectionStack(1)->top(), searchRoot);
    EXPECT_TRUE(active->isRemoved());
    EXPECT_EQ(router.location(), QString("/search"));
    EXPECT_EQ(router.sectionStack(3)->depth(), 1);
    EXPECT_EQ(router.sectionStack(0)->depth(), 1);

    // "/search", "/search/active-search", "/library", "/search/active-search", "/search".
    EXPECT_EQ(locations.count(), 5);
    EXPECT_FALSE(router.switchSection(4));
    EXPECT_FALSE(router.switchSection(-1));
    EXPECT_EQ(router.currentSection(), 1);
}

TEST(Router, RootPagesCoverTheShellAndPopBackToTheSection) {
    Router router(appRoutes());
    router.switchSection(2);
    ASSERT_TRUE(router.push("/media/tv/1399"));
    EXPECT_EQ(router.rootStack()->depth(), 1);
    EXPECT_EQ(router.location(), QString("/media/tv/1399"));
    EXPECT_TRUE(router.canPop());

    // The same player route twice gives two pages.
    ASSERT_TRUE(router.push("/moviebox-player", playerPayload()));
    ASSERT_TRUE(router.push("/moviebox-player", playerPayload()));
    ASSERT_EQ(router.rootStack()->depth(), 3);
    EXPECT_NE(router.rootStack()->at(1), router.rootStack()->at(2));
    EXPECT_NE(router.rootStack()->at(1)->key(), router.rootStack()->at(2)->key());
    EXPECT_EQ(router.rootStack()->top()->pageStyle(), QString("fade"));

    EXPECT_TRUE(router.pop());
    EXPECT_TRUE(router.pop());
    EXPECT_EQ(router.location(), QString("/media/tv/1399"));
    EXPECT_TRUE(router.pop());
    EXPECT_EQ(router.location(), QString("/library/watchlist"));
    EXPECT_EQ(router.currentSection(), 2);
    EXPECT_FALSE(router.pop()); // a section's first page stays

    // Pushing a section's first page shows that section rather than stacking a copy.
    router.push("/genre/28");
    ASSERT_TRUE(router.push("/library"));
    EXPECT_TRUE(router.rootStack()->isEmpty());
    EXPECT_EQ(router.currentSection(), 3);
    EXPECT_EQ(router.sectionStack(3)->depth(), 1);
}

TEST(Router, GoReplacesTheLocation) {
    Router router(appRoutes());
    router.switchSection(1);
    router.pushNamed("Active Search");
    router.push("/media/movie/550");
    router.push("/person/287");

    ASSERT_TRUE(router.go("/search"));
    EXPECT_TRUE(router.rootStack()->isEmpty());
    EXPECT_EQ(router.currentSection(), 1);
    EXPECT_EQ(router.sectionStack(1)->depth(), 1);
    EXPECT_EQ(router.location(), QString("/search"));

    ASSERT_TRUE(router.go("/library"));
    EXPECT_EQ(router.currentSection(), 3);
    router.push("/media/movie/550");
    router.push("/genre/28");
    ASSERT_TRUE(router.go("/library/settings"));
    ASSERT_EQ(router.rootStack()->depth(), 1);
    EXPECT_EQ(router.location(), QString("/library/settings"));
    EXPECT_EQ(router.currentSection(), 3);
}

TEST(Router, ProgrammingErrorsChangeNothing) {
    Router router(appRoutes());
    router.push("/media/movie/1");
    QSignalSpy navigated(&router, &Router::navigated);

    EXPECT_FALSE(router.push("/person/abc"));
    EXPECT_FALSE(router.push("/genre/x1"));
    EXPECT_FALSE(router.push("/player"));
    EXPECT_FALSE(router.push("/moviebox-player", QVariantMap{{"mediaId", 1}}));
    EXPECT_FALSE(router.push("/playlist-details"));
    EXPECT_FALSE(router.push("/no/such/route"));
    EXPECT_FALSE(router.pushNamed("Nope"));
    EXPECT_FALSE(router.go("/person/abc"));

    EXPECT_EQ(navigated.count(), 0);
    EXPECT_EQ(router.rootStack()->depth(), 1);
    EXPECT_EQ(router.location(), QString("/media/movie/1"));
}

TEST(Router, RefusesARouteWithoutAPage) {
    // The app's routes and one whose screen is not built yet.
    std::vector<RouteDefinition> routes = appRoutes().routes();
    routes.push_back(RouteDefinition("unbuilt", "", "/unbuilt", "UnbuiltScreen", PageStyle::Plain));
    const RouteTable table(std::move(routes));
    Router router(table);
    router.push("/media/movie/1");
    QSignalSpy navigated(&router, &Router::navigated);

    EXPECT_FALSE(router.hasPage("/unbuilt"));
    EXPECT_FALSE(router.push("/unbuilt"));
    EXPECT_EQ(navigated.count(), 0);
    EXPECT_EQ(router.location(), QString("/media/movie/1"));
}

TEST(Router, ControllersOfAPageCloseWhenItLeavesAndDieWithIt) {
    Router router(appRoutes());
    ASSERT_TRUE(router.push("/genre/28", QVariantMap{{"title", "Action"}}));
    QPointer<RoutePage> page = router.rootStack()->top();
    QPointer<BlocBase> bloc = page->adopt(std::make_unique<BlocBase>());
    EXPECT_EQ(page->controller(), bloc.data());
    EXPECT_EQ(page->args().value("title"), QString("Action"));

    // A view still shows the page while it animates out: closed at once, deleted after.
    page->retain();
    ASSERT_TRUE(router.popPage(page));
    EXPECT_TRUE(page->isRemoved());
    EXPECT_TRUE(bloc->isClosed());
    flushDeletes();
    ASSERT_FALSE(page.isNull());
    page->release();
    flushDeletes();
    EXPECT_TRUE(page.isNull());
    EXPECT_TRUE(bloc.isNull());

    // Only the top page of its stack can be popped by a page, and never a section's first page.
    router.push("/genre/1");
    RoutePage* lower = router.rootStack()->top();
    router.push("/genre/2");
    EXPECT_FALSE(router.popPage(lower));
    EXPECT_FALSE(router.popPage(router.sectionStack(0)->top()));
    EXPECT_EQ(router.rootStack()->depth(), 2);
}

TEST(Router, QmlSharesTheProcessRouter) {
    // QML must see the very router C++ navigates with, not a copy of its own.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(
        "import QtQml\nimport Tavelo.Core\nQtObject { property QtObject router: Router }", QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(object->property("router").value<QObject*>(), Router::instance());
}
