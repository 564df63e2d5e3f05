import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.Home
// The desktop home: one vertical page with 48-pixel margins: the 500-pixel hero (auto-advance
// every 8 s, dots at the bottom right), the 44-pixel genre chips, "Continue Watching" with up to
// ten 360-pixel cards, and the four rows (340 tall, 160-wide posters, scroll arrows). Loading
// shows the loading indicator; an error shows the state's message and "Try again".
Item {
    id: screen

    property var bloc
    // A form without a controller waits.
    readonly property bool waiting: !bloc || bloc.status.initial || bloc.status.loading
    readonly property bool failed: !!bloc && bloc.status.error
    readonly property bool loaded: !!bloc && bloc.status.loaded
    readonly property real margin: 48
    readonly property alias flickable: page
    readonly property alias hero: hero

    objectName: "desktopHomeScreen"

    BusyIndicator {
        objectName: "loadingIndicator"
        anchors.centerIn: parent
        running: visible
        visible: screen.waiting
    }

    ErrorRetryView {
        anchors.centerIn: parent
        width: Math.min(parent.width - 2 * screen.margin, 640)
        visible: screen.failed
        message: screen.bloc ? screen.bloc.status.message : ""
        onRetry: screen.bloc.load()
    }

    Flickable {
        id: page
        objectName: "homeFlickable"
        anchors.fill: parent
        visible: screen.loaded
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            width: page.width
            spacing: 28

            HomeHeroSlider {
                id: hero
                objectName: "desktopHero"
                width: column.width
                height: 500
                form: "desktop"
                sideMargin: screen.margin
                items: screen.bloc ? screen.bloc.heroItems : null
                visible: count > 0
            }
            HomeGenreChips {
                width: column.width
                bloc: screen.bloc
                form: "desktop"
                sideMargin: screen.margin
            }
            ContinueWatchingSection {
                width: column.width
                visible: shownCount > 0
                bloc: screen.bloc
                items: screen.bloc ? screen.bloc.continueWatching : null
                form: "desktop"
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
                    rowHeight: 340
                    tileWidth: 160
                    sideMargin: screen.margin
                    arrows: true
                    focusColor: AppTheme.primary
                }
            }
            Item { width: 1; height: 60 }
        }
    }
}
