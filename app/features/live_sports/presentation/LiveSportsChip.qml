import QtQuick
import Tavelo.Core
// One sport filter chip, 42 high: emoji then label; the selected one filled with the accent.
Rectangle {
    id: chip

    property string sportId
    property string emoji
    property string label
    property bool selected

    signal chosen(string sportId)

    objectName: "liveSportsChip"
    activeFocusOnTab: true
    height: 42
    width: chipRow.implicitWidth + 28
    radius: 21
    color: selected ? AppTheme.primary : AppTheme.surfaceContainer
    border.width: activeFocus ? 2.5 : 1
    border.color: activeFocus ? "white" : selected ? AppTheme.primary : AppTheme.withAlpha(AppTheme.outline, 0.4)
    Behavior on color { ColorAnimation { duration: 200 } }

    function choose() {
        Haptics.selection()
        chip.chosen(chip.sportId)
    }
    Dpad.onActivated: chip.choose()
    Keys.onReturnPressed: chip.choose()
    Keys.onEnterPressed: chip.choose()
    Keys.onSpacePressed: chip.choose()
    Accessible.onPressAction: chip.choose()
    Accessible.role: Accessible.RadioButton
    Accessible.name: label
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.focusable: true

    FocusRing { radius: 23 }

    Row {
        id: chipRow
        anchors.centerIn: parent
        spacing: 6
        Text { textFormat: Text.PlainText; text: chip.emoji; font.pixelSize: 15 }
        Text {
            textFormat: Text.PlainText
            text: chip.label
            color: chip.selected ? AppTheme.onPrimary : AppTheme.textPrimary
            font.pixelSize: 14
            font.weight: chip.selected ? Font.Bold : Font.Medium
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: chip.choose()
    }
}
