import QtQuick
import Tavelo

// A network image through the app's image cache, cropped to fill its box. While it loads, and
// in place of an image that is absent or fails, the box shows a plain surface with a film icon
// of the same size, so rows never jump.
Item {
    id: frame

    property string source
    // Decode width in pixels (0: the image's own); televisions decode posters at 200.
    property int decodeWidth: 0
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
        source: frame.source
        asynchronous: true
        cache: true
        fillMode: Image.PreserveAspectCrop
        verticalAlignment: frame.verticalAlignment
        opacity: frame.ready ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }
    // Decoded at that width (the height follows), else at the image's own size.
    Binding {
        target: image
        property: "sourceSize"
        value: Qt.size(frame.decodeWidth, 0)
        when: frame.decodeWidth > 0
    }
}
