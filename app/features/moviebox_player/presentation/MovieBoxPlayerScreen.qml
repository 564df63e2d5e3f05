import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Tavelo.Core
import Tavelo.Video
import Tavelo.MovieBoxPlayer
// The "/moviebox-player" page: the video, the subtitle lines, the error panel, the controls of the
// device and the settings drawer, all laid out from MovieBoxPlayerScreenController.
FocusScope {
    id: page

    required property RoutePage route
    readonly property alias screen: controller
    readonly property alias video: videoItem
    focus: true

    MovieBoxPlayerScreenController {
        id: controller
        args: page.route ? page.route.args : ({})
        bloc: page.route ? page.route.controller : null
        route: page.route
        context: page
        onLeaveRequested: Router.popPage(page.route)
    }

    // Behind the video only while it does not cover the page itself: once its surface exists the
    // video item paints every pixel (black around the picture), and a hidden rectangle spares the
    // renderer a full-window fill on every video frame.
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

    // The subtitle lines, drawn here because the player's own rendering is off.
    Rectangle {
        objectName: "subtitleBox"
        visible: controller.subtitleLines !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 70
        width: Math.min(subtitleText.implicitWidth + 24, parent.width - 48)
        height: subtitleText.implicitHeight + 12
        radius: 8
        color: "#a6000000"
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
            font.pixelSize: 20
            font.weight: Font.DemiBold
        }
    }

    MovieBoxPlayerUiOverlay {
        id: overlay
        anchors.fill: parent
        focus: true
        screen: controller
    }

    // Playback failed and the controller gave up: the user chooses what happens next.
    Rectangle {
        objectName: "errorPanel"
        anchors.fill: parent
        visible: controller.hasError && !controller.isLoading
        color: "#cc000000"
        MouseArea { anchors.fill: parent }
        Column {
            anchors.centerIn: parent
            spacing: 16
            PlayerGlyph {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 56; height: 56
                name: "error"
                color: AppTheme.error
            }
            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Playback failed"
                color: "white"
                font.pixelSize: 22
                font.weight: Font.Bold
            }
            FilledButton {
                id: tryAnotherButton
                objectName: "tryAnotherSourceButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Try another source"
                activeFocusOnTab: true
                onClicked: controller.tryAnotherSource()
                Dpad.onActivated: controller.tryAnotherSource()
            }
        }
        onVisibleChanged: {
            if (visible && FormFactor.isTv)
                tryAnotherButton.forceActiveFocus()
        }
    }

    MovieBoxGlassSettingsDrawer {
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
