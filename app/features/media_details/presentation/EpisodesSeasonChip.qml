import QtQuick
import Tavelo.Core
import Tavelo.MediaDetails
// One season in the episodes sheet and panel: filled in the accent colour while selected,
// outlined while it has the remote's focus.
Rectangle {
    id: chip

    property string text
    property bool selected: false
    property real chipHeight: 40
    signal clicked()

    implicitWidth: label.implicitWidth + 32
    implicitHeight: chipHeight
    radius: height / 2
    activeFocusOnTab: true
    color: selected ? AppTheme.primary
         : hover.hovered ? AppTheme.withAlpha(AppTheme.textPrimary, 0.08) : AppTheme.surfaceElevated
    border.width: activeFocus ? 2 : 1
    border.color: activeFocus ? AppTheme.textPrimary
                : selected ? AppTheme.primary : AppTheme.outline

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: chip.clicked()
    Dpad.onActivated: chip.clicked()
    Keys.onReturnPressed: chip.clicked()
    Keys.onEnterPressed: chip.clicked()
    Keys.onSpacePressed: chip.clicked()

    Text {
        id: label
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: chip.text
        color: chip.selected ? AppTheme.onPrimary : AppTheme.textPrimary
        font.pixelSize: 14
        font.weight: chip.selected ? Font.Bold : Font.Medium
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    FocusRing {}
    TapHandler {
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: chip.clicked()
    }
}
