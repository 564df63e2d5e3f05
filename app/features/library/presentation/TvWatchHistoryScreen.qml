import QtQuick
import Tavelo.Core
import Tavelo.Library
// The television watch history. It asks for a fresh history on open. The preview at the top
// shows the focused entry (title, year, synopsis) with a focusable "Clear All"; below, eight
// poster columns in the focus region "tv_history_grid". Focusing a poster previews it, selecting
// it opens the title. A new history keeps the preview while its entry is still there, else
// previews the first entry.
Item {
    id: screen

    property var bloc
    readonly property bool loaded: !!bloc && bloc.status.loaded
    readonly property int historyCount: loaded ? bloc.itemCount : 0
    // The history entry shown at the top, or null.
    property var previewItem: null
    readonly property real margin: 48
    readonly property alias grid: grid
    readonly property alias clearButton: clearButton
    readonly property alias clearDialog: clearDialog

    objectName: "tvWatchHistoryScreen"

    // Keeps the previewed entry (in its newest form) while it is in the history; else the first
    // entry; none for an empty history.
    function refreshPreview() {
        const items = screen.bloc ? screen.bloc.items : null
        // A reload in progress keeps the preview; only a new history decides.
        if (screen.bloc && screen.bloc.status.loading)
            return
        if (!screen.loaded || !items || items.count === 0) {
            screen.previewItem = null
            return
        }
        if (screen.previewItem) {
            for (let i = 0; i < items.count; ++i) {
                const entry = items.get(i)
                if (entry.id === screen.previewItem.id && entry.mediaType === screen.previewItem.mediaType) {
                    screen.previewItem = entry
                    return
                }
            }
        }
        screen.previewItem = items.get(0)
    }

    // Entering the page gives the first poster the focus once there is one.
    property bool entered: false
    function focusFirstPoster() {
        if (screen.entered || screen.historyCount === 0)
            return
        grid.forceLayout()
        const first = grid.itemAtIndex(0)
        if (first) {
            first.forceActiveFocus()
            screen.entered = true
        }
    }

    Component.onCompleted: {
        if (screen.bloc)
            screen.bloc.load()
        refreshPreview()
        Qt.callLater(focusFirstPoster)
    }
    Connections {
        target: screen.bloc
        function onStateChanged() {
            screen.refreshPreview()
            Qt.callLater(screen.focusFirstPoster)
        }
    }

    StyledText {
        objectName: "errorText"
        anchors.centerIn: parent
        visible: !!screen.bloc && screen.bloc.status.error
        text: visible ? screen.bloc.status.message : ""
        textStyle: TextStyles.titleLarge
    }
    EmptyState {
        objectName: "emptyState"
        anchors.centerIn: parent
        visible: screen.loaded && screen.historyCount === 0
        icon: "history"
        title: "No Watch History"
        message: "Movies and TV series you start streaming will show up here."
    }

    FocusRegion {
        id: content
        regionName: "tv_history_content"
        anchors.fill: parent
        focus: true
        visible: screen.historyCount > 0
        initialItem: grid

        Item {
            id: preview
            objectName: "previewArea"
            x: screen.margin
            y: 32
            width: parent.width - 2 * screen.margin
            height: 190
            Column {
                anchors { left: parent.left; right: clearButton.left; rightMargin: 32; top: parent.top }
                spacing: 8
                StyledText {
                    objectName: "previewTitle"
                    width: parent.width
                    text: screen.previewItem ? (screen.previewItem.title || "Untitled") : ""
                    textStyle: TextStyles.headlineMedium
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                StyledText {
                    objectName: "previewYear"
                    visible: text !== ""
                    text: screen.previewItem ? screen.previewItem.year : ""
                    textStyle: TextStyles.titleSmall
                    color: AppTheme.primaryForeground
                }
                StyledText {
                    objectName: "previewSynopsis"
                    width: parent.width
                    text: LibraryFormat.synopsis(screen.previewItem)
                    textStyle: TextStyles.bodyMedium
                    wrapMode: Text.WordWrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
            }
            FocusScope {
                id: clearButton
                objectName: "clearAllButton"
                anchors { right: parent.right; top: parent.top }
                width: clearLabel.implicitWidth + 48
                height: 48
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: "Clear All"
                Dpad.onActivated: clearDialog.open()
                Rectangle {
                    anchors.fill: parent
                    radius: 24
                    color: clearButton.activeFocus ? "white" : AppTheme.withAlpha(AppTheme.textPrimary, 0.08)
                    border.width: 1
                    border.color: AppTheme.withAlpha(AppTheme.textPrimary, 0.2)
                }
                Row {
                    anchors.centerIn: parent
                    spacing: 8
                    AppIcon { name: "sweep"; size: 20; color: clearButton.activeFocus ? "black" : AppTheme.textPrimary }
                    StyledText {
                        id: clearLabel
                        text: "Clear All"
                        textStyle: TextStyles.labelLarge
                        color: clearButton.activeFocus ? "black" : AppTheme.textPrimary
                    }
                }
                TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: clearDialog.open() }
            }
        }

        FocusRegion {
            id: gridRegion
            objectName: "historyGridRegion"
            regionName: "tv_history_grid"
            anchors { top: preview.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: screen.margin; rightMargin: screen.margin }
            scrollMargin: 40

            GridView {
                id: grid
                objectName: "historyGrid"
                anchors.fill: parent
                clip: true
                interactive: false
                keyNavigationEnabled: false
                cellWidth: width / 8
                cellHeight: cellWidth / 0.7
                topMargin: 8
                bottomMargin: 40
                cacheBuffer: 600
                model: screen.bloc ? screen.bloc.items : null
                delegate: FocusScope {
                    id: poster
                    required property var media
                    required property int index
                    objectName: "historyPoster"
                    width: grid.cellWidth
                    height: grid.cellHeight
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: LibraryFormat.title(media)
                    onActiveFocusChanged: if (activeFocus) screen.previewItem = media
                    Dpad.onActivated: LibraryFormat.openTitle(media)
                    Keys.onReturnPressed: LibraryFormat.openTitle(media)
                    Rectangle {
                        anchors { fill: parent; margins: 8 }
                        radius: 12
                        color: AppTheme.surfaceElevated
                        border.width: poster.activeFocus ? 3 : 1
                        border.color: poster.activeFocus ? "white" : AppTheme.withAlpha(AppTheme.outline, 0.5)
                        scale: poster.activeFocus ? 1.05 : 1
                        Behavior on scale { NumberAnimation { duration: 150 } }
                        PosterImage {
                            anchors { fill: parent; margins: parent.border.width }
                            source: poster.media ? poster.media.posterUrl : ""
                            decodeWidth: 200
                        }
                    }
                    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: LibraryFormat.openTitle(poster.media) }
                }
            }
        }
    }

    ClearHistoryDialog {
        id: clearDialog
        bloc: screen.bloc
        tv: true
    }
}
