// Search end to end, in the television form with the remote: from the home page up to the
// header's "Search", a query typed on the on-screen keyboard reaches the catalogue once the typing
// pauses, and the first result opens its page.
#include "DemoBackend.h"
#include "RemoteDrivenApp.h"
#include "TestSupport.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace tavelo::test;

namespace {

using Key = FakeRemote::Key;

constexpr int kLong = kRemoteStepTimeoutMs;

QString searchedQuery(const QJsonObject& line) {
    if (pathOf(line) != QLatin1String("/3/search/multi"))
        return {};
    return QUrlQuery(line.value("query").toString()).queryItemValue("query", QUrl::FullyDecoded);
}

bool opensAPage(const QJsonObject& line) {
    const QString path = pathOf(line);
    return path.startsWith(QLatin1String("/3/movie/")) ||
           path.startsWith(QLatin1String("/3/tv/")) || path.startsWith(QLatin1String("/3/person/"));
}

} // namespace

TEST(SearchE2e, HeaderSearchKeyboardQueryAndAResultOpened) {
    DemoBackend backend;
    RemoteDrivenApp tv(backend);
    ASSERT_TRUE(tv.startAtHome()) << tv.problem().toStdString();

    // Up from the hero reaches the header at "Home"; Right is "Search".
    ASSERT_TRUE(tv.press(Key::Up)) << tv.problem().toStdString();
    tv.settle(800);
    ASSERT_TRUE(tv.press(Key::Right)) << tv.problem().toStdString();
    tv.settle(800);
    ASSERT_TRUE(tv.press(Key::Select)) << tv.problem().toStdString();
    tv.settle();
    tv.shot(QStringLiteral("search_1_page"));

    // The keyboard starts at "Q"; Down is "A". Two presses type "aa"; only the last text is
    // searched, once the typing pauses.
    const qsizetype typed = tv.logMark();
    ASSERT_TRUE(tv.press(Key::Down)) << tv.problem().toStdString();
    ASSERT_TRUE(tv.press(Key::Select)) << tv.problem().toStdString();
    ASSERT_TRUE(tv.press(Key::Select)) << tv.problem().toStdString();
    const QJsonObject searched = tv.waitForRequest(
        typed, [](const QJsonObject& l) { return !searchedQuery(l).isEmpty(); }, kLong);
    ASSERT_EQ(searchedQuery(searched), "aa") << tv.output().toStdString();
    tv.settle();
    tv.shot(QStringLiteral("search_2_results"));

    // Right leaves the keyboard for the first result; Select opens its page.
    ASSERT_TRUE(tv.press(Key::Right)) << tv.problem().toStdString();
    for (int step = 0; step < 9; ++step) // from "A" across the row to the results
        ASSERT_TRUE(tv.press(Key::Right)) << tv.problem().toStdString();
    tv.settle(800);
    const qsizetype chosen = tv.logMark();
    ASSERT_TRUE(tv.press(Key::Select)) << tv.problem().toStdString();
    const QJsonObject opened = tv.waitForRequest(chosen, opensAPage, kLong);
    EXPECT_FALSE(opened.isEmpty()) << "no page opened from the results\n"
                                   << tv.output().toStdString();
    tv.settle();
    tv.shot(QStringLiteral("search_3_opened"));
    EXPECT_TRUE(tv.quit(kLong)) << tv.output().toStdString();
}
