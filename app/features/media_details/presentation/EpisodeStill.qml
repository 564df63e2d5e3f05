import QtQuick
import Tavelo.Core
import Tavelo.MediaDetails
// An episode's still with a round play mark; a television icon on a plain surface when there is
// no still or it fails to load.
Rectangle {
    id: still

    property string source
    property real playMarkSize: 30

    radius: 8
    color: AppTheme.surfaceElevated
    clip: true

    Image {
        id: image
        anchors.fill: parent
        source: still.source
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        visible: status === Image.Ready
    }
    DetailsIcon {
        anchors.centerIn: parent
        visible: image.status !== Image.Ready
        name: "tv"
        size: 28
        color: AppTheme.textSecondary
    }
    Rectangle {
        anchors.centerIn: parent
        width: still.playMarkSize
        height: width
        radius: width / 2
        color: AppTheme.withAlpha("black", 0.55)
        border.width: 1
        border.color: AppTheme.withAlpha("white", 0.7)
        DetailsIcon {
            anchors.centerIn: parent
            anchors.horizontalCenterOffset: 1
            name: "play"
            size: parent.width * 0.6
            color: "white"
        }
    }
}
