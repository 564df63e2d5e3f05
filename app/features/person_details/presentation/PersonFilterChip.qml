import QtQuick
import Tavelo.Core
// A credit filter chip: filled with the accent colour while selected (white while focused on the
// television).
Rectangle {
    id: chip

    property string label
    property bool selected: false
    property bool tv: false

    signal chosen()

    objectName: "filterChip"
    width: labelText.implicitWidth + 32
    height: tv ? 42 : 36
    radius: height / 2
    activeFocusOnTab: true
    color: tv && activeFocus ? "white"
         : selected ? AppTheme.primary
         : (tv ? Qt.rgba(1, 1, 1, 0.08) : AppTheme.surfaceElevated)
    border.width: selected || (tv && activeFocus) ? 0 : 1
    border.color: AppTheme.withAlpha(AppTheme.outline, 0.6)
    Dpad.onActivated: chip.chosen()
    Keys.onReturnPressed: chip.chosen()
    Keys.onEnterPressed: chip.chosen()
    Keys.onSpacePressed: chip.chosen()
    Accessible.role: Accessible.Button
    Accessible.name: chip.label
    Accessible.checkable: true
    Accessible.checked: chip.selected
    Accessible.focusable: true
    Accessible.onPressAction: chip.chosen()
    Text {
        id: labelText
        anchors.centerIn: parent
        text: chip.label
        font.pixelSize: chip.tv ? 17 : 14
        font.weight: Font.DemiBold
        color: chip.tv && chip.activeFocus ? "black" : chip.selected ? AppTheme.onPrimary : AppTheme.textPrimary
    }
    HoverHandler { cursorShape: Qt.PointingHandCursor }
    FocusRing {}
    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: chip.chosen() }
}
