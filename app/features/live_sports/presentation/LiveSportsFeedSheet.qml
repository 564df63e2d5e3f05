import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.LiveSports
// The feeds of one event, sliding up from the bottom over a dim scrim. It is part of the page,
// so the web player opened from a row covers it and closing the player comes back to it.
FocusScope {
    id: sheet

    property var event: null
    readonly property bool opened: event !== null
    readonly property var streams: event ? event.streams : []

    signal feedChosen(string url)

    objectName: "liveSportsFeedSheet"
    visible: opened || panel.y < height
    z: 10

    function open(newEvent) {
        event = newEvent
        forceActiveFocus()
    }
    function close() { event = null }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || RemoteKeys.action(event.key, event.modifiers) === RemoteKeys.Back) {
            sheet.close()
            event.accepted = true
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: sheet.opened ? 0.55 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
        MouseArea { anchors.fill: parent; enabled: sheet.opened; onClicked: sheet.close() }
    }

    Rectangle {
        id: panel
        objectName: "liveSportsFeedPanel"
        width: Math.min(parent.width, 640)
        anchors.horizontalCenter: parent.horizontalCenter
        height: Math.min(parent.height * 0.8, content.implicitHeight + 40)
        y: sheet.opened ? parent.height - height : parent.height
        Behavior on y { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
        radius: 20
        color: AppTheme.surface
        // Square off the bottom corners.
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 20; color: parent.color }
        MouseArea { anchors.fill: parent } // taps on the panel do not reach the scrim

        Flickable {
            anchors.fill: parent
            anchors.margins: 20
            contentHeight: content.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            FocusRegion {
                id: content
                regionName: "live_sports_feed_sheet"
                width: parent.width
                implicitHeight: column.implicitHeight
                focus: true
                upEdge: FocusRegion.Stop
                downEdge: FocusRegion.Stop
                leftEdge: FocusRegion.Stop
                rightEdge: FocusRegion.Stop

                Column {
                    id: column
                    width: parent.width
                    spacing: 10

                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 40; height: 4; radius: 2
                        color: AppTheme.withAlpha(AppTheme.outline, 0.5)
                    }
                    Text {
                        objectName: "feedSheetTitle"
                        width: parent.width
                        textFormat: Text.PlainText
                        text: sheet.event ? sheet.event.displayTitle : ""
                        color: AppTheme.textPrimary
                        font.pixelSize: 18
                        font.weight: Font.Bold
                        wrapMode: Text.Wrap
                    }
                    Text {
                        objectName: "feedSheetSubtitle"
                        width: parent.width
                        textFormat: Text.PlainText
                        text: !sheet.event ? ""
                              : sheet.event.hasLeague ? sheet.event.leagueName
                              : sheet.event.streamCount + " available broadcast feeds"
                        color: AppTheme.textSecondary
                        font.pixelSize: 13
                    }
                    Text {
                        objectName: "feedSheetEmpty"
                        visible: sheet.streams.length === 0
                        width: parent.width
                        topPadding: 12
                        bottomPadding: 12
                        textFormat: Text.PlainText
                        text: "No active streams available right now."
                        color: AppTheme.textSecondary
                        font.pixelSize: 14
                        horizontalAlignment: Text.AlignHCenter
                    }
                    Repeater {
                        model: sheet.streams
                        delegate: Rectangle {
                            id: row
                            required property var modelData
                            required property int index
                            objectName: "feedRow"
                            width: column.width
                            height: 60
                            radius: 12
                            activeFocusOnTab: true
                            focus: index === 0
                            color: activeFocus || rowMouse.containsMouse ? AppTheme.withAlpha(AppTheme.primary, 0.18)
                                                                         : AppTheme.surfaceContainer
                            border.width: activeFocus ? 2 : 0
                            border.color: "white"
                            function choose() {
                                Haptics.light()
                                sheet.feedChosen(row.modelData.url)
                            }
                            Dpad.onActivated: row.choose()
                            Keys.onReturnPressed: row.choose()
                            Keys.onEnterPressed: row.choose()
                            Keys.onSpacePressed: row.choose()
                            Accessible.onPressAction: row.choose()

                            AppIcon {
                                id: playIcon
                                anchors { left: parent.left; leftMargin: 14; verticalCenter: parent.verticalCenter }
                                name: "play_arrow"
                                size: 22
                                color: AppTheme.primary
                            }
                            Column {
                                anchors { left: playIcon.right; leftMargin: 12; right: chevron.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                                spacing: 3
                                Text {
                                    objectName: "feedLabel"
                                    width: parent.width
                                    textFormat: Text.PlainText
                                    text: row.modelData.displayLabel
                                    color: AppTheme.textPrimary
                                    font.pixelSize: 15
                                    font.weight: Font.DemiBold
                                    elide: Text.ElideRight
                                }
                                Text {
                                    objectName: "feedDetails"
                                    width: parent.width
                                    textFormat: Text.PlainText
                                    text: row.modelData.details
                                    color: AppTheme.textSecondary
                                    font.pixelSize: 12
                                    elide: Text.ElideRight
                                }
                            }
                            AppIcon {
                                id: chevron
                                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                                name: "chevron_right"
                                size: 20
                                color: AppTheme.textSecondary
                            }
                            MouseArea {
                                id: rowMouse
                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: Qt.PointingHandCursor
                                onClicked: row.choose()
                            }
                        }
                    }
                }
            }
        }
    }
}
