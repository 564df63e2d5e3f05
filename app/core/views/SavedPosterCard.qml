import QtQuick
import Tavelo.Core
// A poster card of a saved-titles grid (watchlist, folder): the poster tile with a round button
// in its top-right corner (a close mark or a filled bookmark) that takes the title out.
FocusScope {
    id: card

    property var item
    // "close" or "bookmark"; empty hides the button (television grids).
    property string actionIcon: "close"
    property color focusColor: FormFactor.isTv ? "white" : AppTheme.primary
    readonly property alias tile: tile
    // In a grid view the view takes Tab instead and hands the focus to its current card.
    property bool tabStop: true

    signal actionTriggered()

    implicitWidth: tile.implicitWidth
    implicitHeight: tile.implicitHeight
    activeFocusOnTab: false

    // The keyboard's way to the corner button, which a pointer presses.
    Keys.onDeletePressed: if (actionIcon !== "") card.actionTriggered()

    MediaPosterTile {
        id: tile
        width: card.width
        item: card.item
        focus: true
        activeFocusOnTab: card.tabStop
        focusColor: card.focusColor
    }
    Rectangle {
        objectName: "cardAction"
        visible: card.actionIcon !== ""
        anchors { right: parent.right; top: parent.top; margins: 6 }
        width: 30
        height: 30
        radius: 15
        z: 2
        color: Qt.rgba(0, 0, 0, actionHover.containsMouse ? 0.8 : 0.6)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.25)
        scale: tile.scale
        AppIcon {
            anchors.centerIn: parent
            name: card.actionIcon
            size: 16
            color: card.actionIcon === "bookmark" ? AppTheme.primary : "white"
        }
        Accessible.role: Accessible.Button
        Accessible.name: card.actionIcon === "bookmark" ? "Remove from watchlist" : "Remove"
        Accessible.onPressAction: card.actionTriggered()
        // A mouse area takes the press, so the card under it does not open the title too.
        MouseArea {
            id: actionHover
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                Haptics.medium()
                card.actionTriggered()
            }
        }
    }
}
