import QtQuick
import QtQuick.Shapes

// The selector's own glyphs on a 24 × 24 grid: "play" (the native player), "layers" (the second
// server), "globe" (a web player), "chevron" (the trailing arrow).
Item {
    id: glyph

    property string name: "play"
    property real size: 24
    property color color: "white"

    implicitWidth: size
    implicitHeight: size

    readonly property var paths: ({
        "play": { fill: "M8 5 L19 12 L8 19 Z", stroke: "" },
        "layers": { fill: "", stroke: "M12 3 L21 8 L12 13 L3 8 Z M3 12.5 L12 17.5 L21 12.5 M3 16.5 L12 21.5 L21 16.5" },
        "globe": { fill: "", stroke: "M12 3 A9 9 0 1 1 12 21 A9 9 0 1 1 12 3 Z M3 12 H21 M12 3 C8.5 6.5 8.5 17.5 12 21 M12 3 C15.5 6.5 15.5 17.5 12 21" },
        "chevron": { fill: "", stroke: "M9.5 5.5 L16 12 L9.5 18.5" }
    })
    readonly property var path: paths[name] || paths["play"]

    Shape {
        width: 24
        height: 24
        scale: glyph.size / 24
        transformOrigin: Item.TopLeft
        // Multisampling smooths the edges on the GPU; the software renderer antialiases itself.
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.samples: 4
        layer.smooth: true
        layer.textureSize: Qt.size(Math.ceil(glyph.size * 2), Math.ceil(glyph.size * 2))
        ShapePath {
            strokeWidth: glyph.path.stroke.length > 0 ? 2 : -1
            strokeColor: glyph.path.stroke.length > 0 ? glyph.color : "transparent"
            fillColor: glyph.path.fill.length > 0 ? glyph.color : "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: glyph.path.fill.length > 0 ? glyph.path.fill : glyph.path.stroke }
        }
    }
}
