import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.Library
// The desktop library: "Library & History"; once loaded, a row of continue-watching cards (one for
// every history entry), the first six history entries as cards with "See All", and the folders as
// cards with the create button; each of the three is one Tab stop walked with the arrow keys. A
// spinner while loading; the controller's message on error.
Item {
    id: screen

    property var bloc
    readonly property bool waiting: !bloc || bloc.status.initial || bloc.status.loading
    readonly property bool failed: !!bloc && bloc.status.error
    readonly property bool loaded: !!bloc && bloc.status.loaded
    readonly property int historyCount: loaded ? bloc.itemCount : 0
    readonly property real margin: 40
    readonly property real contentWidth: page.width - 2 * margin
    readonly property alias flickable: page

    // Columns of a grid whose cells are at most `maxCell` wide.
    function columnsFor(width, maxCell) { return Math.max(1, Math.ceil(width / maxCell)) }

    objectName: "desktopLibraryScreen"

    MediaListSliceModel {
        id: firstSix
        source: screen.bloc ? screen.bloc.items : null
        limit: 6
    }

    BusyIndicator {
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        running: visible
        visible: screen.waiting
    }

    Flickable {
        id: page
        objectName: "libraryFlickable"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height + 60
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: screen.margin
            y: 32
            width: screen.contentWidth
            spacing: 18

            Item {
                width: column.width
                height: Math.max(libraryTitle.implicitHeight, downloadsButton.implicitHeight)
                StyledText {
                    id: libraryTitle
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Library & History"
                    textStyle: TextStyles.headlineLarge
                }
                // The saved downloads, offered once they have their page.
                OutlinedButton {
                    id: downloadsButton
                    objectName: "downloadsButton"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    visible: Router.hasPage("/downloads")
                    text: "Downloads"
                    onClicked: Router.pushNamed("Downloads")
                }
            }
            StyledText {
                text: "Resume playback and organize custom playlists"
                textStyle: TextStyles.bodyMedium
            }
            StyledText {
                objectName: "errorText"
                visible: screen.failed
                width: column.width
                wrapMode: Text.WordWrap
                text: screen.failed ? screen.bloc.status.message : ""
                textStyle: TextStyles.titleMedium
            }
            Item { width: 1; height: 8 }

            Column {
                width: column.width
                spacing: 18
                visible: screen.loaded

                LibrarySectionTitle {
                    width: column.width
                    visible: screen.historyCount > 0
                    text: "Continue Watching"
                }
                CardRow {
                    id: continueRow
                    objectName: "continueWatchingCards"
                    visible: screen.historyCount > 0
                    width: column.width
                    height: 236
                    spacing: 16
                    clip: true
                    topMargin: 8
                    Accessible.name: "Continue Watching"
                    model: screen.bloc ? screen.bloc.items : null
                    delegate: LibraryResumeCard {
                        required property var media
                        width: 340
                        height: 220
                        form: "desktop"
                        item: media
                    }
                    ScrollBar.horizontal: ScrollBar {}
                }

                LibrarySectionTitle {
                    objectName: "historyHeading"
                    width: column.width
                    text: "Watch History"
                    actionText: screen.historyCount > 0 ? "See All" : ""
                    onActionTriggered: Router.pushNamed("History")
                }
                // The six cards and the folders are one Tab stop each, walked with the arrow keys.
                CardGrid {
                    id: historyGrid
                    objectName: "historyGrid"
                    width: column.width + columnSpacing
                    columns: screen.columnsFor(column.width, 420)
                    columnSpacing: 16
                    cardHeight: cardWidth / 3.2
                    Accessible.name: "Watch History"
                    model: firstSix
                    delegate: HistoryCard {
                        required property var media
                        objectName: "historyCard"
                        width: historyGrid.cardWidth
                        height: historyGrid.cardHeight
                        form: "desktop"
                        tabStop: false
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

                Item { width: 1; height: 8 }
                LibrarySectionTitle {
                    objectName: "foldersHeading"
                    width: column.width
                    text: "Playlists & Folders"
                    actionIcon: "add"
                    actionTooltip: "Create Playlist"
                    actionVisible: !!AppControllers.playlistSheets
                    onActionTriggered: AppControllers.playlistSheets.showCreatePlaylist(screen, true)
                }
                CardGrid {
                    id: folderGrid
                    objectName: "folderGrid"
                    width: column.width + columnSpacing
                    columns: screen.columnsFor(column.width, 350)
                    columnSpacing: 16
                    cardHeight: cardWidth / 3.4
                    Accessible.name: "Playlists & Folders"
                    model: screen.bloc ? screen.bloc.playlists : null
                    delegate: FolderRow {
                        required playlist
                        required property string playlistId
                        objectName: "folderRow_" + playlistId
                        width: folderGrid.cardWidth
                        height: folderGrid.cardHeight
                        form: "desktop"
                        tabStop: false
                        onDeleteRequested: screen.bloc.deletePlaylist(playlistId)
                    }
                }
                EmptyBox {
                    objectName: "noFoldersBox"
                    visible: folderGrid.count === 0
                    width: column.width
                    text: "No custom folders created yet."
                }
            }
        }
    }
}
