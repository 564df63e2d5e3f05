import QtQuick
import QtQuick.Shapes

// The icons of the folder screens, drawn on a 24 × 24 grid and scaled to `size`, tinted by
// `color`. `name` is a folder's iconName (folder_rounded, local_activity, rocket_launch, flash_on,
// favorite, bookmark; anything else draws the folder) or one of the sheet glyphs
// (bookmark_border, check, add).
Item {
    id: icon

    property string name: "folder_rounded"
    property real size: 24
    property color color: "white"

    implicitWidth: size
    implicitHeight: size

    // Each glyph is up to three parts, each filled (optionally odd-even, for holes) or stroked
    // 2 units wide; parts are separate paths so overlapping parts never cancel out.
    readonly property var glyphs: ({
        "folder_rounded": [{ fill: "M2.5 6.5 A2 2 0 0 1 4.5 4.5 H9.5 L11.5 6.5 H19.5 A2 2 0 0 1 21.5 8.5 V17.5 A2 2 0 0 1 19.5 19.5 H4.5 A2 2 0 0 1 2.5 17.5 Z" }],
        "local_activity": [{ fill: "M2.5 6.5 A1 1 0 0 1 3.5 5.5 H20.5 A1 1 0 0 1 21.5 6.5 V9.8 A2.2 2.2 0 0 0 21.5 14.2 V17.5 A1 1 0 0 1 20.5 18.5 H3.5 A1 1 0 0 1 2.5 17.5 V14.2 A2.2 2.2 0 0 0 2.5 9.8 Z M12 8 L13 10.6 L15.8 10.7 L13.6 12.4 L14.4 15.1 L12 13.5 L9.6 15.1 L10.4 12.4 L8.2 10.7 L11 10.6 Z", oddEven: true }],
        "rocket_launch": [
            { fill: "M12 1.8 C15.6 4.4 17.1 8.6 16.1 14.2 H7.9 C6.9 8.6 8.4 4.4 12 1.8 Z M12 6.2 A1.8 1.8 0 1 0 12 9.8 A1.8 1.8 0 1 0 12 6.2 Z", oddEven: true },
            { fill: "M7.6 10.4 L4.6 14.6 V18 L8.4 15.6 Z M16.4 10.4 L19.4 14.6 V18 L15.6 15.6 Z" },
            { fill: "M9.8 15.4 H14.2 L12 21.6 Z" }
        ],
        "flash_on": [{ fill: "M13.5 2 L4.5 13.5 H11 L10 22 L19.5 9.5 H13 Z" }],
        "favorite": [{ fill: "M12 21 L10.6 19.7 C5.4 15 2 11.9 2 8.2 C2 5.1 4.4 2.8 7.5 2.8 C9.2 2.8 10.9 3.6 12 4.9 C13.1 3.6 14.8 2.8 16.5 2.8 C19.6 2.8 22 5.1 22 8.2 C22 11.9 18.6 15 13.4 19.7 Z" }],
        "bookmark": [{ fill: "M6.5 2.5 H17.5 A1.5 1.5 0 0 1 19 4 V21.5 L12 17 L5 21.5 V4 A1.5 1.5 0 0 1 6.5 2.5 Z" }],
        "bookmark_border": [{ stroke: "M7 3.5 H17 A1 1 0 0 1 18 4.5 V20 L12 16.2 L6 20 V4.5 A1 1 0 0 1 7 3.5 Z" }],
        "check": [{ stroke: "M5.5 12.5 L10 17 L18.5 7.5" }],
        "add": [{ stroke: "M12 5 V19 M5 12 H19" }]
    })
    readonly property var parts: glyphs[name] || glyphs["folder_rounded"]

    component Part: ShapePath {
        property var part
        fillColor: part && part.fill ? icon.color : "transparent"
        fillRule: part && part.oddEven ? ShapePath.OddEvenFill : ShapePath.WindingFill
        strokeColor: part && part.stroke ? icon.color : "transparent"
        strokeWidth: part && part.stroke ? 2 : -1
        capStyle: ShapePath.RoundCap
        joinStyle: ShapePath.RoundJoin
        PathSvg { path: part ? (part.fill || part.stroke || "") : "" }
    }

    Shape {
        width: 24
        height: 24
        scale: icon.size / 24
        transformOrigin: Item.TopLeft
        // Multisampling smooths the edges on the GPU; the software renderer antialiases itself.
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.samples: 4
        layer.smooth: true
        layer.textureSize: Qt.size(Math.ceil(icon.size * 2), Math.ceil(icon.size * 2))

        Part { part: icon.parts[0] }
        Part { part: icon.parts.length > 1 ? icon.parts[1] : null }
        Part { part: icon.parts.length > 2 ? icon.parts[2] : null }
    }
}
