import QtQuick
import QtQuick.Shapes

// The title pages' monochrome icons, drawn on a 24 × 24 grid, scaled to `size` and tinted by
// `color`.
Item {
    id: icon

    property string name
    property real size: 24
    property color color: "white"

    implicitWidth: size
    implicitHeight: size

    readonly property var glyphs: ({
        "play": "M8 5 V19 L19 12 Z",
        "tv": "M3 5 H21 A1 1 0 0 1 22 6 V17 A1 1 0 0 1 21 18 H15 V20 H9 V18 H3 A1 1 0 0 1 2 17 V6 A1 1 0 0 1 3 5 Z M4 7 V16 H20 V7 Z",
        "film": "M4 3 H20 A1 1 0 0 1 21 4 V20 A1 1 0 0 1 20 21 H4 A1 1 0 0 1 3 20 V4 A1 1 0 0 1 4 3 Z M5 5 V7 H7 V5 Z M17 5 V7 H19 V5 Z M5 9 V11 H7 V9 Z M17 9 V11 H19 V9 Z M5 13 V15 H7 V13 Z M17 13 V15 H19 V13 Z M5 17 V19 H7 V17 Z M17 17 V19 H19 V17 Z M9 5 V19 H15 V5 Z",
        "person": "M12 3 A4 4 0 1 1 12 11 A4 4 0 1 1 12 3 Z M4 20 C4 15.5 8 13.5 12 13.5 C16 13.5 20 15.5 20 20 V21 H4 Z",
        "star": "M12 2.5 L14.9 8.6 L21.5 9.3 L16.6 13.8 L17.9 20.4 L12 17.1 L6.1 20.4 L7.4 13.8 L2.5 9.3 L9.1 8.6 Z",
        "bookmark": "M6.5 2.5 H17.5 A1.5 1.5 0 0 1 19 4 V21.5 L12 17 L5 21.5 V4 A1.5 1.5 0 0 1 6.5 2.5 Z",
        "bookmark_outline": "M6.5 2.5 H17.5 A1.5 1.5 0 0 1 19 4 V21.5 L12 17 L5 21.5 V4 A1.5 1.5 0 0 1 6.5 2.5 Z M7 4.5 V17.9 L12 14.7 L17 17.9 V4.5 Z",
        "back": "M20 11 V13 H8 L13.5 18.5 L12 20 L4 12 L12 4 L13.5 5.5 L8 11 Z",
        "share": "M18 2 A3 3 0 1 1 18 8 A3 3 0 0 1 15.9 7.1 L8.9 11.2 A3 3 0 0 1 8.9 12.8 L15.9 16.9 A3 3 0 1 1 15 19 A3 3 0 0 1 15.1 18.6 L8 14.5 A3 3 0 1 1 8 9.5 L15.1 5.4 A3 3 0 0 1 15 5 A3 3 0 0 1 18 2 Z",
        "folder": "M3 5 A1 1 0 0 1 4 4 H10 L12 6 H20 A1 1 0 0 1 21 7 V19 A1 1 0 0 1 20 20 H4 A1 1 0 0 1 3 19 Z M11 9 V12 H8 V14 H11 V17 H13 V14 H16 V12 H13 V9 Z",
        "download": "M11 3 H13 V13.2 L16.6 9.6 L18 11 L12 17 L6 11 L7.4 9.6 L11 13.2 Z M5 19 H19 V21 H5 Z",
        "cloud_download": "M19.4 10 A7.5 7.5 0 0 0 5.4 8 A6 6 0 0 0 6 20 H19 A5 5 0 0 0 19.4 10 Z M11 9 H13 V13 H16 L12 17 L8 13 H11 Z",
        "close": "M6.4 5 L12 10.6 L17.6 5 L19 6.4 L13.4 12 L19 17.6 L17.6 19 L12 13.4 L6.4 19 L5 17.6 L10.6 12 L5 6.4 Z",
        "chevron_left": "M15.4 7.4 L14 6 L8 12 L14 18 L15.4 16.6 L10.8 12 Z",
        "chevron_right": "M8.6 7.4 L10 6 L16 12 L10 18 L8.6 16.6 L13.2 12 Z"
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
