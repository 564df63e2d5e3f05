import QtQuick
import Tavelo.Core
// A remote-control button of the television overlay: highlighted and enlarged while focused.
Rectangle {
    id: button

    property string glyph: ""
    property string text: ""
    property real focusScale: 1.1
    property bool busy: false
    property real glyphSize: 30

    signal activated()

    activeFocusOnTab: true
    implicitWidth: text !== "" ? label.implicitWidth + 40 : glyphSize + 30
    implicitHeight: text !== "" ? 48 : glyphSize + 30
    radius: text !== "" ? 12 : height / 2
    color: activeFocus ? "white" : "#33ffffff"
    scale: activeFocus ? focusScale : 1
    Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
    Behavior on color { ColorAnimation { duration: 150 } }

    Dpad.onActivated: button.activated()

    PlayerGlyph {
        anchors.centerIn: parent
        visible: button.glyph !== "" && !button.busy
        width: button.glyphSize
        height: button.glyphSize
        name: button.glyph
        color: button.activeFocus ? "black" : "white"
    }
    Text {
        id: label
        textFormat: Text.PlainText
        anchors.centerIn: parent
        visible: button.text !== ""
        text: button.text
        color: button.activeFocus ? "black" : "white"
        font.pixelSize: 17
        font.weight: Font.DemiBold
    }
    // Spinner of a busy button: a rotating arc.
    Canvas {
        id: spinner
        anchors.centerIn: parent
        width: button.glyphSize
        height: button.glyphSize
        visible: button.busy
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.strokeStyle = button.activeFocus ? "black" : "white"
            ctx.lineWidth = 3
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, width / 2 - 3, 0, Math.PI * 1.4)
            ctx.stroke()
        }
        RotationAnimation on rotation {
            running: spinner.visible
            loops: Animation.Infinite
            from: 0; to: 360; duration: 900
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: button.activated()
    }
}
