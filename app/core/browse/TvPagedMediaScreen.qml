import QtQuick
import Tavelo.Core
// The television form, without the shell's header: a top row with the back button, the page title
// and the two type tabs; a line about the focused title; an eight-column grid of posters (eight
// small indicators follow while the next page loads). Focusing a cell of the last row asks for
// more. The focused title is remembered and gets the focus back when the grid is rebuilt.
FocusScope {
    id: screen

    required property var screenPage
    readonly property var bloc: screenPage.bloc
    readonly property string title: screenPage.title
    readonly property int columns: 8
    // The remembered title, as "type/id".
    property string rememberedKey: ""
    property var focusedItem: null
    readonly property alias grid: grid


    Component.onCompleted: {
        screenPage.start()
        backButton.forceActiveFocus()
    }

    function keyOf(item) {
        return item ? item.mediaType + "/" + item.id : ""
    }
    // A new list: keep the remembered title when it is still there, else remember the first.
    function rememberFromList() {
        if (!bloc.status.loaded) {
            rememberedKey = ""
            return
        }
        for (let i = 0; i < bloc.items.count; ++i) {
            if (keyOf(bloc.items.get(i)) === rememberedKey)
                return
        }
        rememberedKey = bloc.items.count > 0 ? keyOf(bloc.items.get(0)) : ""
    }
    Connections {
        target: screen.bloc
        function onStateChanged() {
            screen.rememberFromList()
            if (!screen.bloc.status.loaded)
                screen.focusedItem = null
            else if (!screen.focusedItem)
                focusGrid.restart()
        }
    }
    // A fresh list gives the focus to its remembered title once the grid has drawn its cells.
    Timer {
        id: focusGrid
        interval: 50
        onTriggered: {
            const target = gridRegion.restoreTarget()
            if (target)
                target.forceActiveFocus()
        }
    }

    Rectangle { anchors.fill: parent; color: "#05070A" }

    FocusRegion {
        id: topRow
        regionName: screen.screenPage.tvTopRegion
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 48; rightMargin: 48; topMargin: 28 }
        height: 52
        leftEdge: FocusRegion.Stop
        rightEdge: FocusRegion.Stop
        upEdge: FocusRegion.Stop
        downTarget: gridRegion

        Rectangle {
            id: backButton
            objectName: "backButton"
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            radius: 24
            activeFocusOnTab: true
            color: activeFocus ? "white" : Qt.rgba(1, 1, 1, 0.08)
            Dpad.onActivated: Router.popPage(screen.screenPage.route)
            AppIcon { anchors.centerIn: parent; name: "chevron_left"; size: 24; color: backButton.activeFocus ? "black" : "white" }
        }
        Text {
            anchors { left: backButton.right; leftMargin: 18; verticalCenter: parent.verticalCenter }
            text: screen.title
            font.pixelSize: 30
            font.weight: Font.Bold
            color: "white"
        }
        Row {
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            spacing: 12
            Repeater {
                model: screen.screenPage.tabs
                delegate: Rectangle {
                    id: tab
                    required property var modelData
                    readonly property bool selected: screen.bloc.mediaType === modelData.type
                    objectName: "tvTab_" + modelData.type
                    width: tabText.implicitWidth + 36
                    height: 44
                    radius: 22
                    activeFocusOnTab: true
                    color: activeFocus ? "white" : selected ? AppTheme.primary : Qt.rgba(1, 1, 1, 0.08)
                    Dpad.onActivated: {
                        if (tab.selected)
                            return
                        Haptics.light()
                        screen.bloc.changeType(tab.modelData.type)
                    }
                    Text {
                        id: tabText
                        anchors.centerIn: parent
                        text: tab.modelData.label
                        font.pixelSize: 18
                        font.weight: Font.DemiBold
                        color: tab.activeFocus ? "black" : tab.selected ? AppTheme.onPrimary : "white"
                    }
                }
            }
        }
    }

    // About the focused title.
    Column {
        id: info
        objectName: "tvInfoLine"
        anchors { left: parent.left; right: parent.right; top: topRow.bottom; leftMargin: 48; rightMargin: 48; topMargin: 20 }
        height: 64
        spacing: 6
        Row {
            spacing: 12
            visible: !!screen.focusedItem
            Text {
                objectName: "infoTitle"
                text: screen.focusedItem ? (screen.focusedItem.title !== "" ? screen.focusedItem.title : "Untitled") : ""
                font.pixelSize: 24
                font.weight: Font.DemiBold
                color: "white"
            }
            Text {
                visible: !!screen.focusedItem && screen.focusedItem.year !== ""
                text: screen.focusedItem ? screen.focusedItem.year : ""
                font.pixelSize: 20
                color: Qt.rgba(1, 1, 1, 0.7)
                anchors.baseline: parent.children[0].baseline
            }
            Text {
                visible: !!screen.focusedItem && screen.focusedItem.voteAverage > 0
                text: screen.focusedItem ? "\u2605 " + screen.focusedItem.voteAverage.toFixed(1) : ""
                font.pixelSize: 20
                color: "#FFC107"
                anchors.baseline: parent.children[0].baseline
            }
        }
        Text {
            width: parent.width
            visible: !!screen.focusedItem
            text: screen.focusedItem ? (screen.focusedItem.overview !== "" ? screen.focusedItem.overview : "No synopsis available.") : ""
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 17
            color: Qt.rgba(1, 1, 1, 0.7)
        }
    }

    Grid {
        objectName: "tvPlaceholders"
        visible: screen.bloc.status.loading || screen.bloc.status.initial
        anchors { left: parent.left; right: parent.right; top: info.bottom; leftMargin: 48; rightMargin: 48; topMargin: 12 }
        columns: screen.columns
        spacing: 16
        Repeater {
            model: 16
            Rectangle { width: (parent.width - 7 * 16) / 8; height: width * 1.5; radius: 10; color: Qt.rgba(1, 1, 1, 0.06) }
        }
    }
    Text {
        objectName: "tvEmptyText"
        visible: screen.bloc.status.loaded && screen.bloc.items.count === 0
        anchors.centerIn: parent
        text: "No titles found."
        font.pixelSize: 22
        color: Qt.rgba(1, 1, 1, 0.7)
    }
    ErrorRetryView {
        visible: screen.bloc.status.error
        anchors.centerIn: parent
        tv: true
        message: screen.bloc.status.message
        messageObjectName: "tvErrorText"
        messageColor: Qt.rgba(1, 1, 1, 0.8)
        retryText: "Retry"
        onRetry: screenPage.start()
    }

    FocusRegion {
        id: gridRegion
        regionName: screen.screenPage.tvGridRegion
        visible: screen.bloc.status.loaded
        anchors { left: parent.left; right: parent.right; top: info.bottom; bottom: parent.bottom; leftMargin: 36; rightMargin: 36; topMargin: 4 }
        upTarget: topRow
        leftEdge: FocusRegion.Stop
        rightEdge: FocusRegion.Stop
        downEdge: FocusRegion.Stop
        // Entering the grid gives the focus to the remembered title.
        function restoreTarget() {
            for (let i = 0; i < grid.count; ++i) {
                const cell = grid.itemAtIndex(i)
                if (cell && screen.keyOf(cell.media) === screen.rememberedKey)
                    return cell.tile
            }
            return grid.count > 0 && grid.itemAtIndex(0) ? grid.itemAtIndex(0).tile : null
        }

        GridView {
            id: grid
            // A new grid for every media type.
            objectName: screen.screenPage.tvGridKey + screen.bloc.mediaType
            anchors.fill: parent
            cellWidth: width / screen.columns
            cellHeight: (cellWidth - 16) * 1.5 + 16
            interactive: false
            clip: true
            topMargin: 8
            bottomMargin: 40
            cacheBuffer: 2000
            model: screen.bloc.items
            delegate: Item {
                id: cell
                required property int index
                required property var media
                readonly property alias tile: tile
                width: grid.cellWidth
                height: grid.cellHeight
                Rectangle {
                    id: tile
                    objectName: "tvGridCell_" + cell.index
                    x: 8
                    y: 8
                    width: cell.width - 16
                    height: width * 1.5
                    radius: 10
                    activeFocusOnTab: true
                    color: Qt.rgba(1, 1, 1, 0.06)
                    border.width: activeFocus ? 3 : 0
                    border.color: "white"
                    scale: activeFocus ? 1.06 : 1
                    z: activeFocus ? 1 : 0
                    Behavior on scale { NumberAnimation { duration: 120 } }
                    onActiveFocusChanged: {
                        if (!activeFocus)
                            return
                        screen.focusedItem = cell.media
                        screen.rememberedKey = screen.keyOf(cell.media)
                        if (screen.bloc.wantsMoreOnFocus(cell.index, screen.bloc.items.count, screen.bloc.isLoadingMore))
                            screen.bloc.loadMore()
                    }
                    Dpad.onActivated: Router.push("/media/" + cell.media.mediaType + "/" + cell.media.id, cell.media)
                    PosterImage {
                        anchors.fill: parent
                        anchors.margins: parent.border.width
                        source: cell.media.posterUrl
                        decodeWidth: 200
                    }
                }
            }
            // Eight small indicators while the next page loads.
            footer: Row {
                objectName: "tvLoadingMore"
                visible: screen.bloc.isLoadingMore
                height: visible ? grid.cellHeight / 2 : 0
                Repeater {
                    model: screen.bloc.isLoadingMore ? 8 : 0
                    Item {
                        width: grid.cellWidth
                        height: 60
                        Rectangle {
                            anchors.centerIn: parent
                            width: 24
                            height: 24
                            radius: 12
                            color: "transparent"
                            border.width: 3
                            border.color: Qt.rgba(1, 1, 1, 0.5)
                            RotationAnimation on rotation { from: 0; to: 360; duration: 900; loops: Animation.Infinite }
                            Rectangle { width: 8; height: 8; radius: 4; color: "#05070A"; anchors.top: parent.top; anchors.horizontalCenter: parent.horizontalCenter }
                        }
                    }
                }
            }
        }
    }
}
