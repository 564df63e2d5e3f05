import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.Watchlist
// The desktop watchlist: "My Watchlist", its line and the " Saved Titles" count; the filter chips
// and a grid of poster cards whose filled bookmark takes a title out.
Item {
    id: screen

    property var bloc
    readonly property bool waiting: !bloc || bloc.status.initial || bloc.status.loading
    readonly property bool failed: !!bloc && bloc.status.error
    readonly property bool loaded: !!bloc && bloc.status.loaded
    readonly property int count: loaded ? bloc.itemCount : 0
    readonly property real margin: 40
    readonly property alias grid: grid

    objectName: "desktopWatchlistScreen"

    Column {
        id: heading
        x: screen.margin
        y: 32
        width: parent.width - 2 * screen.margin
        spacing: 6
        StyledText { text: "My Watchlist"; textStyle: TextStyles.headlineLarge }
        StyledText { text: "Manage your bookmarked movies and TV series"; textStyle: TextStyles.bodyMedium }
        StyledText {
            objectName: "countText"
            visible: screen.count > 0
            text: screen.count + " Saved Titles"
            textStyle: TextStyles.labelLarge
            color: AppTheme.primaryForeground
        }
        Item { width: 1; height: 10 }
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: visible
        visible: screen.waiting
    }
    StyledText {
        objectName: "errorText"
        anchors.centerIn: parent
        visible: screen.failed
        text: screen.failed ? screen.bloc.status.message : ""
        textStyle: TextStyles.titleMedium
    }
    EmptyState {
        objectName: "emptyState"
        anchors.centerIn: parent
        visible: screen.loaded && screen.count === 0
        icon: "bookmark"
        title: "Your Watchlist is Empty"
        message: "Explore movies and series, then save them here for quick access."
    }

    SavedTitlesGrid {
        id: grid
        anchors { top: heading.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: screen.count > 0
        form: "desktop"
        sideMargin: screen.margin
        source: screen.bloc ? screen.bloc.items : null
        actionIcon: "bookmark"
        emptySuffix: " found."
        onActionTriggered: media => screen.bloc.toggle(media)
    }
}
