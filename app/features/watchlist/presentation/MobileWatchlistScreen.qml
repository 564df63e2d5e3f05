import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.Watchlist
// The phone watchlist: "My Watchlist" with the " Saved" badge, the filter chips and three poster
// columns whose filled bookmark takes a title out; a spinner while loading, the message on error,
// the bookmark message when empty.
Item {
    id: screen

    property var bloc
    readonly property bool waiting: !bloc || bloc.status.initial || bloc.status.loading
    readonly property bool failed: !!bloc && bloc.status.error
    readonly property bool loaded: !!bloc && bloc.status.loaded
    readonly property int count: loaded ? bloc.itemCount : 0
    readonly property alias grid: grid

    objectName: "mobileWatchlistScreen"

    Item {
        id: bar
        width: parent.width
        height: 64
        StyledText {
            id: title
            anchors { left: parent.left; leftMargin: 18; verticalCenter: parent.verticalCenter }
            text: "My Watchlist"
            textStyle: TextStyles.headlineMedium
        }
        Rectangle {
            objectName: "countBadge"
            visible: screen.count > 0
            anchors { left: title.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
            width: badgeText.implicitWidth + 20
            height: 28
            radius: 14
            color: AppTheme.withAlpha(AppTheme.primary, 0.16)
            StyledText {
                id: badgeText
                anchors.centerIn: parent
                text: screen.count + " Saved"
                textStyle: TextStyles.labelMedium
                color: AppTheme.primaryForeground
            }
        }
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
        message: "Explore movies and series, then tap the bookmark icon to save them here for later."
    }

    SavedTitlesGrid {
        id: grid
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: screen.count > 0
        form: "phone"
        sideMargin: 16
        source: screen.bloc ? screen.bloc.items : null
        actionIcon: "bookmark"
        emptySuffix: " found."
        onActionTriggered: media => screen.bloc.toggle(media)
    }
}
