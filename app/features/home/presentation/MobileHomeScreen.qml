import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.Home
// The phone home: a collapsing header (390 tall, pinned at 56) with the logo chip, the search
// button and the hero slider behind them; the genre chips pinned below it; "Continue Watching";
// the four rows; 120 pixels of space at the end. The page bounces and a pull refreshes it. While
// loading it shows the pulsing skeleton; an error shows "Error" and "Try again"; changes
// cross-fade over 350 ms.
Item {
    id: screen

    property var bloc
    // A form without a controller waits.
    readonly property bool waiting: !bloc || bloc.status.initial || bloc.status.loading
    readonly property bool failed: !!bloc && bloc.status.error
    readonly property bool loaded: !!bloc && bloc.status.loaded
    readonly property real sideMargin: width > height ? 32 : 18
    readonly property real headerHeight: 390
    readonly property real pinnedHeight: 56
    readonly property real chipsHeight: 56
    // The skeleton's pulse, one 1,400 ms period.
    property real shimmer: 0
    readonly property alias flickable: page
    readonly property alias hero: hero

    objectName: "mobileHomeScreen"

    NumberAnimation on shimmer {
        from: 0; to: 1; duration: 1400; loops: Animation.Infinite
        running: screen.waiting
    }

    HomeSkeleton {
        anchors.fill: parent
        sideMargin: screen.sideMargin
        shimmer: screen.shimmer
        opacity: screen.waiting ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 350 } }
    }

    ErrorRetryView {
        anchors.centerIn: parent
        message: "Error"
        onRetry: screen.bloc.load()
        opacity: screen.failed ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 350 } }
    }

    Item {
        id: content
        anchors.fill: parent
        opacity: screen.loaded ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 350 } }

        Flickable {
            id: page
            objectName: "homeFlickable"
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.height
            boundsBehavior: Flickable.DragAndOvershootBounds
            flickableDirection: Flickable.VerticalFlick
            // Pulled far enough past the top and let go: refresh.
            property bool armed: false
            onContentYChanged: if (dragging && contentY < -90) armed = true
            onDraggingChanged: {
                if (!dragging && armed) {
                    armed = false
                    if (screen.bloc)
                        screen.bloc.refresh()
                }
            }

            Column {
                id: column
                width: page.width
                spacing: 22

                // Room for the header and the pinned chips drawn above the list.
                Item { width: 1; height: screen.headerHeight + screen.chipsHeight - column.spacing }

                ContinueWatchingSection {
                    width: column.width
                    visible: shownCount > 0
                    bloc: screen.bloc
                    items: screen.bloc ? screen.bloc.continueWatching : null
                    form: "phone"
                    sideMargin: screen.sideMargin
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
                        rowHeight: 260
                        tileWidth: 120
                        sideMargin: screen.sideMargin
                        focusColor: "white"
                    }
                }
                Item { width: 1; height: 120 - column.spacing }
            }
        }

        // The collapsing header: its height follows the scroll down to the pinned 56 pixels.
        Item {
            id: header
            objectName: "mobileHeader"
            width: parent.width
            height: Math.max(screen.pinnedHeight, screen.headerHeight - Math.max(0, page.contentY))
            clip: true

            Rectangle {
                anchors.fill: parent
                color: AppTheme.background
            }
            HomeHeroSlider {
                id: hero
                objectName: "mobileHero"
                width: parent.width
                height: screen.headerHeight
                y: Math.min(0, header.height - screen.headerHeight) / 2
                form: "phone"
                sideMargin: screen.sideMargin
                items: screen.bloc ? screen.bloc.heroItems : null
                visible: count > 0
                opacity: Math.max(0, (header.height - screen.pinnedHeight) / (screen.headerHeight - screen.pinnedHeight))
            }
            Row {
                anchors { left: parent.left; leftMargin: screen.sideMargin; top: parent.top; topMargin: 10 }
                Rectangle {
                    objectName: "logoChip"
                    width: logoRow.implicitWidth + 20
                    height: 36
                    radius: 18
                    color: Qt.rgba(0, 0, 0, 0.45)
                    border.width: 1
                    border.color: Qt.rgba(1, 1, 1, 0.15)
                    Row {
                        id: logoRow
                        anchors.centerIn: parent
                        spacing: 8
                        TaveloLogo { size: 22; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            textFormat: Text.PlainText
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Tavelo"
                            color: "white"
                            font.pixelSize: 17
                            font.weight: Font.Bold
                        }
                    }
                }
            }
            // Live sports has no section on the phone bar: it opens over the shell from here.
            Rectangle {
                objectName: "liveSportsButton"
                visible: Router.hasPage("/live-sports")
                anchors { right: searchButton.visible ? searchButton.left : parent.right
                          rightMargin: searchButton.visible ? 8 : screen.sideMargin
                          top: parent.top; topMargin: 10 }
                width: liveRow.implicitWidth + 24
                height: 36
                radius: 18
                color: Qt.rgba(0, 0, 0, 0.45)
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.15)
                Accessible.role: Accessible.Button
                Accessible.name: "Live Sports"
                Row {
                    id: liveRow
                    anchors.centerIn: parent
                    spacing: 6
                    Rectangle { width: 7; height: 7; radius: 3.5; color: "#e53935"; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Live Sports"
                        color: "white"
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                    }
                }
                TapHandler {
                    gesturePolicy: TapHandler.ReleaseWithinBounds
                    onTapped: {
                        Haptics.light()
                        Router.push("/live-sports")
                    }
                }
            }
            Rectangle {
                id: searchButton
                objectName: "searchButton"
                // Offered once search has its page.
                visible: Router.hasPage("/search")
                anchors { right: parent.right; rightMargin: screen.sideMargin; top: parent.top; topMargin: 10 }
                width: 36
                height: 36
                radius: 18
                color: Qt.rgba(0, 0, 0, 0.45)
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.15)
                AppIcon { anchors.centerIn: parent; name: "magnifier"; size: 20; color: "white" }
                TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: Router.go("/search") }
            }
        }

        // The genre chips stay pinned below the header.
        Rectangle {
            y: header.height
            width: parent.width
            height: screen.chipsHeight
            color: AppTheme.background
            HomeGenreChips {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                bloc: screen.bloc
                form: "phone"
                sideMargin: screen.sideMargin
            }
        }
    }
}
