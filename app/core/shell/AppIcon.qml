import QtQuick
import QtQuick.Shapes

// A monochrome vector icon drawn on a 24 × 24 grid and scaled to `size`, tinted by `color`.
// Icons are the app's own drawings; `name` picks one of `AppIcon.paths`.
Item {
    id: icon

    property string name
    property real size: 24
    property color color: "white"

    implicitWidth: size
    implicitHeight: size

    // Filled glyphs: holes come from the odd-even rule or, with the winding rule, from contours
    // drawn the other way round (the magnifier's lens). Outline glyphs are stroked 2 units wide.
    readonly property var glyphs: ({
        "house": { fill: "M12 2.6 L1.8 11.4 L3.1 12.9 L4.6 11.6 V21 H10 V15 H14 V21 H19.4 V11.6 L20.9 12.9 L22.2 11.4 Z" },
        "magnifier": { fill: "M10.5 3 A7.5 7.5 0 1 1 10.5 18 A7.5 7.5 0 1 1 10.5 3 Z M10.5 5.2 A5.3 5.3 0 1 0 10.5 15.8 A5.3 5.3 0 1 0 10.5 5.2 Z M15.9 14.3 L21.4 19.8 L19.8 21.4 L14.3 15.9 Z" },
        "bookmark": { fill: "M6.5 2.5 H17.5 A1.5 1.5 0 0 1 19 4 V21.5 L12 17 L5 21.5 V4 A1.5 1.5 0 0 1 6.5 2.5 Z" },
        "video_library": { fill: "M4 6 H2 V20 A2 2 0 0 0 4 22 H18 V20 H4 Z M20 2 H8 A2 2 0 0 0 6 4 V16 A2 2 0 0 0 8 18 H20 A2 2 0 0 0 22 16 V4 A2 2 0 0 0 20 2 Z M11.5 5.5 V14.5 L17.5 10 Z", oddEven: true },
        "chevron_left": { stroke: "M14.5 5.5 L8 12 L14.5 18.5" },
        "chevron_right": { stroke: "M9.5 5.5 L16 12 L9.5 18.5" },
        "minimize": { stroke: "M5 12.5 H19" },
        "maximize": { stroke: "M5.5 5.5 H18.5 V18.5 H5.5 Z" },
        "restore": { stroke: "M8.5 5.5 H18.5 V15.5 M5.5 8.5 H15.5 V18.5 H5.5 Z" },
        "close": { stroke: "M6 6 L18 18 M18 6 L6 18" },
        "arrow_back": { stroke: "M19 12 H5.5 M11 5.5 L4.5 12 L11 18.5" },
        "error_outline": { stroke: "M12 3 A9 9 0 1 1 12 21 A9 9 0 1 1 12 3 Z M12 7.5 V13 M12 16 V16.8" },
        "sports": { stroke: "M12 3 A9 9 0 1 1 12 21 A9 9 0 1 1 12 3 Z M3 12 H21 M12 3 C8 7 8 17 12 21 M12 3 C16 7 16 17 12 21" },
        "scoreboard": { stroke: "M3 6 H21 V18 H3 Z M12 6 V18 M6.5 10 V14 M16 10 H18.5 V12 H16 V14 H18.5" },
        "play_arrow": { fill: "M8 5 V19 L19 12 Z" },
        "ads_click": { fill: "M5 3 L19 12 L12.5 13.5 L16 20.5 L13.5 21.5 L10 14.5 L5 19 Z" },
        "add": { stroke: "M12 5 V19 M5 12 H19" },
        "check": { stroke: "M5.5 12.5 L10 17 L18.5 7.5" },
        "history": { stroke: "M4.5 12 A7.5 7.5 0 1 0 6.7 6.7 M6.7 3.2 V6.7 H10.2 M12 8 V12 L15 14" },
        "settings": { stroke: "M12 8.5 A3.5 3.5 0 1 1 12 15.5 A3.5 3.5 0 1 1 12 8.5 Z M12 2.5 V5.5 M12 18.5 V21.5 M2.5 12 H5.5 M18.5 12 H21.5 M5.3 5.3 L7.4 7.4 M16.6 16.6 L18.7 18.7 M5.3 18.7 L7.4 16.6 M16.6 7.4 L18.7 5.3" },
        "download": { stroke: "M12 4 V15 M7 10.5 L12 15.5 L17 10.5 M5 19.5 H19" },
        "sweep": { stroke: "M3 6 H11 M3 10 H9 M3 14 H7 M13.5 9 H21.5 M15 9 L15.8 19.5 H19.2 L20 9 M16.3 6.5 H18.7" },
        "delete": { stroke: "M5 7 H19 M9.5 7 V4.5 H14.5 V7 M7 7 L8 20 H16 L17 7 M10.5 10.5 V16.5 M13.5 10.5 V16.5" },
        "movie": { stroke: "M12 3 A9 9 0 1 1 12 21 A9 9 0 1 1 12 3 Z M12 6.4 A1.7 1.7 0 1 1 12 9.8 A1.7 1.7 0 1 1 12 6.4 Z M12 14.2 A1.7 1.7 0 1 1 12 17.6 A1.7 1.7 0 1 1 12 14.2 Z M7.8 10.3 A1.7 1.7 0 1 1 7.8 13.7 A1.7 1.7 0 1 1 7.8 10.3 Z M16.2 10.3 A1.7 1.7 0 1 1 16.2 13.7 A1.7 1.7 0 1 1 16.2 10.3 Z" },
        "palette": { stroke: "M12 3 A9 9 0 1 0 12 21 C13.5 21 13.8 19.6 13 18.6 C12.2 17.6 12.8 16 14.2 16 H16.5 A4.5 4.5 0 0 0 21 11.5 C21 6.8 17 3 12 3 Z M7.5 11 H8 M10.5 7.5 H11 M15 8 H15.5" },
        "dark_mode": { fill: "M20 14.5 A8.5 8.5 0 1 1 9.5 4 A7 7 0 0 0 20 14.5 Z" },
        "storage": { stroke: "M4 5 H20 V10 H4 Z M4 14 H20 V19 H4 Z M7 7.5 H8 M7 16.5 H8" },
        "info": { stroke: "M12 3 A9 9 0 1 1 12 21 A9 9 0 1 1 12 3 Z M12 11 V16.5 M12 7.5 V8" }
    })
    readonly property var glyph: glyphs[name] || { fill: "" }

    Shape {
        id: shape
        width: 24
        height: 24
        scale: icon.size / 24
        transformOrigin: Item.TopLeft
        // Multisampling smooths the edges on the GPU; the software renderer antialiases itself.
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.samples: 4
        layer.smooth: true
        layer.textureSize: Qt.size(Math.ceil(icon.size * 2), Math.ceil(icon.size * 2))

        ShapePath {
            fillColor: icon.glyph.fill ? icon.color : "transparent"
            fillRule: icon.glyph.oddEven ? ShapePath.OddEvenFill : ShapePath.WindingFill
            strokeColor: icon.glyph.stroke ? icon.color : "transparent"
            strokeWidth: icon.glyph.stroke ? 2 : -1
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: icon.glyph.fill || icon.glyph.stroke || "" }
        }
    }
}
