import QtQuick
import Tavelo.Core
import Tavelo.Library
// The television library under the television header: "Library" with the number of history
// entries, a row of continue-watching cards for the first ten entries (the first takes the
// focus), then "Watch History" with a focusable "See All" and the first twenty entries as
// focusable cards. Folders are not shown here. The page is the focus region "tv_library_content".
Item {
    id: screen

    property var bloc
    readonly property bool waiting: !bloc || bloc.status.initial || bloc.status.loading
    readonly property bool failed: !!bloc && bloc.status.error
    readonly property bool loaded: !!bloc && bloc.status.loaded
    readonly property int historyCount: loaded ? bloc.itemCount : 0
    readonly property real margin: 48
    readonly property alias content: content
    readonly property alias continueRow: continueRow

    objectName: "tvLibraryScreen"

    MediaListSliceModel { id: firstTen; source: screen.bloc ? screen.bloc.items : null; limit: 10 }
    MediaListSliceModel { id: firstTwenty; source: screen.bloc ? screen.bloc.items : null; limit: 20 }

    Rectangle {
        anchors.centerIn: parent
        visible: screen.waiting
        width: 48
        height: 48
        radius: 24
        color: "transparent"
        border.width: 4
        border.color: AppTheme.primary
        RotationAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite; running: screen.waiting }
    }
    StyledText {
        objectName: "errorText"
        anchors.centerIn: parent
        visible: screen.failed
        text: screen.failed ? screen.bloc.status.message : ""
        textStyle: TextStyles.titleLarge
    }

    FocusRegion {
        id: content
        objectName: "tvLibraryContent"
        regionName: "tv_library_content"
        anchors { fill: parent; topMargin: header.height }
        visible: screen.loaded
        upEdge: FocusRegion.Leave
        upTarget: header.region
        scrollMargin: 60

        Flickable {
            id: page
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.height + 80
            interactive: false
            Behavior on contentY { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }

            Column {
                id: column
                x: screen.margin
                width: page.width - 2 * screen.margin
                spacing: 20

                Item {
                    width: column.width
                    height: libraryTitle.implicitHeight
                    StyledText { id: libraryTitle; text: "Library"; textStyle: TextStyles.headlineLarge }
                    StyledText {
                        objectName: "historyCountText"
                        anchors { left: libraryTitle.right; leftMargin: 16; baseline: libraryTitle.baseline }
                        text: screen.historyCount + " History Items"
                        textStyle: TextStyles.titleMedium
                        color: AppTheme.textSecondary
                    }
                    // The saved downloads, offered once they have their page.
                    OutlinedButton {
                        id: downloadsButton
                        objectName: "downloadsButton"
                        anchors { right: parent.right; verticalCenter: libraryTitle.verticalCenter }
                        visible: Router.hasPage("/downloads")
                        activeFocusOnTab: visible
                        text: "Downloads"
                        onClicked: Router.pushNamed("Downloads")
                    }
                }
                EmptyState {
                    objectName: "emptyState"
                    visible: screen.historyCount === 0
                    anchors.horizontalCenter: parent.horizontalCenter
                    icon: "history"
                    title: "No Watch History Found"
                    message: "Watch movies or series to see your history populated here."
                }
                StyledText {
                    visible: screen.historyCount > 0
                    text: "Continue Watching"
                    textStyle: TextStyles.titleLarge
                }
                ListView {
                    id: continueRow
                    objectName: "continueWatchingCards"
                    visible: screen.historyCount > 0
                    width: column.width
                    height: 216
                    orientation: ListView.Horizontal
                    spacing: 20
                    topMargin: 8
                    clip: false
                    interactive: false
                    keyNavigationEnabled: false
                    model: firstTen
                    delegate: LibraryResumeCard {
                        required property var media
                        width: 300
                        height: 200
                        form: "tv"
                        item: media
                    }
                }
                LibrarySectionTitle {
                    objectName: "historyHeading"
                    visible: screen.historyCount > 0
                    width: column.width
                    text: "Watch History"
                    actionText: "See All"
                    onActionTriggered: Router.pushNamed("History")
                }
                Grid {
                    id: historyGrid
                    objectName: "historyGrid"
                    visible: screen.historyCount > 0
                    readonly property real maxCell: screen.width > 1000 ? 420 : 500
                    readonly property int cellColumns: Math.max(1, Math.ceil(column.width / maxCell))
                    readonly property real cellWidth: (column.width - (cellColumns - 1) * spacing) / cellColumns
                    width: column.width
                    columns: cellColumns
                    spacing: 20
                    Repeater {
                        model: firstTwenty
                        HistoryCard {
                            required property var media
                            objectName: "historyCard"
                            width: historyGrid.cellWidth
                            height: width / 3.2
                            form: "tv"
                            item: media
                        }
                    }
                }
            }
        }
    }

    // Entering the page gives the first continue-watching card the focus once it is there.
    property bool entered: false
    function focusFirstCard() {
        // A covered page leaves the focus to the page over it.
        if (screen.entered || !screen.loaded || screen.historyCount === 0 || !screen.onTop)
            return
        continueRow.forceLayout()
        const first = continueRow.itemAtIndex(0)
        if (first) {
            first.forceActiveFocus()
            screen.entered = true
        }
    }
    onHistoryCountChanged: Qt.callLater(focusFirstCard)
    onLoadedChanged: Qt.callLater(focusFirstCard)
    // Sections sit under the pages of the root navigator, which keep the focus while open.
    readonly property bool onTop: Router.rootStack.depth === 0
    onOnTopChanged: Qt.callLater(focusFirstCard)
    Component.onCompleted: Qt.callLater(focusFirstCard)

    TvHeaderWidget {
        id: header
        width: parent.width
        currentIndex: 3
    }
}
