import QtQuick
import Tavelo.Core
import Tavelo.Library
// A folder of the library overview: its icon, its title, the count followed by " items" and a
// delete button. The phone shows it as a row, the desktop as a card (3.4 : 1). Choosing it opens
// the folder.
Item {
    id: row

    property var playlist
    // "phone" or "desktop".
    property string form: "phone"
    // In a grid view the view takes Tab instead and hands the focus to its current card; Delete
    // then stands for the delete button, which Tab no longer reaches.
    property bool tabStop: true

    signal deleteRequested()

    function open() {
        if (row.playlist)
            Router.push("/playlist-details", row.playlist)
    }

    implicitHeight: 72
    activeFocusOnTab: tabStop
    Keys.onReturnPressed: row.open()
    Keys.onEnterPressed: row.open()
    Keys.onSpacePressed: row.open()
    Keys.onDeletePressed: if (!tabStop) row.deleteRequested()
    Accessible.role: Accessible.Button
    Accessible.name: playlist ? playlist.title : ""
    Accessible.description: (playlist ? playlist.itemCount : 0) + " items" + (tabStop ? "" : ", Delete removes it")
    Accessible.focusable: true
    Accessible.onPressAction: row.open()

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: hover.hovered ? AppTheme.surfaceElevated : AppTheme.surfaceContainer
        border.width: 1
        border.color: hover.hovered && row.form === "desktop" ? AppTheme.primary : AppTheme.withAlpha(AppTheme.outline, 0.4)
    }
    Rectangle {
        id: iconBox
        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
        width: Math.min(48, row.height - 20)
        height: width
        radius: 12
        color: AppTheme.withAlpha(AppTheme.primary, 0.15)
        PlaylistIcon {
            anchors.centerIn: parent
            name: row.playlist ? row.playlist.iconName : "folder_rounded"
            size: iconBox.width * 0.55
            color: AppTheme.primary
        }
    }
    Column {
        anchors { left: iconBox.right; leftMargin: 14; right: deleteButton.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 2
        StyledText {
            objectName: "folderTitle"
            width: parent.width
            text: row.playlist ? row.playlist.title : ""
            textStyle: TextStyles.titleSmall
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        StyledText {
            objectName: "folderCount"
            text: (row.playlist ? row.playlist.itemCount : 0) + " items"
            textStyle: TextStyles.bodySmall
        }
    }
    Rectangle {
        id: deleteButton
        objectName: "deleteButton"
        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        width: 36
        height: 36
        radius: 18
        color: deleteArea.containsMouse ? AppTheme.withAlpha(AppTheme.error, 0.18) : "transparent"
        activeFocusOnTab: row.tabStop
        Keys.onReturnPressed: row.deleteRequested()
        Keys.onEnterPressed: row.deleteRequested()
        Keys.onSpacePressed: row.deleteRequested()
        Accessible.role: Accessible.Button
        Accessible.name: "Delete " + (row.playlist ? row.playlist.title : "")
        Accessible.focusable: true
        Accessible.onPressAction: row.deleteRequested()
        FocusRing { radius: 20 }
        AppIcon { anchors.centerIn: parent; name: "delete"; size: 20; color: deleteArea.containsMouse ? AppTheme.error : AppTheme.textSecondary }
        // A mouse area takes the press, so the row under it does not open the folder too.
        MouseArea {
            id: deleteArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                Haptics.medium()
                row.deleteRequested()
            }
        }
    }
    FocusRing { radius: 18 }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: row.open() }
}
