import QtQuick
import Tavelo.Core
// One of the title bar's window buttons, 46 × 36. Hovered, the close button turns red with a
// white icon and the others take a faint fill. Reached with Tab, used with Enter or Space, with a
// ring in the accent colour while it has the keyboard focus.
Item {
    id: button

    property string icon
    property bool isClose: false
    property string label

    signal activated()

    readonly property bool hovered: hover.hovered
    // Light icons on the dark theme, dark ones on the light theme, so they stay readable on the
    // page-coloured bar.
    readonly property color ink: AppTheme.textPrimary

    width: 46
    height: 36

    activeFocusOnTab: true
    Keys.onReturnPressed: button.activated()
    Keys.onEnterPressed: button.activated()
    Keys.onSpacePressed: button.activated()

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.focusable: true
    Accessible.onPressAction: button.activated()

    Rectangle {
        objectName: "fill"
        anchors.fill: parent
        color: !button.hovered ? "transparent"
             : button.isClose ? "#E81123"
             : Qt.rgba(button.ink.r, button.ink.g, button.ink.b, 0.10)
        Behavior on color { ColorAnimation { duration: 120 } }
    }

    AppIcon {
        anchors.centerIn: parent
        name: button.icon
        size: 14
        color: button.hovered && button.isClose ? "white"
             : Qt.rgba(button.ink.r, button.ink.g, button.ink.b, button.hovered ? 1.0 : 0.7)
        Behavior on color { ColorAnimation { duration: 120 } }
    }

    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        anchors.margins: 2
        color: "transparent"
        border.width: 2
        border.color: AppTheme.primary
        radius: 3
        visible: button.activeFocus
    }

    HoverHandler {
        id: hover
    }
    TapHandler {
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: button.activated()
    }
}
