import QtQuick
import Tavelo.Core
// A team in 24 logical pixels: its logo in a circle, or the first letter of its name when there
// is no logo or it does not load.
Rectangle {
    id: badge

    property var team

    readonly property bool showsLogo: logo.status === Image.Ready

    width: 24
    height: 24
    radius: 12
    color: "#e6ffffff"
    clip: true

    Image {
        id: logo
        anchors.fill: parent
        anchors.margins: 2
        source: badge.team ? badge.team.logo : ""
        sourceSize: Qt.size(48, 48)
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        visible: badge.showsLogo
    }
    Text {
        anchors.centerIn: parent
        visible: !badge.showsLogo
        textFormat: Text.PlainText
        text: badge.team ? badge.team.initial : "?"
        color: "black"
        font.pixelSize: 12
        font.weight: Font.Bold
    }
}
