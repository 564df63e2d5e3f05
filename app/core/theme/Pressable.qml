import QtQuick
import Tavelo.Core
// Makes its parent a button for the mouse, the keyboard and assistive technology alike: it fills
// the parent, is reached with Tab, runs `activated` on a click, Enter or Space, carries the
// accessible name and role, and draws the focus ring while it has the keyboard focus.
//
//     Rectangle { radius: 20; Pressable { name: "Back"; radius: 20; onActivated: screen.back() } }
Item {
    id: pressable

    property string name
    property string description
    property int role: Accessible.Button
    property bool checkable: false
    property bool checked: false
    property alias radius: ring.radius
    property int cursorShape: Qt.PointingHandCursor
    readonly property alias hovered: hover.hovered
    readonly property alias pressed: tap.pressed

    signal activated()

    anchors.fill: parent
    activeFocusOnTab: true
    Keys.onReturnPressed: pressable.activated()
    Keys.onEnterPressed: pressable.activated()
    Keys.onSpacePressed: pressable.activated()

    Accessible.role: role
    Accessible.name: name
    Accessible.description: description
    Accessible.checkable: checkable
    Accessible.checked: checked
    Accessible.focusable: true
    Accessible.onPressAction: pressable.activated()

    HoverHandler {
        id: hover
        cursorShape: pressable.cursorShape
    }
    TapHandler {
        gesturePolicy: TapHandler.ReleaseWithinBounds
        id: tap
        onTapped: pressable.activated()
    }
    FocusRing {
        id: ring
    }
}
