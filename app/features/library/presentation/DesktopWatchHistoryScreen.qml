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

    // A list of rows of cards rather than a GridView: this Qt's GridView makes every card anew as
    // it scrolls in (it does not reuse delegates), and the garbage of thousands of cards made the
    // script collector stop the page for a fifth of a second now and then. Rows are reused, and so
    // are the cards in them.
    ListView {
        id: grid
        objectName: "historyGrid"
        readonly property real available: width
        readonly property int columns: Math.max(1, Math.ceil(available / 440))
        readonly property real cellWidth: available / columns
        readonly property real cellHeight: (cellWidth - 16) / 3.2 + 16
        readonly property int entryCount: screen.historyCount
        // The card the keyboard is on.
        property int entryIndex: 0
        // Bumped when the entries change, so that the cards read their entry again.
        property int revision: 0

        function entryAt(i) {
            return grid.revision >= 0 && screen.bloc && i < screen.historyCount ? screen.bloc.items.get(i) : null
        }
        function cardAt(i) {
            const row = grid.itemAtIndex(Math.floor(i / grid.columns))
            return row ? row.cardAt(i % grid.columns) : null
        }
        function moveTo(i) {
            if (screen.historyCount === 0)
                return
            grid.entryIndex = Math.max(0, Math.min(screen.historyCount - 1, i))
            grid.positionViewAtIndex(Math.floor(grid.entryIndex / grid.columns), ListView.Contain)
            const card = grid.cardAt(grid.entryIndex)
            if (card)
                card.forceActiveFocus(Qt.TabFocusReason)
        }

        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: screen.margin; rightMargin: screen.margin - 16 }
        visible: screen.historyCount > 0
        clip: true
        bottomMargin: 40
        cacheBuffer: 400
        reuseItems: true
        // One Tab stop: Tab enters on the card last used, the arrows move between the cards and
        // Delete removes the focused one.
        activeFocusOnTab: visible && screen.historyCount > 0
        Accessible.role: Accessible.List
        Accessible.name: "Watch History"
        onActiveFocusChanged: if (activeFocus) moveTo(entryIndex)
        Keys.onLeftPressed: moveTo(entryIndex - 1)
        Keys.onRightPressed: moveTo(entryIndex + 1)
        Keys.onUpPressed: moveTo(entryIndex - columns)
        Keys.onDownPressed: moveTo(entryIndex + columns)
        model: Math.ceil(screen.historyCount / columns)
        delegate: Row {
            id: row
            required property int index
            function cardAt(column) { return cards.itemAt(column) ? cards.itemAt(column).card : null }
            Repeater {
                id: cards
                model: grid.columns
                delegate: Item {
                    required property int index
                    readonly property int entryIndex: row.index * grid.columns + index
                    readonly property alias card: card
                    width: grid.cellWidth
                    height: grid.cellHeight
                    HistoryCard {
                        id: card
                        objectName: "historyCard"
                        width: parent.width - 16
                        height: parent.height - 16
                        visible: parent.entryIndex < screen.historyCount
                        form: "desktop"
                        tabStop: false
                        item: grid.entryAt(parent.entryIndex)
                        onActiveFocusChanged: if (activeFocus) grid.entryIndex = parent.entryIndex
                        onRemoveRequested: screen.bloc.removeItem(item.id)
                    }
                }
            }
        }
        Connections {
            target: screen.bloc ? screen.bloc.items : null
            function onRowsInserted() { grid.revision++ }
            function onRowsRemoved() { grid.revision++ }
            function onRowsMoved() { grid.revision++ }
            function onDataChanged() { grid.revision++ }
            function onModelReset() { grid.revision++ }
            function onLayoutChanged() { grid.revision++ }
        }
        ScrollBar.vertical: ScrollBar {}
    }

    ClearHistoryDialog {
        id: clearDialog
        bloc: screen.bloc
        tv: false
    }
}
