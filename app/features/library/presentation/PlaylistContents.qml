import QtQuick
import Tavelo.Core
import Tavelo.Library
// One folder's page in either form: back, the folder's title and, when it holds titles, the count
// badge; then the filter chips and the poster grid (the close button takes a title out of the
// folder), or the film-reel message of an empty folder.
FocusScope {
    id: contents

    // The PlaylistDetailsScreen (folder, folderItems, bloc).
    property Item details
    // "phone" or "desktop".
    property string form: "phone"
    readonly property var folder: details ? details.folder : null
    readonly property int itemCount: folder ? folder.itemCount : 0
    readonly property real margin: form === "phone" ? 16 : 40
    readonly property alias grid: grid

    FocusRegion {
        regionName: "playlist_details"
        anchors.fill: parent
        focus: true

        Item {
            id: bar
            width: parent.width
            height: contents.form === "phone" ? 64 : 88
            LibraryBackButton { id: back; anchors { left: parent.left; leftMargin: contents.margin - 4; verticalCenter: parent.verticalCenter } }
            StyledText {
                id: titleText
                objectName: "folderTitle"
                anchors { left: back.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
                width: Math.min(implicitWidth, bar.width - back.width - badge.width - 3 * contents.margin)
                text: contents.folder ? contents.folder.title : ""
                textStyle: contents.form === "phone" ? TextStyles.titleLarge : TextStyles.headlineMedium
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Rectangle {
                id: badge
                objectName: "countBadge"
                visible: contents.itemCount > 0
                anchors { left: titleText.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
                width: badgeText.implicitWidth + 20
                height: 28
                radius: 14
                color: AppTheme.withAlpha(AppTheme.primary, 0.16)
                StyledText {
                    id: badgeText
                    anchors.centerIn: parent
                    text: contents.itemCount + (contents.form === "phone" ? " Saved" : " Saved Titles")
                    textStyle: TextStyles.labelMedium
                    color: AppTheme.primaryForeground
                }
            }
        }

        EmptyState {
            objectName: "emptyState"
            anchors.centerIn: parent
            visible: !!contents.folder && contents.itemCount === 0
            icon: "movie"
            title: "No Movies in this Playlist"
            message: "Add movies or TV shows to this playlist from their detail pages."
        }

        SavedTitlesGrid {
            id: grid
            anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
            visible: contents.itemCount > 0
            form: contents.form
            sideMargin: contents.margin
            source: contents.details ? contents.details.folderItems : null
            items: contents.folder ? contents.folder.mediaItems : []
            actionIcon: "close"
            emptySuffix: " found in this playlist."
            onActionTriggered: media => {
                if (contents.details.bloc && contents.folder)
                    contents.details.bloc.togglePlaylistMedia(contents.folder.id, media)
            }
        }
    }
}
