import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.Library
// The phone library: "Library" with the downloads and settings buttons; then, once the history
// and folders are loaded, the most recent entry as a large continue-watching cover, the first five
// history entries with "See All", and the folders with the create button. A spinner while
// loading; the controller's message on error.
Item {
    id: screen

    property var bloc
    readonly property bool waiting: !bloc || bloc.status.initial || bloc.status.loading
    readonly property bool failed: !!bloc && bloc.status.error
    readonly property bool loaded: !!bloc && bloc.status.loaded
    readonly property int historyCount: loaded ? bloc.itemCount : 0
    readonly property real sideMargin: 18
    readonly property alias flickable: page

    objectName: "mobileLibraryScreen"

    MediaListSliceModel {
        id: firstFive
        source: screen.bloc ? screen.bloc.items : null
        limit: 5
    }

    Item {
        id: header
        width: parent.width
        height: 64
        StyledText {
            anchors { left: parent.left; leftMargin: screen.sideMargin; verticalCenter: parent.verticalCenter }
            text: "Library"
            textStyle: TextStyles.headlineMedium
        }
        Row {
            anchors { right: parent.right; rightMargin: screen.sideMargin - 6; verticalCenter: parent.verticalCenter }
            spacing: 4
            Repeater {
                // Downloads are offered once they have their page.
                model: [
                    { icon: "download", name: "Downloads", path: "/downloads" },
                    { icon: "settings", name: "Settings", path: "/library/settings" }
                ]
                Rectangle {
                    required property var modelData
                    objectName: "headerButton_" + modelData.name
                    visible: Router.hasPage(modelData.path)
                    width: 44
                    height: 44
                    radius: 22
                    color: buttonHover.hovered ? AppTheme.surfaceElevated : "transparent"
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.name
                    AppIcon { anchors.centerIn: parent; name: parent.modelData.icon; size: 24; color: AppTheme.textPrimary }
                    HoverHandler { id: buttonHover; cursorShape: Qt.PointingHandCursor }
                    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: Router.pushNamed(parent.modelData.name) }
                }
            }
        }
    }

    BusyIndicator {
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        running: visible
        visible: screen.waiting
    }
    StyledText {
        objectName: "errorText"
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        visible: screen.failed
        text: screen.failed ? screen.bloc.status.message : ""
        textStyle: TextStyles.titleMedium
    }

    Flickable {
        id: page
        objectName: "libraryFlickable"
        anchors { top: header.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: screen.loaded
        contentWidth: width
        contentHeight: column.height + 120
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true

        Column {
            id: column
            x: screen.sideMargin
            width: page.width - 2 * screen.sideMargin
            spacing: 14

            LibrarySectionTitle {
                width: column.width
                visible: screen.historyCount > 0
                text: "Continue Watching"
            }
            Repeater {
                model: MediaListSliceModel { source: firstFive; limit: 1 }
                LibraryResumeCard {
                    required property var media
                    objectName: "continueCover"
                    width: column.width
                    height: 210
                    form: "phone"
                    item: media
                }
            }
            LibrarySectionTitle {
                objectName: "historyHeading"
                width: column.width
                text: "Watch History"
                actionText: screen.historyCount > 0 ? "See All" : ""
                onActionTriggered: Router.pushNamed("History")
            }
            Repeater {
                id: historyTiles
                objectName: "historyTiles"
                model: firstFive
                HistoryTile {
                    required property var media
                    objectName: "historyTile"
                    width: column.width
                    item: media
                    onRemoveRequested: screen.bloc.removeItem(media.id)
                }
            }
            EmptyBox {
                objectName: "noHistoryBox"
                visible: screen.historyCount === 0
                width: column.width
                text: "No watch history recorded yet."
            }
            Item { width: 1; height: 4 }
            LibrarySectionTitle {
                objectName: "foldersHeading"
                width: column.width
                text: "Playlists"
                actionIcon: "add"
                actionTooltip: "Create Playlist"
                actionVisible: !!AppControllers.playlistSheets
                onActionTriggered: AppControllers.playlistSheets.showCreatePlaylist(screen, true)
            }
            Repeater {
                id: folderRows
                model: screen.bloc ? screen.bloc.playlists : null
                FolderRow {
                    required playlist
                    required property string playlistId
                    objectName: "folderRow_" + playlistId
                    width: column.width
                    form: "phone"
                    onDeleteRequested: screen.bloc.deletePlaylist(playlistId)
                }
            }
            EmptyBox {
                objectName: "noFoldersBox"
                visible: folderRows.count === 0
                width: column.width
                text: "No custom folders created yet."
            }
        }
    }
}
