// The television home against a failing catalogue: the error view's "Try again" has the remote's
// focus, and once the catalogue answers again, pressing it loads the home page's rows.
#include "DemoBackend.h"
#include "RemoteDrivenApp.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace tavelo::test;

namespace {

bool isSeriesRow(const QJsonObject& line) {
    return pathOf(line) == QLatin1String("/3/discover/tv");
}

} // namespace

TEST(ErrorRetryE2e, HomeFailingWithTheCatalogueLoadsWithTryAgainOnceItAnswers) {
    DemoBackend backend;
    backend.setFault(
        {.service = QStringLiteral("catalogue"), .path = QStringLiteral("/3/*"), .status = 500});
    RemoteDrivenApp tv(backend);
    ASSERT_TRUE(tv.start()) << tv.problem().toStdString();

    // The rows are asked for and refused; the error view shows.
    ASSERT_FALSE(tv.waitForRequest(0, isSeriesRow, kRemoteStepTimeoutMs).isEmpty())
        << tv.output().toStdString();
    tv.settle();
    const QImage failed = tv.shot(QStringLiteral("error_retry_1_home_error"));

    // A 500 is an answer: nothing reloads by itself. Select on the focused "Try again" does.
    backend.clearFaults();
    const qsizetype mark = tv.logMark();
    ASSERT_TRUE(tv.press(FakeRemote::Key::Select)) << tv.problem().toStdString();
    ASSERT_FALSE(tv.waitForRequest(mark, isSeriesRow, kRemoteStepTimeoutMs).isEmpty())
        << "Try again did not load the home page\n"
        << tv.output().toStdString();
    tv.settle();
    const QImage loaded = tv.shot(QStringLiteral("error_retry_2_home_loaded"));
    EXPECT_GT(changedShare(failed, loaded), 0.3) << "the home page did not replace the error view";
}
