import QtQuick
import QtQuick.Controls
import Tavelo.Core
// One section of the desktop rail: the icon, the label beside it when the rail is expanded (bold
// for the current section), a tooltip with the label when it is collapsed. Reached with Tab, opened
// with Enter or Space, ringed in the accent colour while it has the keyboard focus.
Item {
    id: item

    property string label
    property string icon
    property bool current: false
    property bool expanded: false

    signal tapped()

    readonly property color tint: current
        ? AppTheme.primaryForeground
        : Qt.rgba(AppTheme.textSecondary.r, AppTheme.textSecondary.g, AppTheme.textSecondary.b, 0.7)

    height: 52

    activeFocusOnTab: true
    Keys.onReturnPressed: item.tapped()
    Keys.onEnterPressed: item.tapped()
    Keys.onSpacePressed: item.tapped()

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: current
    Accessible.selectable: true
    Accessible.selected: current
    Accessible.focusable: true
    Accessible.onPressAction: item.tapped()

    ToolTip.visible: hover.hovered && !expanded
    ToolTip.text: label
    ToolTip.delay: 400

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: current
            ? Qt.rgba(AppTheme.primaryForeground.r, AppTheme.primaryForeground.g, AppTheme.primaryForeground.b, 0.12)
            : hover.hovered ? Qt.rgba(AppTheme.textPrimary.r, AppTheme.textPrimary.g, AppTheme.textPrimary.b, 0.05)
                            : "transparent"
        Behavior on color { ColorAnimation { duration: 200 } }
    }

    AppIcon {
        id: glyph
        // Centred in the collapsed rail's item, where it stays while the rail expands.
        x: 32 - width / 2
        anchors.verticalCenter: parent.verticalCenter
        name: item.icon
        size: 24
        color: item.tint
        scale: item.current ? 1.15 : 1
        Behavior on scale { NumberAnimation { duration: 250; easing.type: Easing.OutBack } }
        Behavior on color { ColorAnimation { duration: 200 } }
    }

    Text {
        textFormat: Text.PlainText
        anchors { left: glyph.right; leftMargin: 16; right: parent.right; rightMargin: 12
                  verticalCenter: parent.verticalCenter }
        text: item.label
        color: item.tint
        font.pixelSize: 15
        font.weight: item.current ? Font.Bold : Font.Medium
        elide: Text.ElideRight
        visible: opacity > 0
        opacity: item.expanded ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }

    Rectangle {
        objectName: "focusRing"
        anchors.fill: parent
        radius: 16
        color: "transparent"
        border.width: 2
        border.color: AppTheme.primary
        visible: item.activeFocus
    }

    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: item.tapped()
    }
}
