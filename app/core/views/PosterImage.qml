import QtQuick
import Tavelo.Core
// A network image through the app's image cache, cropped to fill its box. While it loads, and
// in place of an image that is absent or fails, the box shows a plain surface with a film icon
// of the same size, so rows never jump.
Item {
    id: frame

    property string source
    // Decode width in pixels (0: the drawn size); televisions decode posters at 200.
    property int decodeWidth: 0
    // Images are decoded no larger than they are drawn (in device pixels): a 500-wide poster in a
    // 160-wide tile would otherwise hold ten times the memory it shows.
    readonly property real pixelRatio: Math.max(1, Screen.devicePixelRatio)
    readonly property size decodeSize: decodeWidth > 0
        ? Qt.size(decodeWidth, 0)
        : Qt.size(Math.ceil(width * pixelRatio), Math.ceil(height * pixelRatio))
    property real iconSize: Math.min(36, Math.max(16, width / 4))
    property int verticalAlignment: Image.AlignVCenter
    readonly property bool ready: image.status === Image.Ready
    readonly property bool failed: source === "" || image.status === Image.Error

    clip: true

    Rectangle {
        anchors.fill: parent
        visible: !frame.ready
        color: AppTheme.surfaceElevated
        AppIcon {
            anchors.centerIn: parent
            name: "video_library"
            size: frame.iconSize
            color: AppTheme.textSecondary
            opacity: frame.failed ? 0.7 : 0.35
        }
    }

    Image {
        id: image
        anchors.fill: parent
        // Only once the box has its size, so the image is fetched and decoded once.
        source: frame.decodeWidth > 0 || (frame.width > 0 && frame.height > 0) ? frame.source : ""
        sourceSize: frame.decodeSize
        asynchronous: true
        cache: true
        fillMode: Image.PreserveAspectCrop
        verticalAlignment: frame.verticalAlignment
        opacity: frame.ready ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }
}
