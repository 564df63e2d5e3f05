import QtQuick
import Tavelo.Core
import Tavelo.LiveSports
// One event: the picture with its status, feed count and teams, then the title and the league.
// Tapping anywhere (or select on a television) opens the feed sheet.
Rectangle {
    id: card

    property var event
    signal opened(var event)

    readonly property bool live: event ? event.live : false

    objectName: "liveSportsEventCard"
    activeFocusOnTab: true
    radius: 14
    color: AppTheme.surfaceContainer
    border.width: activeFocus ? 2.5 : live ? 1.5 : 1
    border.color: activeFocus ? "white"
                : live ? AppTheme.withAlpha(AppTheme.primary, 0.6) : AppTheme.withAlpha(AppTheme.outline, 0.25)
    clip: true
    scale: activeFocus ? 1.04 : 1
    Behavior on scale { NumberAnimation { duration: 150 } }

    function open() {
        Haptics.medium()
        card.opened(card.event)
    }

    Dpad.onActivated: card.open()
    Accessible.role: Accessible.Button
    Accessible.name: event ? event.displayTitle : ""
    Accessible.description: event ? (event.live ? "Live, " : "") + event.sportLabel : ""
    Accessible.focusable: true

    // Inside the card: it clips its picture.
    FocusRing { outset: -2; radius: 12 }
    Keys.onReturnPressed: card.open()
    Keys.onEnterPressed: card.open()
    Keys.onSpacePressed: card.open()
    Accessible.onPressAction: card.open()

    Item {
        id: picture
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 1 }
        height: 115
        clip: true

        Rectangle {
            anchors.fill: parent
            visible: poster.status !== Image.Ready
            color: AppTheme.surfaceElevated
            AppIcon {
                anchors.centerIn: parent
                name: "sports"
                size: 36
                color: AppTheme.textSecondary
            }
        }
        Image {
            id: poster
            anchors.fill: parent
            source: card.event ? card.event.poster : ""
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            cache: true
            sourceSize.width: 520
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#33000000" }
                GradientStop { position: 1.0; color: "#cc000000" }
            }
        }

        // Status: LIVE in red, otherwise the start time.
        Rectangle {
            objectName: "eventStatusBadge"
            anchors { left: parent.left; top: parent.top; margins: 8 }
            height: 22
            width: statusRow.implicitWidth + 14
            radius: 6
            color: card.live ? "#e53935" : "#cc000000"
            Row {
                id: statusRow
                anchors.centerIn: parent
                spacing: 5
                Rectangle {
                    visible: card.live
                    anchors.verticalCenter: parent.verticalCenter
                    width: 6; height: 6; radius: 3
                    color: "white"
                }
                Text {
                    objectName: "eventStatusText"
                    textFormat: Text.PlainText
                    text: card.live ? "LIVE" : (card.event ? card.event.startTimeText : "")
                    color: "white"
                    font.pixelSize: 11
                    font.weight: Font.Bold
                }
            }
        }
        // Number of feeds.
        Rectangle {
            anchors { right: parent.right; top: parent.top; margins: 8 }
            height: 22
            width: feedsRow.implicitWidth + 12
            radius: 6
            color: "#cc000000"
            Row {
                id: feedsRow
                anchors.centerIn: parent
                spacing: 3
                AppIcon { name: "play_arrow"; size: 13; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "eventFeedCount"
                    textFormat: Text.PlainText
                    text: card.event ? card.event.streamCount : 0
                    color: "white"
                    font.pixelSize: 11
                    font.weight: Font.Bold
                }
            }
        }
        Row {
            visible: card.event ? card.event.hasTeams : false
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 8 }
            spacing: 8
            LiveSportsTeamBadge { team: card.event ? card.event.homeTeam : null }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: "VS"
                color: "white"
                font.pixelSize: 11
                font.weight: Font.Black
            }
            LiveSportsTeamBadge { team: card.event ? card.event.awayTeam : null }
        }
    }

    Column {
        anchors { left: parent.left; right: parent.right; top: picture.bottom; margins: 10 }
        spacing: 6
        Text {
            objectName: "eventTitle"
            width: parent.width
            textFormat: Text.PlainText
            text: card.event ? card.event.displayTitle : ""
            color: AppTheme.textPrimary
            font.pixelSize: 14
            font.weight: Font.DemiBold
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Item {
            width: parent.width
            height: league.implicitHeight
            Text {
                id: league
                anchors { left: parent.left; right: sport.left; rightMargin: 8 }
                textFormat: Text.PlainText
                text: card.event ? card.event.subtitle : ""
                color: AppTheme.textSecondary
                font.pixelSize: 12
                elide: Text.ElideRight
            }
            Text {
                id: sport
                anchors.right: parent.right
                textFormat: Text.PlainText
                text: card.event ? card.event.sportLabel : ""
                color: AppTheme.primary
                font.pixelSize: 11
                font.weight: Font.Bold
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: card.open()
    }
}
