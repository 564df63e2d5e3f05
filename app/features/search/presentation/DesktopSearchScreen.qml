import QtQuick
import Tavelo.Core
import Tavelo.Search
// The desktop search page: "Search & Explore" with the search field beside it, then by state
// eight pulsing tiles, the results grid, the "No results found" view, or the explore view (recent
// searches, streaming services, genres). The field takes the focus when the page opens and on
// Ctrl+F or "/"; Down moves into the results, the arrows move through them, Enter opens one and
// Up from the first row returns to the field.
FocusScope {
    id: screen

    property var bloc
    readonly property string kind: bloc ? bloc.kind : "idle"
    readonly property alias field: field
    readonly property alias grid: grid
    property real shimmer: 0
    readonly property real sideMargin: 40

    objectName: "desktopSearchScreen"

    NumberAnimation on shimmer {
        from: 0; to: 1; duration: 1400; loops: Animation.Infinite
        running: screen.kind === "loading"
    }

    Component.onCompleted: field.forceActiveFocus()
    Connections {
        target: SearchRoutes
        function onFieldFocusRequested() {
            field.forceActiveFocus()
            field.selectAll()
        }
    }

    Rectangle { anchors.fill: parent; color: AppTheme.background }

    Item {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: screen.sideMargin; rightMargin: screen.sideMargin; topMargin: 28 }
        height: 64
        Column {
            id: titles
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Text {
                text: "Search & Explore"
                font: TextStyles.headlineMedium.font
                color: AppTheme.textPrimary
            }
            Text {
                text: "Discover movies, TV series, actors & genres"
                font: TextStyles.bodyMedium.font
                color: AppTheme.textSecondary
            }
        }
        SearchField {
            id: field
            objectName: "searchField"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: Math.min(520, parent.width - titles.width - 40)
            height: 52
            focus: true
            placeholderText: "Type to search..."
            onEdited: text => screen.bloc.changeQuery(text)
            Keys.onDownPressed: event => {
                if (screen.kind === "success" && grid.count > 0) {
                    grid.currentIndex = Math.max(0, grid.currentIndex)
                    grid.forceActiveFocus()
                } else {
                    event.accepted = false
                }
            }
            Keys.onReturnPressed: {
                if (screen.kind === "success" && grid.count > 0) {
                    grid.currentIndex = 0
                    grid.forceActiveFocus()
                }
            }
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; topMargin: 24 }

        Grid {
            objectName: "loadingTiles"
            visible: screen.kind === "loading"
            x: screen.sideMargin
            columns: Math.max(1, Math.floor((body.width - 2 * screen.sideMargin + 20) / 180))
            spacing: 20
            Repeater {
                model: 8
                ShimmerBox { width: 160; height: 240; radius: 10; value: screen.shimmer }
            }
        }

        GridView {
            id: grid
            objectName: "resultsGrid"
            visible: screen.kind === "success"
            anchors.fill: parent
            anchors.leftMargin: screen.sideMargin
            anchors.rightMargin: screen.sideMargin - 20
            readonly property int columns: Math.max(1, Math.ceil(width / 200))
            cellWidth: width / columns
            cellHeight: (cellWidth - 20) * 1.5 + 64
            clip: true
            bottomMargin: 40
            currentIndex: -1
            keyNavigationEnabled: true
            highlightFollowsCurrentItem: false
            // One Tab stop: the arrow keys move between the results, Enter opens one.
            activeFocusOnTab: visible && count > 0
            onActiveFocusChanged: if (activeFocus && currentIndex < 0) currentIndex = 0
            Accessible.role: Accessible.List
            Accessible.name: "Search results"
            model: screen.bloc ? screen.bloc.results : null
            onModelChanged: currentIndex = -1
            delegate: Item {
                id: cell
                required property var media
                required property int index
                width: grid.cellWidth
                height: grid.cellHeight
                SearchResultTile {
                    activeFocusOnTab: false
                    width: Math.min(180, cell.width - 20)
                    media: cell.media
                    current: grid.activeFocus && grid.currentIndex === cell.index
                }
            }
            Keys.onReturnPressed: openCurrent()
            Keys.onEnterPressed: openCurrent()
            Keys.onUpPressed: event => {
                if (currentIndex < columns)
                    field.forceActiveFocus()
                else
                    moveCurrentIndexUp()
            }
            function openCurrent() {
                if (currentIndex >= 0)
                    SearchRoutes.open(screen.bloc.results.get(currentIndex))
            }
        }

        Column {
            objectName: "emptyView"
            visible: screen.kind === "empty"
            anchors.centerIn: parent
            spacing: 12
            AppIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "magnifier"; size: 56; color: AppTheme.textSecondary; opacity: 0.6 }
            Text {
                objectName: "emptyText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "No results found for \"" + (screen.bloc ? screen.bloc.query : "") + "\""
                font: TextStyles.titleMedium.font
                color: AppTheme.textPrimary
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Try checking for spelling errors or using broader keywords."
                font: TextStyles.bodyMedium.font
                color: AppTheme.textSecondary
            }
        }

        Flickable {
            objectName: "exploreView"
            visible: screen.kind === "idle" || screen.kind === "error"
            anchors.fill: parent
            contentWidth: width
            contentHeight: explore.implicitHeight + 60
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            SearchExploreView {
                id: explore
                x: screen.sideMargin
                width: parent.width - 2 * screen.sideMargin
                bloc: screen.bloc
                genreColumns: Math.max(2, Math.min(4, Math.floor(width / 260)))
                tileHeight: 72
                servicesFirst: false
                oneStop: true
                onHistoryChosen: query => {
                    field.text = query
                    screen.bloc.changeQuery(query)
                    field.forceActiveFocus()
                }
            }
        }
    }
}
