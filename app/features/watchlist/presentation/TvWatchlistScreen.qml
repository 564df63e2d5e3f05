import QtQuick
import Tavelo.Core
import Tavelo.Watchlist
// The television watchlist under the television header: "My Watchlist" with the " Saved Items"
// count, the filter chips in the focus region "watchlist_tv_filters" and the posters in the region
// "watchlist_tv_grid"; selecting a poster opens the title.
Item {
    id: screen

    property var bloc
    readonly property bool waiting: !bloc || bloc.status.initial || bloc.status.loading
    readonly property bool failed: !!bloc && bloc.status.error
    readonly property bool loaded: !!bloc && bloc.status.loaded
    readonly property int count: loaded ? bloc.itemCount : 0
    readonly property real margin: 48
    readonly property alias filters: filters
    readonly property alias gridRegion: gridRegion
    readonly property alias grid: grid

    objectName: "tvWatchlistScreen"

    MediaListSliceModel {
        id: shown
        source: screen.bloc ? screen.bloc.items : null
        mediaType: chips.typeFilter
    }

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
    EmptyState {
        objectName: "emptyState"
        anchors.centerIn: parent
        visible: screen.loaded && screen.count === 0
        icon: "bookmark"
        title: "Your Watchlist is Empty"
        message: "Explore movies and series, then save them to watch anytime."
    }

    Item {
        id: body
        anchors { fill: parent; topMargin: header.height }
        visible: screen.count > 0

        Item {
            id: heading
            x: screen.margin
            width: parent.width - 2 * screen.margin
            height: headingTitle.implicitHeight
            StyledText { id: headingTitle; text: "My Watchlist"; textStyle: TextStyles.headlineLarge }
            StyledText {
                objectName: "countText"
                anchors { left: headingTitle.right; leftMargin: 16; baseline: headingTitle.baseline }
                text: screen.count + " Saved Items"
                textStyle: TextStyles.titleMedium
                color: AppTheme.textSecondary
            }
        }

        FocusRegion {
            id: filters
            objectName: "watchlistTvFilters"
            regionName: "watchlist_tv_filters"
            anchors { top: heading.bottom; topMargin: 16; left: parent.left; leftMargin: screen.margin }
            width: chips.width
            height: chips.height
            upEdge: FocusRegion.Leave
            upTarget: header.region
            downTarget: gridRegion
            leftEdge: FocusRegion.Stop
            rightEdge: FocusRegion.Stop
            MediaTypeFilterChips { id: chips; objectName: "filterChips" }
        }

        StyledText {
            objectName: "filterEmptyText"
            anchors { top: filters.bottom; topMargin: 48; horizontalCenter: parent.horizontalCenter }
            visible: shown.count === 0
            text: "No saved " + (chips.typeFilter === "movie" ? "movies" : "series") + " found."
            textStyle: TextStyles.bodyLarge
            color: AppTheme.textSecondary
        }

        FocusRegion {
            id: gridRegion
            objectName: "watchlistTvGrid"
            regionName: "watchlist_tv_grid"
            anchors { top: filters.bottom; topMargin: 20; left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: screen.margin - 8; rightMargin: screen.margin - 8 }
            upEdge: FocusRegion.Leave
            upTarget: filters
            scrollMargin: 40

            GridView {
                id: grid
                objectName: "watchlistGrid"
                anchors.fill: parent
                interactive: false
                keyNavigationEnabled: false
                clip: true
                cellWidth: width / 7
                cellHeight: (cellWidth - 16) * 1.5 + 60
                topMargin: 8
                bottomMargin: 40
                cacheBuffer: 600
                model: shown
                delegate: Item {
                    required property var media
                    width: grid.cellWidth
                    height: grid.cellHeight
                    MediaPosterTile {
                        objectName: "watchlistPoster"
                        x: 8
                        y: 8
                        width: parent.width - 16
                        item: media
                        focusColor: "white"
                    }
                }
            }
        }
    }

    // Entering the page gives the first chip the focus once there is something to show.
    property bool entered: false
    function focusFirstChip() {
        // A covered page leaves the focus to the page over it.
        if (screen.entered || screen.count === 0 || !chips.firstChip || !screen.onTop)
            return
        chips.firstChip.forceActiveFocus()
        screen.entered = true
    }
    onCountChanged: Qt.callLater(focusFirstChip)
    // Sections sit under the pages of the root navigator, which keep the focus while open.
    readonly property bool onTop: Router.rootStack.depth === 0
    onOnTopChanged: Qt.callLater(focusFirstChip)
    Component.onCompleted: Qt.callLater(focusFirstChip)

    TvHeaderWidget {
        id: header
        width: parent.width
        currentIndex: 2
    }
}
