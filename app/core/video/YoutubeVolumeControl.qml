import QtQuick
import QtQuick.Controls
import Tavelo.Core
// The pointer overlay's volume control: a mute button, a slider that grows beside it while the
// pointer hovers, and a badge above the button when the volume changes by other means.
Item {
    id: control

    property real volume: 0.5
    readonly property bool hovered: hover.hovered
    readonly property bool badgeShown: badge.shown
    readonly property string volumeGlyph: volume <= 0 ? "volume_off"
                                                      : volume < 0.5 ? "volume_low" : "volume_high"

    // Moving the slider.
    signal volumeRequested(real value)
    // The mute button: what the M key does.
    signal muteToggled()

    implicitWidth: row.width
    implicitHeight: 44

    HoverHandler { id: hover }

    onVolumeChanged: {
        if (!hover.hovered)
            badge.pop()
    }

    Row {
        id: row
        height: parent.height
        spacing: 2

        PlayerIconButton {
            id: muteButton
            anchors.verticalCenter: parent.verticalCenter
            glyph: control.volumeGlyph
            tip: control.volume !== 0 ? "Mute" : "Unmute"
            onClicked: control.muteToggled()
        }

        Item {
            id: sliderBox
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height
            width: hover.hovered ? 80 : 0
            clip: true
            Behavior on width { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

            Slider {
                id: slider
                objectName: "volumeSlider"
                anchors.verticalCenter: parent.verticalCenter
                width: 80
                from: 0
                to: 1
                value: control.volume
                focusPolicy: Qt.NoFocus
                onMoved: control.volumeRequested(value)
                background: Rectangle {
                    x: slider.leftPadding
                    y: slider.topPadding + slider.availableHeight / 2 - height / 2
                    width: slider.availableWidth
                    height: 3
                    radius: 1.5
                    color: "#4dffffff"
                    Rectangle {
                        width: slider.visualPosition * parent.width
                        height: parent.height
                        radius: 1.5
                        color: "white"
                    }
                }
                handle: Rectangle {
                    x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                    y: slider.topPadding + slider.availableHeight / 2 - height / 2
                    width: 12
                    height: 12
                    radius: 6
                    color: "white"
                }
            }
        }
    }

    // The badge: symbol and percentage, in over 180 ms, kept 1 400 ms after the last change.
    Rectangle {
        id: badge

        property bool shown: false

        function pop() {
            shown = true
            hideTimer.restart()
        }

        objectName: "volumeBadge"
        anchors.horizontalCenter: parent.left
        anchors.horizontalCenterOffset: muteButton.width / 2
        y: shown ? -height - 8 : -height
        width: badgeRow.width + 20
        height: 34
        radius: 17
        color: "#cc000000"
        opacity: shown ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 180 } }
        Behavior on y { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }

        Row {
            id: badgeRow
            anchors.centerIn: parent
            spacing: 6
            PlayerGlyph {
                anchors.verticalCenter: parent.verticalCenter
                width: 18; height: 18
                name: control.volumeGlyph
            }
            Text {
                objectName: "volumeBadgeText"
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: Math.floor(control.volume * 100 + 1e-9) + "%"
                color: "white"
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
        }

        Timer {
            id: hideTimer
            interval: 1400
            onTriggered: badge.shown = false
        }
    }
}
