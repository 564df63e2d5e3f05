import QtQuick
import Tavelo.Core
import Tavelo.Home
// The nine genre chips in one horizontally scrolling line. The chip of the selected genre (All
// when none) is filled with the accent; choosing a chip sends the selection ("All" sends no id).
// On television each chip is focusable: focused white with black text, selected a light
// translucent fill.
CardRow {
    id: chips

    property var bloc
    // "phone", "desktop" or "tv".
    property string form: "phone"
    property real chipHeight: form === "desktop" ? 44 : form === "tv" ? 44 : 36
    property real sideMargin: 0

    function isSelected(genre) {
        const selected = bloc ? bloc.selectedGenreId : undefined
        const none = selected === undefined || selected === null
        return genre.id === undefined || genre.id === null ? none : !none && selected === genre.id
    }

    objectName: "genreChips"
    height: chipHeight
    spacing: form === "phone" ? 8 : 10
    leftMargin: sideMargin
    rightMargin: sideMargin
    clip: true
    model: bloc ? bloc.genres : []
    // On the desktop the line is one Tab stop; the arrow keys move along it.
    oneStop: form === "desktop"
    Accessible.name: "Genres"

    delegate: FocusScope {
        id: chip
        required property var modelData
        required property int index
        readonly property bool selected: chips.isSelected(modelData)
        readonly property bool tvFocused: chips.form === "tv" && activeFocus

        objectName: "genreChip_" + modelData.name
        width: label.implicitWidth + (chips.form === "phone" ? 32 : 40)
        height: chips.chipHeight
        activeFocusOnTab: chips.form === "tv"

        function choose() {
            if (chips.bloc)
                chips.bloc.selectGenre(modelData.id === undefined ? null : modelData.id)
        }
        Dpad.onActivated: choose()
        Keys.onReturnPressed: choose()
        Keys.onEnterPressed: choose()
        Keys.onSpacePressed: choose()
        Accessible.role: Accessible.RadioButton
        Accessible.name: modelData.name
        Accessible.checkable: true
        Accessible.checked: selected
        Accessible.focusable: true
        Accessible.onPressAction: choose()

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: chip.tvFocused ? "white"
                   : chip.selected ? (chips.form === "tv" ? Qt.rgba(1, 1, 1, 0.22) : AppTheme.primary)
                   : chipHover.hovered ? AppTheme.surfaceElevated : AppTheme.surfaceContainer
            border.width: chip.selected || chip.tvFocused ? 0 : 1
            border.color: AppTheme.withAlpha(AppTheme.outline, 0.6)
            Behavior on color { enabled: chips.form !== "tv"; ColorAnimation { duration: 200 } }
        }
        Text {
            id: label
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: chip.modelData.name
            font.pixelSize: chips.form === "phone" ? 14 : 15
            font.weight: chip.selected ? Font.DemiBold : Font.Medium
            color: chip.tvFocused ? "black"
                   : chip.selected && chips.form !== "tv" ? AppTheme.onPrimary : AppTheme.textPrimary
        }
        FocusRing { radius: height / 2 + 2 }
        HoverHandler { id: chipHover }
        TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: chip.choose() }
    }
}
