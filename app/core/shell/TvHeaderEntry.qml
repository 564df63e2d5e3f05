import QtQuick
import Tavelo.Core
// One section entry of the television header. Focused: white with black text; the current
// section: a faint white fill; otherwise only the text, dimmed.
Item {
    id: entry

    property string label
    property string icon
    property bool current: false

    signal activated()

    readonly property bool focused: activeFocus
    readonly property color ink: focused ? "black" : current ? "white" : Qt.rgba(1, 1, 1, 0.6)

    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: current
    Accessible.selectable: true
    Accessible.selected: current
    Accessible.focusable: true
    Accessible.focused: focused
    Accessible.onPressAction: entry.activated()

    Dpad.onActivated: entry.activated()

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: entry.focused ? "white" : entry.current ? Qt.rgba(1, 1, 1, 0.15) : "transparent"
        Behavior on color { ColorAnimation { duration: 150 } }
    }

    Row {
        anchors.centerIn: parent
        spacing: 6
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: entry.icon
            size: 16
            color: entry.ink
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: entry.label
            color: entry.ink
            font.pixelSize: 14
            font.weight: entry.focused || entry.current ? Font.Bold : Font.Medium
        }
    }

    TapHandler {
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: {
            entry.forceActiveFocus(Qt.MouseFocusReason)
            entry.activated()
        }
    }
}
