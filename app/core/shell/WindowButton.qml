import QtQuick
import Tavelo.Core
// One of the title bar's window buttons, 46 × 36. Hovered, the close button turns red with a
// white icon and the others take a faint fill.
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

    Accessible.role: Accessible.Button
    Accessible.name: label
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

    HoverHandler {
        id: hover
    }
    TapHandler {
        onTapped: button.activated()
    }
}
