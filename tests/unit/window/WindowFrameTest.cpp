// Which frame the main window gets on a screen of a given available size.
#include "platform/WindowManager.h"

#include <gtest/gtest.h>

using tavelo::WindowManager;
using Frame = WindowManager::Frame;

TEST(WindowFrame, ScreensSmallerThanTheDesktopMinimumRunAsOnAHandheld) {
    const QSize minimum = WindowManager::WindowOptions{}.minimumSize;
    // The table's edge cases, 1059 wide and 639 high, lie one pixel below this minimum, so the
    // test stops here if the default changes.
    ASSERT_EQ(minimum, QSize(1060, 640));
    struct Case {
        const char* name;
        QSize available;
        Frame frame;
    };
    // One short side is enough for Handheld: 1920x639 fails on height alone. The last row's
    // default QSize is -1x-1, an invalid size, and must still give Desktop.
    const Case cases[] = {
        {"full HD desktop", {1920, 1080}, Frame::Desktop},
        {"exactly the minimum", {1060, 640}, Frame::Desktop},
        {"phone in portrait", {412, 915}, Frame::Handheld},
        {"phone in landscape", {915, 412}, Frame::Handheld},
        {"one pixel too narrow", {1059, 1080}, Frame::Handheld},
        {"one pixel too short", {1920, 639}, Frame::Handheld},
        {"no screen size known", {}, Frame::Desktop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowManager::frameFor(c.available, minimum), c.frame);
    }
}
