import QtQuick
import QtQuick.Controls

// A round icon button of the pointer overlay with a tooltip.
AbstractButton {
    id: button

    property string glyph: "play"
    property string tip: ""
    property real glyphSize: 26

    implicitWidth: glyphSize + 18
    implicitHeight: glyphSize + 18
    hoverEnabled: true
    focusPolicy: Qt.NoFocus

    ToolTip.visible: tip !== "" && hovered
    ToolTip.text: tip
    ToolTip.delay: 500

    background: Rectangle {
        radius: width / 2
        color: "white"
        opacity: button.pressed ? 0.25 : button.hovered ? 0.14 : 0
    }
    contentItem: Item {
        PlayerGlyph {
            anchors.centerIn: parent
            width: button.glyphSize
            height: button.glyphSize
            name: button.glyph
            color: button.enabled ? "white" : "#80ffffff"
        }
    }
}
