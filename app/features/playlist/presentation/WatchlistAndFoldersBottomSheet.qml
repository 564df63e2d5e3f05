import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelo.Core
import Tavelo.Playlist
// The title page's save sheet: the watchlist switch for `media`, then every folder with a tick
// box that puts the title in or out of it. The watchlist action is the caller's (it sends the
// toggle and flips its own flag); the folder rows follow the library controller's states and its
// folders model, row by row.
// The folder sheets' helper opens it for a title page.
AppBottomSheet {
    id: sheet

    // The caller's watchlist flag when the sheet opens.
    property bool isInWatchlist: false
    // The title (a MediaListModel; only `id` is read here).
    property var media: null
    // The caller's watchlist action, called with no arguments.
    property var onWatchlistToggle: null
    property var libraryBloc: AppControllers.libraryBloc

    property bool _currentInWatchlist: false

    // "New Folder" was chosen; the sheet has closed itself.
    signal newFolderRequested()

    onAboutToShow: _currentInWatchlist = isInWatchlist

    function toggleWatchlist() {
        if (typeof onWatchlistToggle === "function")
            onWatchlistToggle()
        _currentInWatchlist = !_currentInWatchlist
    }

    // `folder` is a playlistModel.
    function holdsMedia(folder) {
        return !!media && folder.containsMedia(media.id)
    }

    ColumnLayout {
        width: sheet.availableWidth
        spacing: 0

        // The watchlist card.
        Rectangle {
            id: watchlistCard
            objectName: "watchlistCard"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            implicitHeight: cardRow.implicitHeight + 32
            radius: 20
            color: sheet._currentInWatchlist ? AppTheme.withAlpha(AppTheme.primary, 0.12)
                                             : AppTheme.surfaceElevated
            border.width: 1
            border.color: sheet._currentInWatchlist ? AppTheme.withAlpha(AppTheme.primary, 0.5)
                                                    : AppTheme.withAlpha(AppTheme.outline, 0.4)

            TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: sheet.toggleWatchlist() }

            RowLayout {
                id: cardRow
                anchors.fill: parent
                anchors.margins: 16
                spacing: 16

                PlaylistIcon {
                    objectName: "watchlistIcon"
                    name: sheet._currentInWatchlist ? "bookmark" : "bookmark_border"
                    color: sheet._currentInWatchlist ? AppTheme.primary : AppTheme.textPrimary
                    size: 28
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    StyledText {
                        textStyle: TextStyles.titleMedium
                        text: "Watchlist"
                    }
                    StyledText {
                        objectName: "watchlistLine"
                        Layout.fillWidth: true
                        textStyle: TextStyles.bodySmall
                        elide: Text.ElideRight
                        text: sheet._currentInWatchlist ? "Saved to your Watchlist"
                                                        : "Add to main Watchlist"
                    }
                }
                Switch {
                    objectName: "watchlistSwitch"
                    // The sheet's flag decides; a click asks for the toggle instead of flipping.
                    checkable: false
                    checked: sheet._currentInWatchlist
                    onClicked: sheet.toggleWatchlist()
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 20
            Layout.leftMargin: 24
            Layout.rightMargin: 12
            StyledText {
                Layout.fillWidth: true
                textStyle: TextStyles.titleSmall
                text: "Add to Custom Folders"
            }
            Button {
                objectName: "newFolderButton"
                flat: true
                text: "New Folder"
                contentItem: StyledText {
                    textStyle: TextStyles.labelLarge
                    color: AppTheme.primary
                    text: "New Folder"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: {
                    sheet.close()
                    sheet.newFolderRequested()
                }
            }
        }

        // The folder list, from the library controller's state.
        Item {
            Layout.fillWidth: true
            implicitHeight: {
                if (!sheet.libraryBloc)
                    return 0
                if (sheet.libraryBloc.status.loading)
                    return 80
                if (!sheet.libraryBloc.status.loaded)
                    return 0
                return folderList.count === 0 ? 64 : Math.min(folderList.contentHeight, 320)
            }

            BusyIndicator {
                objectName: "foldersSpinner"
                anchors.centerIn: parent
                visible: running
                running: !!sheet.libraryBloc && sheet.libraryBloc.status.loading
            }

            StyledText {
                objectName: "noFoldersText"
                anchors.centerIn: parent
                visible: !!sheet.libraryBloc && sheet.libraryBloc.status.loaded && folderList.count === 0
                textStyle: TextStyles.bodyMedium
                text: "No custom folders created yet."
            }

            ListView {
                id: folderList
                objectName: "folderList"
                anchors.fill: parent
                clip: true
                interactive: contentHeight > height
                visible: !!sheet.libraryBloc && sheet.libraryBloc.status.loaded
                // Empty unless loaded.
                model: sheet.libraryBloc ? sheet.libraryBloc.playlists : null

                delegate: ItemDelegate {
                    id: row
                    required property var playlist
                    readonly property bool ticked: sheet.holdsMedia(playlist)

                    objectName: "folderRow_" + playlist.id
                    width: ListView.view.width
                    leftPadding: 24
                    rightPadding: 24
                    topPadding: 10
                    bottomPadding: 10
                    onClicked: {
                        if (sheet.libraryBloc && sheet.media)
                            sheet.libraryBloc.togglePlaylistMedia(playlist.id, sheet.media)
                    }

                    contentItem: RowLayout {
                        spacing: 16
                        Rectangle {
                            implicitWidth: 44
                            implicitHeight: 44
                            radius: 12
                            color: AppTheme.withAlpha(AppTheme.primary, 0.12)
                            PlaylistIcon {
                                anchors.centerIn: parent
                                name: row.playlist.iconName
                                color: AppTheme.primary
                                size: 22
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            StyledText {
                                Layout.fillWidth: true
                                textStyle: TextStyles.titleSmall
                                elide: Text.ElideRight
                                text: row.playlist.title
                            }
                            StyledText {
                                textStyle: TextStyles.bodySmall
                                text: row.playlist.itemCount + " items"
                            }
                        }
                        // The round tick box.
                        Rectangle {
                            objectName: "tick"
                            property bool checked: row.ticked
                            implicitWidth: 26
                            implicitHeight: 26
                            radius: 13
                            color: checked ? AppTheme.primary : "transparent"
                            border.width: checked ? 0 : 2
                            border.color: AppTheme.withAlpha(AppTheme.textSecondary, 0.7)
                            PlaylistIcon {
                                anchors.centerIn: parent
                                visible: parent.checked
                                name: "check"
                                size: 18
                                color: AppTheme.onPrimary
                            }
                        }
                    }
                }
            }
        }

        Item { implicitHeight: 16 }
    }
}
