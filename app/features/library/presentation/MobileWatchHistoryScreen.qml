import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.Library
// The phone watch history: back, "Watch History" and, when there is history, the clear button;
// every entry as a history tile (tap opens, close removes), or the empty message.
Item {
    id: screen

    property var bloc
    readonly property bool loaded: !!bloc && bloc.status.loaded
    readonly property int historyCount: loaded ? bloc.itemCount : 0
    readonly property alias list: list
    readonly property alias clearDialog: clearDialog

    objectName: "mobileWatchHistoryScreen"

    Item {
        id: bar
        width: parent.width
        height: 64
        LibraryBackButton { id: back; anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter } }
        StyledText {
            anchors { left: back.right; leftMargin: 12; verticalCenter: parent.verticalCenter }
            text: "Watch History"
            textStyle: TextStyles.titleLarge
        }
        Rectangle {
            objectName: "clearButton"
            visible: screen.historyCount > 0
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            width: 44
            height: 44
            radius: 22
            color: clearHover.hovered ? AppTheme.surfaceElevated : "transparent"
            Accessible.role: Accessible.Button
            Accessible.name: "Clear All History"
            AppIcon { anchors.centerIn: parent; name: "sweep"; size: 24; color: AppTheme.textPrimary }
            HoverHandler { id: clearHover; cursorShape: Qt.PointingHandCursor }
            TapHandler {
                gesturePolicy: TapHandler.ReleaseWithinBounds
                onTapped: {
                    Haptics.medium()
                    clearDialog.open()
                }
            }
        }
    }

    StyledText {
        objectName: "errorText"
        anchors.centerIn: parent
        width: parent.width - 48
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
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
        message: "Movies and TV series you start streaming will show up here."
    }

    ListView {
        id: list
        objectName: "historyList"
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 16; rightMargin: 16 }
        visible: screen.historyCount > 0
        clip: true
        spacing: 12
        bottomMargin: 120
        cacheBuffer: 400
        model: screen.bloc ? screen.bloc.items : null
        delegate: HistoryTile {
            required property var media
            objectName: "historyTile"
            width: list.width
            item: media
            onRemoveRequested: screen.bloc.removeItem(media.id)
        }
        ScrollBar.vertical: ScrollBar {}
    }

    ClearHistoryDialog {
        id: clearDialog
        bloc: screen.bloc
        tv: false
    }
}
