import QtQuick
import Tavelo.Core
import Tavelo.Library
// A phone history row: the poster, the title, "★ 7.3  Movie • 2024", two lines of synopsis and a
// small close button that removes the entry. Tapping the row opens the title.
Item {
    id: tile

    property var item

    signal removeRequested()

    implicitHeight: 128

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: tileHover.hovered ? AppTheme.surfaceElevated : AppTheme.surfaceContainer
        border.width: 1
        border.color: AppTheme.withAlpha(AppTheme.outline, 0.4)
    }
    Rectangle {
        id: posterFrame
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 72
        height: 108
        radius: 8
        clip: true
        color: AppTheme.surfaceElevated
        PosterImage {
            objectName: "poster"
            anchors.fill: parent
            source: tile.item ? tile.item.posterUrl : ""
        }
    }
    Column {
        anchors { left: posterFrame.right; leftMargin: 12; right: closeButton.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
        spacing: 4
        StyledText {
            objectName: "titleText"
            width: parent.width
            text: LibraryFormat.title(tile.item)
            textStyle: TextStyles.titleSmall
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Row {
            spacing: 8
            StyledText {
                objectName: "ratingText"
                visible: text !== ""
                text: LibraryFormat.rating(tile.item) !== "" ? "\u2605 " + LibraryFormat.rating(tile.item) : ""
                textStyle: TextStyles.bodySmall
                color: "#FFC107"
            }
            StyledText {
                objectName: "kindText"
                text: LibraryFormat.kindAndYear(tile.item, false)
                textStyle: TextStyles.bodySmall
            }
        }
        StyledText {
            objectName: "synopsisText"
            width: parent.width
            text: LibraryFormat.synopsis(tile.item)
            textStyle: TextStyles.bodySmall
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
    Rectangle {
        id: closeButton
        objectName: "removeButton"
        anchors { right: parent.right; top: parent.top; margins: 8 }
        width: 28
        height: 28
        radius: 14
        color: AppTheme.withAlpha(AppTheme.textPrimary, closeHover.containsMouse ? 0.16 : 0.08)
        AppIcon { anchors.centerIn: parent; name: "close"; size: 14; color: AppTheme.textSecondary }
        // A mouse area takes the press, so the card under it does not open the title too.
        MouseArea {
            id: closeHover
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                Haptics.medium()
                tile.removeRequested()
            }
        }
    }
    HoverHandler { id: tileHover }
    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: LibraryFormat.openTitle(tile.item) }
}
