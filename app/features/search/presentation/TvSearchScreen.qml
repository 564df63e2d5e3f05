import QtQuick
import Tavelo.Core
import Tavelo.Search
// The television search page under the television header (Search current): on the left the
// typed text (or "Search...") with a clear mark and the on-screen keyboard; on the right, by
// state, six placeholder tiles, the results grid ("tv_search_results"), "No results for" the
// query, or the explore view ("tv_search_explore_region": recent searches with "Clear All", then
// the explore genres). Back first clears a search that has text, then leaves.
FocusScope {
    id: screen

    property var bloc
    readonly property string kind: bloc ? bloc.kind : "idle"
    readonly property alias keyboard: keyboard
    readonly property alias resultsGrid: grid
    readonly property string text: keyboard.text

    objectName: "tvSearchScreen"

    function setQuery(query) {
        keyboard.text = query
        bloc.changeQuery(query)
    }

    Component.onCompleted: Qt.callLater(() => {
        const key = keyboard.firstKey()
        if (key)
            key.forceActiveFocus()
    })

    Dpad.onBackPressed: {
        if (keyboard.text.length > 0)
            screen.setQuery("")
        else
            Router.pop()
    }

    Rectangle { anchors.fill: parent; color: "#05070A" }

    Item {
        id: left
        anchors { left: parent.left; top: header.bottom; bottom: parent.bottom; leftMargin: 48; topMargin: 16 }
        width: 400

        Rectangle {
            id: textBox
            objectName: "tvSearchBox"
            width: parent.width
            height: 56
            radius: 12
            color: Qt.rgba(1, 1, 1, 0.06)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.16)
            AppIcon {
                id: boxIcon
                anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                name: "magnifier"; size: 22; color: Qt.rgba(1, 1, 1, 0.6)
            }
            Text {
                objectName: "tvSearchText"
                anchors { left: boxIcon.right; leftMargin: 12; right: clearMark.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                text: keyboard.text.length > 0 ? keyboard.text : "Search..."
                elide: Text.ElideLeft
                font.pixelSize: 20
                color: keyboard.text.length > 0 ? "white" : Qt.rgba(1, 1, 1, 0.45)
            }
            AppIcon {
                id: clearMark
                visible: keyboard.text.length > 0
                anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
                name: "close"; size: 18; color: Qt.rgba(1, 1, 1, 0.6)
            }
        }

        TvSearchKeyboard {
            id: keyboard
            anchors { top: textBox.bottom; topMargin: 20; horizontalCenter: parent.horizontalCenter }
            onEdited: text => screen.bloc.changeQuery(text)
        }
    }

    Item {
        id: right
        anchors { left: left.right; right: parent.right; top: header.bottom; bottom: parent.bottom; leftMargin: 40; rightMargin: 48; topMargin: 16 }

        Row {
            objectName: "loadingTiles"
            visible: screen.kind === "loading"
            spacing: 20
            Repeater {
                model: 6
                Rectangle { width: 130; height: 195; radius: 10; color: Qt.rgba(1, 1, 1, 0.06) }
            }
        }

        FocusRegion {
            id: resultsRegion
            regionName: "tv_search_results"
            visible: screen.kind === "success"
            anchors.fill: parent
            rightEdge: FocusRegion.Stop
            downEdge: FocusRegion.Stop
            GridView {
                id: grid
                objectName: "tvResultsGrid"
                anchors.fill: parent
                readonly property int columns: Math.max(1, Math.floor(width / 150))
                cellWidth: width / columns
                cellHeight: 130 * 1.5 + 70
                clip: true
                interactive: false
                keyNavigationEnabled: false
                topMargin: 10
                bottomMargin: 40
                model: screen.bloc ? screen.bloc.results : null
                delegate: Item {
                    id: cell
                    required property var media
                    required property int index
                    width: grid.cellWidth
                    height: grid.cellHeight
                    SearchResultTile {
                        objectName: "tvResultTile_" + cell.index
                        width: Math.min(130, cell.width - 20)
                        media: cell.media
                    }
                }
            }
        }

        Text {
            objectName: "emptyText"
            visible: screen.kind === "empty"
            anchors.centerIn: parent
            text: "No results for \"" + (screen.bloc ? screen.bloc.query : "") + "\""
            font.pixelSize: 22
            color: Qt.rgba(1, 1, 1, 0.7)
        }

        FocusRegion {
            id: exploreRegion
            regionName: "tv_search_explore_region"
            visible: screen.kind === "idle" || screen.kind === "error"
            anchors.fill: parent
            rightEdge: FocusRegion.Stop
            downEdge: FocusRegion.Stop

            Column {
                width: parent.width
                spacing: 18

                Item {
                    visible: screen.bloc && screen.bloc.history.length > 0
                    width: parent.width
                    height: 36
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Recent Searches"
                        font.pixelSize: 22
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                    Rectangle {
                        id: clearAll
                        objectName: "tvClearAll"
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        width: clearText.implicitWidth + 28
                        height: 34
                        radius: 17
                        activeFocusOnTab: true
                        color: activeFocus ? "white" : Qt.rgba(1, 1, 1, 0.08)
                        Dpad.onActivated: screen.bloc.clearHistory()
                        Text {
                            id: clearText
                            anchors.centerIn: parent
                            text: "Clear All"
                            font.pixelSize: 15
                            color: clearAll.activeFocus ? "black" : "white"
                        }
                    }
                }
                ListView {
                    visible: screen.bloc && screen.bloc.history.length > 0
                    width: parent.width
                    height: 44
                    orientation: ListView.Horizontal
                    spacing: 10
                    interactive: false
                    model: screen.bloc ? screen.bloc.history : []
                    delegate: Rectangle {
                        id: chip
                        required property string modelData
                        objectName: "tvRecentChip"
                        width: chipText.implicitWidth + 32
                        height: 40
                        radius: 20
                        activeFocusOnTab: true
                        color: activeFocus ? "white" : Qt.rgba(1, 1, 1, 0.08)
                        border.width: 1
                        border.color: Qt.rgba(1, 1, 1, 0.16)
                        Dpad.onActivated: {
                            screen.setQuery(chip.modelData)
                            keyboard.enter()
                        }
                        Text {
                            id: chipText
                            anchors.centerIn: parent
                            text: "\u21BA  " + chip.modelData
                            font.pixelSize: 16
                            color: chip.activeFocus ? "black" : "white"
                        }
                    }
                }

                Text {
                    visible: SearchRoutes.canOpenGenre
                    text: "Explore Genres"
                    font.pixelSize: 22
                    font.weight: Font.DemiBold
                    color: "white"
                }
                Grid {
                    id: genreGrid
                    objectName: "tvExploreGenres"
                    visible: SearchRoutes.canOpenGenre
                    width: parent.width
                    columns: 4
                    spacing: 16
                    readonly property real cellWidth: (width - (columns - 1) * spacing) / columns
                    Repeater {
                        model: screen.bloc ? screen.bloc.exploreGenres : []
                        delegate: Rectangle {
                            id: genreTile
                            required property var modelData
                            required property int index
                            objectName: "tvGenre_" + modelData.id
                            width: genreGrid.cellWidth
                            height: 72
                            radius: 14
                            activeFocusOnTab: true
                            color: activeFocus ? "white" : Qt.rgba(1, 1, 1, 0.06)
                            border.width: activeFocus ? 0 : 1
                            border.color: Qt.rgba(1, 1, 1, 0.14)
                            scale: activeFocus ? 1.05 : 1
                            Behavior on scale { NumberAnimation { duration: 120 } }
                            Dpad.onActivated: SearchRoutes.openGenre(genreTile.modelData)
                            // The last tiles keep the focus inside the grid.
                            Keys.onDownPressed: event => { event.accepted = genreTile.index >= 8 - 2 }
                            Row {
                                anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                                spacing: 12
                                Text {
                                    text: SearchGenreStyle.glyph(genreTile.modelData.icon)
                                    font.pixelSize: 22
                                    color: genreTile.activeFocus ? "black" : "white"
                                }
                                Text {
                                    text: genreTile.modelData.title
                                    font.pixelSize: 18
                                    font.weight: Font.DemiBold
                                    color: genreTile.activeFocus ? "black" : "white"
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    TvHeaderWidget {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        currentIndex: 1
        z: 1
    }
}
