import QtQuick
import Tavelo.Core
// The "All" / "Movies" / "Series" chips of the saved-title pages, setting `typeFilter` to "All",
// "movie" or "tv". Focusable one by one for a remote control.
//
//     MediaTypeFilterChips { id: chips }   MediaListSliceModel { mediaType: chips.typeFilter }
Row {
    id: chips

    property string typeFilter: "All"
    // White focus rings on a television, the accent elsewhere.
    property color focusColor: FormFactor.isTv ? "white" : AppTheme.primary
    readonly property var choices: [
        { label: "All", filter: "All" },
        { label: "Movies", filter: "movie" },
        { label: "Series", filter: "tv" }
    ]
    readonly property Item firstChip: repeater.itemAt(0)

    spacing: 10

    Repeater {
        id: repeater
        model: chips.choices
        FocusScope {
            id: chip
            required property var modelData
            readonly property bool selected: chips.typeFilter === modelData.filter
            function choose() {
                Haptics.light()
                chips.typeFilter = modelData.filter
            }
            objectName: "filterChip_" + modelData.label
            width: chipText.implicitWidth + 32
            height: 38
            activeFocusOnTab: true
            Accessible.role: Accessible.RadioButton
            Accessible.name: modelData.label
            Accessible.checkable: true
            Accessible.checked: selected
            Accessible.focusable: true
            Accessible.onPressAction: choose()
            Dpad.onActivated: choose()
            Keys.onReturnPressed: choose()
            Keys.onEnterPressed: choose()
            Keys.onSpacePressed: choose()
            Rectangle {
                anchors.fill: parent
                radius: 19
                color: chip.selected ? AppTheme.primary : AppTheme.withAlpha(AppTheme.textPrimary, chipHover.hovered ? 0.12 : 0.06)
                border.width: chip.activeFocus ? 2 : 1
                border.color: chip.activeFocus ? chips.focusColor
                                               : chip.selected ? AppTheme.primary : AppTheme.withAlpha(AppTheme.outline, 0.6)
            }
            Text {
                id: chipText
                anchors.centerIn: parent
                text: chip.modelData.label
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: chip.selected ? AppTheme.onPrimary : AppTheme.textPrimary
            }
            FocusRing { radius: 21 }
            HoverHandler { id: chipHover; cursorShape: Qt.PointingHandCursor }
            TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: chip.choose() }
        }
    }
}
