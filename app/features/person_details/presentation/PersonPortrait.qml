import QtQuick
import Tavelo.Core
// A person's portrait with a person glyph when there is none or it fails to load.
Rectangle {
    id: portrait

    property string source

    radius: 14
    color: AppTheme.surfaceElevated
    clip: true

    Image {
        id: image
        anchors.fill: parent
        source: portrait.source
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        sourceSize.width: Math.ceil(portrait.width * 2)
    }
    // A drawn head and shoulders.
    Item {
        objectName: "personGlyph"
        anchors.centerIn: parent
        visible: image.status !== Image.Ready
        readonly property real unit: Math.min(portrait.width, portrait.height) / 6
        width: unit * 3
        height: unit * 3
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.unit * 1.4
            height: width
            radius: width / 2
            color: AppTheme.textSecondary
        }
        Rectangle {
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
            width: parent.unit * 2.6
            height: parent.unit * 1.3
            radius: height / 2
            color: AppTheme.textSecondary
        }
    }
}
