// The remote-control key map and the spatial search behind focus moves.
#include "focus/RemoteKeys.h"
#include "focus/DpadNavigator.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace tavelo;

namespace {
// One row: the three inputs of actionFor and the action expected from them. The native code
// matters when Qt could not name the key, so rows with a named key leave it 0, save the one that
// pairs a named key with a gamepad code and expects None.
struct KeyCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 nativeVirtualKey;
    RemoteKeys::Action action;
};
} // namespace

TEST(RemoteKeys, KeyMapTable) {
    using A = RemoteKeys::Action;
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const KeyCase cases[] = {
        {Qt::Key_Up, none, 0, A::Up},
        {Qt::Key_Down, none, 0, A::Down},
        {Qt::Key_Left, none, 0, A::Left},
        {Qt::Key_Right, none, 0, A::Right},
        // Arrows of the numeric pad carry the keypad flag and still move.
        {Qt::Key_Up, Qt::KeypadModifier, 0, A::Up},
        {Qt::Key_Select, none, 0, A::Activate},
        {Qt::Key_Return, none, 0, A::Activate},
        {Qt::Key_Enter, Qt::KeypadModifier, 0, A::Activate},
        {Qt::Key_Space, none, 0, A::Activate},
        {Qt::Key_unknown, none, RemoteKeys::kGamepadA, A::Activate},
        {0, none, RemoteKeys::kGamepadA, A::Activate},
        {Qt::Key_Escape, none, 0, A::Back},
        {Qt::Key_Back, none, 0, A::Back},
        {Qt::Key_unknown, none, RemoteKeys::kGamepadB, A::Back},
        {Qt::Key_Menu, none, 0, A::ContextMenu},
        // Not remote keys: chords, other keys, a named key whose native code happens to match.
        {Qt::Key_Up, Qt::ShiftModifier, 0, A::None},
        {Qt::Key_Return, Qt::ControlModifier, 0, A::None},
        {Qt::Key_Left, Qt::AltModifier, 0, A::None},
        {Qt::Key_Escape, Qt::MetaModifier, 0, A::None},
        {Qt::Key_Backspace, none, 0, A::None},
        {Qt::Key_Tab, none, 0, A::None},
        {Qt::Key_A, none, 0, A::None},
        {Qt::Key_Atilde, none, RemoteKeys::kGamepadA, A::None},
        {Qt::Key_unknown, none, 0x41, A::None},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch. std::hex stays in
    // force for the rest of the message, so the modifiers and the native code print in hexadecimal
    // too, which is why each has its own 0x.
    for (const auto& c : cases) {
        EXPECT_EQ(RemoteKeys::actionFor(c.key, c.modifiers, c.nativeVirtualKey), c.action)
            << "key 0x" << std::hex << c.key << " modifiers 0x" << c.modifiers.toInt()
            << " native 0x" << c.nativeVirtualKey;
    }
}

TEST(RemoteKeys, GamepadButtonsAreRewrittenToTheirActionsKey) {
    // Builds a key press the way a gamepad button arrives: no Qt key, scan code 0, and the button
    // in the native virtual key. Passing a key as well gives the contrasting case of an event that
    // Qt has already named.
    const auto event = [](quint32 vk, int key = Qt::Key_unknown) {
        return QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, 0, vk, 0);
    };
    EXPECT_EQ(RemoteKeys::canonicalKeyFor(event(RemoteKeys::kGamepadA)), Qt::Key_Select);
    EXPECT_EQ(RemoteKeys::canonicalKeyFor(event(RemoteKeys::kGamepadB)), Qt::Key_Back);
    // Zero means there is nothing to rewrite. The first event already carries a named key, which
    // wins over its gamepad code; the second has no name, but its native code is neither of the
    // two buttons.
    EXPECT_EQ(RemoteKeys::canonicalKeyFor(event(RemoteKeys::kGamepadA, Qt::Key_Return)), 0);
    EXPECT_EQ(RemoteKeys::canonicalKeyFor(event(0x41)), 0);
}

// The player reads some keys differently from the focus map tested above: Space is Activate there
// and TogglePlay here, Up and Down change the volume instead of the focus, and Return has no
// player action at all.
TEST(RemoteKeys, PlayerKeysAndChordsThatAreNone) {
    using P = RemoteKeys::PlayerAction;
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        P action;
    } cases[] = {
        {Qt::Key_Space, Qt::NoModifier, P::TogglePlay},
        {Qt::Key_MediaTogglePlayPause, Qt::NoModifier, P::TogglePlay},
        {Qt::Key_MediaPause, Qt::NoModifier, P::TogglePlay},
        {Qt::Key_Left, Qt::KeypadModifier, P::SeekBack},
        {Qt::Key_Right, Qt::NoModifier, P::SeekForward},
        {Qt::Key_Up, Qt::NoModifier, P::VolumeUp},
        {Qt::Key_Down, Qt::NoModifier, P::VolumeDown},
        {Qt::Key_M, Qt::NoModifier, P::ToggleMute},
        {Qt::Key_F, Qt::NoModifier, P::ToggleFullScreen},
        {Qt::Key_F, Qt::ControlModifier, P::NoPlayerAction}, // the app's find, not full screen
        {Qt::Key_Escape, Qt::NoModifier, P::Leave},
        {Qt::Key_Return, Qt::NoModifier, P::NoPlayerAction},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(RemoteKeys::playerActionFor(c.key, c.modifiers), c.action);
    }
}

TEST(DpadNavigator, BeamOverlapBeatsANearerItemOffTheBeam) {
    using A = RemoteKeys::Action;
    // Rectangles are x, y, width, height, with y growing downwards. For a move right the beam is
    // the source's vertical span, 100 to 150. The far item spans 110 to 160 and overlaps it
    // although 300 away; the near one starts at 300 and misses it although just 20 away.
    const QRectF src(0, 100, 100, 50);
    const QRectF inBeamFar(400, 110, 100, 50);   // same row, far away
    const QRectF offBeamNear(120, 300, 100, 50); // just to the right, two rows down
    EXPECT_TRUE(DpadNavigator::isBetterCandidate(A::Right, src, inBeamFar, offBeamNear));
    // The same pair swapped: the verdict has to follow the rectangles, not the order of the
    // arguments.
    EXPECT_FALSE(DpadNavigator::isBetterCandidate(A::Right, src, offBeamNear, inBeamFar));

    // Behind or level with the source is never a candidate.
    EXPECT_FALSE(DpadNavigator::isCandidate(A::Right, src, QRectF(-200, 100, 100, 50)));
    EXPECT_FALSE(DpadNavigator::isCandidate(A::Up, src, QRectF(0, 160, 100, 50)));
    // Sideways distance does not rule an item out. This one starts 400 to the right of the
    // source's edge, but its bottom at 50 lies above the source's top at 100, which is enough for
    // a move up.
    EXPECT_TRUE(DpadNavigator::isCandidate(A::Up, src, QRectF(500, 0, 100, 50)));

    // Moving up from a wide row: of two items above, the one centred over the source wins.
    const QRectF wide(0, 500, 1000, 50);
    // Both items lie within the source's span of 0 to 1000, so the beam does not separate them.
    // The winner is centred at 500 like the source and ends 50 above it; the other is centred at
    // 50 and ends 150 above.
    EXPECT_TRUE(DpadNavigator::isBetterCandidate(A::Up, wide, QRectF(450, 400, 100, 50),
                                                 QRectF(0, 300, 100, 50)));
}
