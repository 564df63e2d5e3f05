import QtQuick
import QtQuick.Shapes

// The downloads pages' monochrome icons, drawn on a 24 × 24 grid, scaled to `size` and tinted by
// `color`.
Item {
    id: icon

    property string name
    property real size: 24
    property color color: "white"

    implicitWidth: size
    implicitHeight: size

    readonly property var glyphs: ({
        "download": "M11 3 H13 V13.2 L16.6 9.6 L18 11 L12 17 L6 11 L7.4 9.6 L11 13.2 Z M5 19 H19 V21 H5 Z",
        "cloud_download": "M19.4 10 A7.5 7.5 0 0 0 5.4 8 A6 6 0 0 0 6 20 H19 A5 5 0 0 0 19.4 10 Z M11 9 H13 V13 H16 L12 17 L8 13 H11 Z",
        "cloud_done": "M19.4 10 A7.5 7.5 0 0 0 5.4 8 A6 6 0 0 0 6 20 H19 A5 5 0 0 0 19.4 10 Z M10.5 17 L7 13.5 L8.4 12.1 L10.5 14.2 L15.6 9.1 L17 10.5 Z",
        "cloud_off": "M3.3 2.9 L21.1 20.7 L19.7 22.1 L17.6 20 H6 A6 6 0 0 1 4.3 8.3 L1.9 4.3 Z M8.2 4.1 A7.5 7.5 0 0 1 19.4 10 A5 5 0 0 1 21.3 18.4 L8.2 5.3 Z",
        "server": "M3 3 H21 V10 H3 Z M3 13 H21 V20 H3 Z M6 5.5 V7.5 H8 V5.5 Z M6 15.5 V17.5 H8 V15.5 Z",
        "film": "M4 3 H20 A1 1 0 0 1 21 4 V20 A1 1 0 0 1 20 21 H4 A1 1 0 0 1 3 20 V4 A1 1 0 0 1 4 3 Z M5 5 V7 H7 V5 Z M17 5 V7 H19 V5 Z M5 9 V11 H7 V9 Z M17 9 V11 H19 V9 Z M5 13 V15 H7 V13 Z M17 13 V15 H19 V13 Z M5 17 V19 H7 V17 Z M17 17 V19 H19 V17 Z M9 5 V19 H15 V5 Z",
        "close": "M6.4 5 L12 10.6 L17.6 5 L19 6.4 L13.4 12 L19 17.6 L17.6 19 L12 13.4 L6.4 19 L5 17.6 L10.6 12 L5 6.4 Z",
        "back": "M20 11 V13 H8 L13.5 18.5 L12 20 L4 12 L12 4 L13.5 5.5 L8 11 Z",
        "play": "M8 5 V19 L19 12 Z",
        "storage": "M3 4 H21 V9 H3 Z M3 11 H21 V16 H3 Z M3 18 H21 V21 H3 Z M5.5 5.5 V7.5 H7.5 V5.5 Z M5.5 12.5 V14.5 H7.5 V12.5 Z",
        "cached": "M12 4 A8 8 0 0 1 19.7 10 H22 L18.5 14 L15 10 H17.6 A6 6 0 0 0 7.8 7.8 L6.4 6.4 A8 8 0 0 1 12 4 Z M4.3 14 H2 L5.5 10 L9 14 H6.4 A6 6 0 0 0 16.2 16.2 L17.6 17.6 A8 8 0 0 1 4.3 14 Z"
    })

    Shape {
        width: 24
        height: 24
        scale: icon.size / 24
        transformOrigin: Item.TopLeft
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.samples: 4
        ShapePath {
            strokeWidth: -1
            fillColor: icon.color
            fillRule: ShapePath.OddEvenFill
            PathSvg { path: icon.glyphs[icon.name] || "" }
        }
    }
}
