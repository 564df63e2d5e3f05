// The theme setting end to end, in the television form with the remote: "Light" chosen in the
// settings page's theme picker repaints the open page at once, and the next start of the app
// opens in it.
#include "DemoBackend.h"
#include "RemoteDrivenApp.h"
#include "TestSupport.h"

#include <QColor>
#include <QDeadlineTimer>
#include <gtest/gtest.h>

using namespace tavelo::test;

namespace {

using Key = FakeRemote::Key;

// The lightness of the page background: the bottom-left corner, below every row of the page.
double backgroundLightness(const QImage& window) {
    if (window.isNull())
        return -1;
    return QColor(window.pixel(8, window.height() - 8)).lightnessF();
}

// Whether the window shows more than one plain colour (the page is drawn).
bool drawn(const QImage& window) {
    if (window.isNull())
        return false;
    const QRgb corner = window.pixel(8, window.height() - 8);
    int different = 0;
    for (int y = 0; y < window.height(); y += 8)
        for (int x = 0; x < window.width(); x += 8)
            different += window.pixel(x, y) != corner;
    return different > 200;
}

// Starts the app on the settings page and waits until the page is drawn and still.
bool openSettings(RemoteDrivenApp& tv) {
    tv.home().shareCallerKeyring();
    if (!tv.start({QStringLiteral("--open"), QStringLiteral("/library/settings")}))
        return false;
    QDeadlineTimer deadline(kRemoteStepTimeoutMs);
    while (!drawn(tv.window()) && !deadline.hasExpired())
        tv.settle(500, 5000);
    return tv.settle();
}

} // namespace

TEST(SettingsE2e, ALightThemeShowsOnTheOpenPageAndAfterARestart) {
    DemoBackend backend;
    RemoteDrivenApp tv(backend);
    ASSERT_TRUE(openSettings(tv)) << tv.problem().toStdString() << tv.output().toStdString();
    const double dark = backgroundLightness(tv.shot(QStringLiteral("settings_1_dark")));
    EXPECT_LT(dark, 0.2) << "a first run is dark";

    // The focus starts on "Theme"; its picker opens on the current "Dark"; one down is "Light".
    for (const Key key : {Key::Select, Key::Down, Key::Select}) {
        ASSERT_TRUE(tv.press(key)) << tv.problem().toStdString();
        tv.settle(800);
    }
    tv.settle();
    const double light = backgroundLightness(tv.shot(QStringLiteral("settings_2_light")));
    EXPECT_GT(light, 0.8) << "the open page turned light\n" << tv.output().toStdString();

    ASSERT_TRUE(tv.quit(120000)) << tv.output().toStdString();
    ASSERT_TRUE(openSettings(tv)) << tv.problem().toStdString() << tv.output().toStdString();
    const double restarted = backgroundLightness(tv.shot(QStringLiteral("settings_3_restart")));
    EXPECT_GT(restarted, 0.8) << "the choice was kept\n" << tv.output().toStdString();
}
