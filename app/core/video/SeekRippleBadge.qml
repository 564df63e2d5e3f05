import QtQuick

// The television overlay's seek badge: a round translucent badge with a symbol and its text.
Item {
    id: badge

    property bool forward: false
    property bool shown: false

    width: 120
    height: 120
    opacity: shown ? 1 : 0
    scale: shown ? 1 : 0.8
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 150 } }
    Behavior on scale { NumberAnimation { duration: 150; easing.type: Easing.OutBack } }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "#66000000"
        border.color: "#33ffffff"
    }
    Column {
        anchors.centerIn: parent
        spacing: 4
        PlayerGlyph {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40; height: 40
            name: badge.forward ? "forward" : "rewind"
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            // The same text whatever step was used.
            text: badge.forward ? "+10s" : "-10s"
            color: "white"
            font.pixelSize: 18
            font.weight: Font.Bold
        }
    }
}
