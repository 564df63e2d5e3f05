import QtQuick
import Tavelo.Core
import Tavelo.Home
// The television home, driven by the remote: the whole page is the focus region
// "tv_home_content" under the television header. The 380-pixel hero never moves by itself; its
// current "Watch Now" takes the first focus. The genre chips are their own region
// "tv_genre_filters"; "See All", five continue-watching cards and every poster are focusable.
// Loading and errors sit in the regions "tv_home_loading" and "tv_home_error".
Item {
    id: screen

    property var bloc
    // A form without a controller waits.
    readonly property bool waiting: !bloc || bloc.status.initial || bloc.status.loading
    readonly property bool failed: !!bloc && bloc.status.error
    readonly property bool loaded: !!bloc && bloc.status.loaded
    readonly property real margin: 48
    readonly property alias content: content
    readonly property alias hero: hero

    objectName: "tvHomeScreen"

    FocusRegion {
        id: loadingRegion
        regionName: "tv_home_loading"
        anchors.fill: parent
        visible: screen.waiting
        Rectangle {
            anchors.centerIn: parent
            width: 48
            height: 48
            radius: 24
            color: "transparent"
            border.width: 4
            border.color: AppTheme.primary
            RotationAnimation on rotation { from: 0; to: 360; duration: 1000; loops: Animation.Infinite; running: loadingRegion.visible }
            Rectangle { width: 12; height: 12; radius: 6; color: AppTheme.background; anchors.horizontalCenter: parent.horizontalCenter; y: -4 }
        }
    }

    FocusRegion {
        id: errorRegion
        regionName: "tv_home_error"
        anchors.fill: parent
        visible: screen.failed
        ErrorRetryView {
            objectName: "errorFocus"
            anchors.centerIn: parent
            tv: true
            message: "Error loading home content"
            textStyle: TextStyles.titleLarge
            onRetry: screen.bloc.load()
        }
    }

    FocusRegion {
        id: content
        objectName: "tvHomeContent"
        regionName: "tv_home_content"
        anchors.fill: parent
        visible: screen.loaded
        initialItem: hero.currentWatchButton
        upEdge: FocusRegion.Leave
        upTarget: header.region
        scrollMargin: 60

        Flickable {
            id: page
            objectName: "homeFlickable"
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.height
            interactive: false
            Behavior on contentY { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }

            Column {
                id: column
                width: page.width
                spacing: 26

                HomeHeroSlider {
                    id: hero
                    objectName: "tvHero"
                    width: column.width
                    height: 380
                    form: "tv"
                    sideMargin: screen.margin
                    items: screen.bloc ? screen.bloc.heroItems : null
                    visible: count > 0
                }
                FocusRegion {
                    objectName: "tvGenreFilters"
                    regionName: "tv_genre_filters"
                    width: column.width
                    height: 44
                    HomeGenreChips {
                        anchors.fill: parent
                        bloc: screen.bloc
                        form: "tv"
                        sideMargin: screen.margin
                    }
                }
                ContinueWatchingSection {
                    width: column.width
                    visible: shownCount > 0
                    bloc: screen.bloc
                    items: screen.bloc ? screen.bloc.continueWatching : null
                    form: "tv"
                    sideMargin: screen.margin
                }
                Repeater {
                    model: [
                        { title: "Trending Movies", key: "trending" },
                        { title: "India's Top Movies", key: "indiaTopMovies" },
                        { title: "Popular Movies", key: "popularMovies" },
                        { title: "Top TV Series", key: "popularSeries" }
                    ]
                    HomeMediaRow {
                        required property var modelData
                        objectName: "row_" + modelData.key
                        width: column.width
                        title: modelData.title
                        items: screen.bloc ? screen.bloc[modelData.key] : null
                        visible: count > 0
                        rowHeight: 300
                        tileWidth: 140
                        sideMargin: screen.margin
                        focusableTiles: true
                        focusColor: "white"
                    }
                }
                Item { width: 1; height: 80 }
            }
        }
    }

    // Entering the page gives the current "Watch Now" the focus, once the page and its hero are
    // both there (in either order) and no page of the root navigator covers it (a page opened
    // over it at start-up keeps the focus).
    property bool entered: false
    readonly property bool onTop: Router.rootStack.depth === 0
    onLoadedChanged: if (loaded) focusTimer.restart(); else entered = false
    onOnTopChanged: if (onTop && loaded && !entered) focusTimer.restart()
    Component.onCompleted: if (loaded) focusTimer.restart()
    Connections {
        target: hero
        function onCurrentWatchButtonChanged() {
            if (screen.loaded && !screen.entered)
                focusTimer.restart()
        }
    }
    Timer {
        id: focusTimer
        interval: 0
        onTriggered: {
            if (screen.entered || !hero.currentWatchButton || !screen.onTop)
                return
            hero.currentWatchButton.forceActiveFocus()
            screen.entered = true
        }
    }

    TvHeaderWidget {
        id: header
        width: parent.width
        currentIndex: 0
    }
}
