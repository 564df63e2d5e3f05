import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Tavelo.Core
import Tavelo.Video
import Tavelo.Player
// The "/player" page: the video, its subtitles, the controls of the device, the transient notice
// and the settings drawer, all laid out from VideoPlayerScreenController.
FocusScope {
    id: page

    required property RoutePage route
    readonly property alias screen: controller
    readonly property alias video: videoItem
    focus: true

    VideoPlayerScreenController {
        id: controller
        args: page.route ? page.route.args : ({})
        bloc: page.route ? page.route.controller : null
        route: page.route
        onLeaveRequested: Router.popPage(page.route)
    }

    // Behind the video only while it does not cover the page itself (see MpvVideoItem).
    Rectangle {
        anchors.fill: parent
        color: "black"
        visible: !videoItem.ready || videoItem.opacity < 1
    }

    MpvVideoItem {
        id: videoItem
        objectName: "videoItem"
        anchors.fill: parent
        player: controller.player
        opacity: controller.isClosing ? 0 : 1
        Behavior on opacity { NumberAnimation { duration: 250 } }
    }

    // The subtitle lines, on a translucent band above the bottom edge.
    Rectangle {
        objectName: "subtitleBand"
        visible: controller.subtitleLines !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: Math.min(subtitleText.implicitWidth + 24, parent.width - 48)
        height: subtitleText.implicitHeight + 12
        color: "#8c000000"
        Text {
            id: subtitleText
            objectName: "subtitleText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, page.width - 48 - 24)
            text: controller.subtitleLines
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            color: "white"
            font.pixelSize: 32
        }
    }

    VideoPlayerUiOverlay {
        id: overlay
        anchors.fill: parent
        focus: true
        screen: controller
    }

    // The transient notice: the loading watchdog's recovery and the controller's errors.
    Rectangle {
        id: notice
        objectName: "notice"
        readonly property bool shown: controller.notice !== ""
        // Under the top bar: clear of the centre button and the bottom bar on a short phone too.
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 100
        width: Math.min(noticeText.implicitWidth + 40, parent.width - 48)
        height: noticeText.implicitHeight + 24
        radius: 12
        color: controller.noticeIsError ? "#e57373" : "#e6222222"
        opacity: shown ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
        Text {
            id: noticeText
            objectName: "noticeText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, page.width - 48 - 40)
            text: controller.notice
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            color: "white"
            font.pixelSize: 15
            font.weight: Font.DemiBold
        }
    }

    VideoPlayerGlassSettingsDrawer {
        id: drawer
        screen: controller
        // The keys go back to the player's controls.
        onClosed: overlay.forceActiveFocus()
    }

    // The system back: the drawer first, then the back sequence; it never leaves directly.
    Dpad.onBackPressed: controller.back()
    Keys.onReleased: event => {
        if (event.key === Qt.Key_Back) {
            controller.back()
            event.accepted = true
        }
    }
}
