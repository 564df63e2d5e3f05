import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.Library
// The desktop watch history: back, "Watch History" and, when there is history, "Clear All
// History"; a grid of history cards (cells at most 440 wide, 3.2 : 1), or the empty message.
Item {
    id: screen

    property var bloc
    readonly property bool loaded: !!bloc && bloc.status.loaded
    readonly property int historyCount: loaded ? bloc.itemCount : 0
    readonly property real margin: 40
    readonly property alias grid: grid
    readonly property alias clearDialog: clearDialog

    objectName: "desktopWatchHistoryScreen"

    Item {
        id: bar
        width: parent.width
        height: 88
        LibraryBackButton { id: back; anchors { left: parent.left; leftMargin: screen.margin; verticalCenter: parent.verticalCenter } }
        StyledText {
            anchors { left: back.right; leftMargin: 16; verticalCenter: parent.verticalCenter }
            text: "Watch History"
            textStyle: TextStyles.headlineMedium
        }
        OutlinedButton {
            objectName: "clearAllHistoryButton"
            visible: screen.historyCount > 0
            anchors { right: parent.right; rightMargin: screen.margin; verticalCenter: parent.verticalCenter }
            text: "Clear All History"
            onClicked: {
                Haptics.medium()
                clearDialog.open()
            }
        }
    }

    StyledText {
        objectName: "errorText"
        anchors.centerIn: parent
        visible: !!screen.bloc && screen.bloc.status.error
        text: visible ? screen.bloc.status.message : ""
        textStyle: TextStyles.titleMedium
    }
    EmptyState {
        objectName: "emptyState"
        anchors.centerIn: parent
        visible: screen.loaded && screen.historyCount === 0
        icon: "history"
        title: "No Watch History"
        message: "Movies and TV series you stream will appear here."
    }

    GridView {
        id: grid
        objectName: "historyGrid"
        readonly property real available: width
        readonly property int columns: Math.max(1, Math.ceil(available / 440))
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: screen.margin; rightMargin: screen.margin - 16 }
        visible: screen.historyCount > 0
        clip: true
        cellWidth: available / columns
        cellHeight: (cellWidth - 16) / 3.2 + 16
        bottomMargin: 40
        cacheBuffer: 400
        // Cards scrolled out are handed the next rows' entries instead of being made anew.
        reuseItems: true
        // One Tab stop: the arrow keys move between the cards, Delete removes the focused one.
        activeFocusOnTab: visible && count > 0
        keyNavigationEnabled: true
        highlightFollowsCurrentItem: false
        Accessible.role: Accessible.List
        Accessible.name: "Watch History"
        model: screen.bloc ? screen.bloc.items : null
        delegate: FocusScope {
            required property var media
            width: grid.cellWidth
            height: grid.cellHeight
            HistoryCard {
                objectName: "historyCard"
                focus: true
                tabStop: false
                width: parent.width - 16
                height: parent.height - 16
                form: "desktop"
                item: media
                onRemoveRequested: screen.bloc.removeItem(media.id)
            }
        }
        ScrollBar.vertical: ScrollBar {}
    }

    ClearHistoryDialog {
        id: clearDialog
        bloc: screen.bloc
        tv: false
    }
}
