import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.LiveSports
// The live-sports page of every form: the header, the sport chips and the events — a grid for
// one sport, else the live section and one row per sport — in one column that bounces and
// refreshes when pulled down. The forms differ in margins and in the back control.
FocusScope {
    id: body

    required property LiveSportsBloc bloc
    required property RoutePage route
    property bool tv: false
    property bool showBack: true
    property real sideMargin: 16
    // The desktop's keyboard meets each row of events, and the grid of one sport, as one Tab stop
    // walked with the arrow keys.
    property bool oneStop: false

    objectName: "liveSportsBody"

    function openFeeds(event) { sheet.open(event) }

    // On a television the remote needs a focus to start from: the first chip, "All Sports".
    function focusFirstChip() {
        chips.forceLayout()
        const cell = chips.itemAtIndex(0)
        if (cell && cell.children.length > 0)
            cell.children[0].forceActiveFocus()
    }
    Component.onCompleted: if (tv) Qt.callLater(focusFirstChip)

    Rectangle {
        anchors.fill: parent
        color: AppTheme.background
    }

    Flickable {
        id: scroller
        objectName: "liveSportsScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.DragAndOvershootBounds
        flickableDirection: Flickable.VerticalFlick
        // Pull-to-refresh: a drag that ends well above the top asks again and lets go at once.
        onDragEnded: {
            if (contentY < -72)
                body.bloc.refresh()
        }

        FocusRegion {
            id: column
            regionName: "live_sports_content"
            width: scroller.width
            implicitHeight: content.implicitHeight
            focus: true
            scrollMargin: 40

            Column {
                id: content
                width: parent.width
                spacing: 16
                topPadding: 16

                // Header.
                Item {
                    x: body.sideMargin
                    width: parent.width - 2 * body.sideMargin
                    height: 44
                    RoundButton {
                        id: backButton
                        objectName: "liveSportsBack"
                        visible: body.showBack
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                        width: visible ? 40 : 0
                        height: 40
                        flat: true
                        activeFocusOnTab: false
                        contentItem: AppIcon { name: "arrow_back"; size: 22; color: AppTheme.textPrimary }
                        Accessible.name: "Back"
                        onClicked: Router.popPage(body.route)
                    }
                    Row {
                        anchors { left: backButton.right; leftMargin: body.showBack ? 8 : 0; verticalCenter: parent.verticalCenter }
                        spacing: 10
                        AppIcon { name: "sports"; size: 26; color: AppTheme.primary; anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            objectName: "liveSportsTitle"
                            textFormat: Text.PlainText
                            text: "Live Sports"
                            color: AppTheme.textPrimary
                            font.pixelSize: body.tv ? 28 : 24
                            font.weight: Font.Bold
                        }
                    }
                    Rectangle {
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        height: 26
                        width: activeRow.implicitWidth + 16
                        radius: 13
                        color: AppTheme.withAlpha("#e53935", 0.15)
                        border.color: AppTheme.withAlpha("#e53935", 0.5)
                        Row {
                            id: activeRow
                            anchors.centerIn: parent
                            spacing: 6
                            Rectangle { width: 8; height: 8; radius: 4; color: "#e53935"; anchors.verticalCenter: parent.verticalCenter }
                            Text { textFormat: Text.PlainText; text: "250+ Active"; color: AppTheme.textPrimary; font.pixelSize: 12; font.weight: Font.DemiBold }
                        }
                    }
                }

                // Sport chips.
                ListView {
                    id: chips
                    objectName: "liveSportsChips"
                    width: parent.width
                    height: 46
                    orientation: ListView.Horizontal
                    // The region moves the focus between chips; the list's own keys would move
                    // it to the delegate's cell instead of its chip.
                    keyNavigationEnabled: false
                    spacing: 10
                    leftMargin: body.sideMargin
                    rightMargin: body.sideMargin
                    clip: true
                    cacheBuffer: 4000
                    model: [{ id: "", label: "All Sports", emoji: "⚡" }].concat(body.bloc.categories)
                    delegate: Item {
                        id: chipCell
                        required property var modelData
                        required property int index
                        width: chip.width
                        height: 46
                        LiveSportsChip {
                            id: chip
                            anchors.verticalCenter: parent.verticalCenter
                            sportId: chipCell.modelData.id
                            label: chipCell.modelData.label
                            emoji: chipCell.modelData.emoji
                            selected: body.bloc.selectedSport === chipCell.modelData.id
                            onChosen: id => body.bloc.selectSport(id)
                            onActiveFocusChanged: if (activeFocus) chips.positionViewAtIndex(chipCell.index, ListView.Contain)
                        }
                    }
                }

                // Spinner of a first load.
                Item {
                    visible: body.bloc.loadingFirst
                    width: parent.width
                    height: 240
                    BusyIndicator { objectName: "liveSportsSpinner"; anchors.centerIn: parent; running: parent.visible }
                }

                // Nothing to show.
                Item {
                    visible: !body.bloc.loadingFirst && body.bloc.events.length === 0
                    width: parent.width
                    height: body.bloc.failed ? 400 : 300
                    EmptyState {
                        id: noEvents
                        objectName: "liveSportsEmpty"
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 150 - height / 2
                        icon: "scoreboard"
                        title: "No Events Available"
                    }
                    // A failed fetch keeps its text to itself but can be tried again.
                    ErrorRetryView {
                        objectName: "liveSportsRetry"
                        anchors { horizontalCenter: parent.horizontalCenter; top: noEvents.bottom; topMargin: 24 }
                        maximumWidth: 320
                        visible: body.bloc.failed
                        onRetry: body.bloc.load()
                    }
                }

                // One sport: a grid of cards at most 340 wide and 240 high, 14 apart.
                CardGrid {
                    id: grid
                    objectName: "liveSportsGrid"
                    visible: body.bloc.showsGrid && body.bloc.events.length > 0
                    x: body.sideMargin
                    readonly property real available: parent.width - 2 * body.sideMargin
                    width: available + columnSpacing
                    columns: Math.max(1, Math.ceil((available + 14) / (340 + 14)))
                    columnSpacing: 14
                    rowSpacing: 14
                    cardHeight: 240
                    oneStop: body.oneStop
                    Accessible.name: "Events"
                    model: grid.visible ? body.bloc.events : []
                    delegate: LiveSportsEventCard {
                        required property var modelData
                        event: modelData
                        width: grid.cardWidth
                        height: grid.cardHeight
                        activeFocusOnTab: !grid.oneStop
                        onOpened: ev => body.openFeeds(ev)
                    }
                }

                // Every sport: the live section, then one row per sport.
                Repeater {
                    model: body.bloc.showsGrid ? [] : body.bloc.sections
                    delegate: Column {
                        id: section
                        required property var modelData
                        objectName: "liveSportsSection"
                        width: content.width
                        spacing: 10
                        Item {
                            x: body.sideMargin
                            width: parent.width - 2 * body.sideMargin
                            height: 24
                            Text {
                                objectName: "sectionTitle"
                                anchors.verticalCenter: parent.verticalCenter
                                textFormat: Text.PlainText
                                text: section.modelData.title
                                color: AppTheme.textPrimary
                                font.pixelSize: 17
                                font.weight: Font.Bold
                            }
                            Text {
                                objectName: "sectionCount"
                                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                                textFormat: Text.PlainText
                                text: section.modelData.countText
                                color: AppTheme.textSecondary
                                font.pixelSize: 12
                            }
                        }
                        CardRow {
                            id: row
                            objectName: "liveSportsEvents"
                            width: parent.width
                            height: 235
                            spacing: 12
                            leftMargin: body.sideMargin
                            rightMargin: body.sideMargin
                            clip: false
                            cacheBuffer: 6000
                            oneStop: body.oneStop
                            Accessible.name: section.modelData.title
                            model: section.modelData.events
                            delegate: LiveSportsEventCard {
                                required property var modelData
                                required property int index
                                width: 260
                                height: 235
                                event: modelData
                                activeFocusOnTab: !row.oneStop
                                onOpened: ev => body.openFeeds(ev)
                                onActiveFocusChanged: if (activeFocus) row.positionViewAtIndex(index, ListView.Contain)
                            }
                        }
                    }
                }
            }
        }
    }

    LiveSportsFeedSheet {
        id: sheet
        anchors.fill: parent
        onFeedChosen: url => Router.push("/embed-player", url)
        onOpenedChanged: if (!opened) column.forceActiveFocus()
    }
}
