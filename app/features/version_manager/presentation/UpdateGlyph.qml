import QtQuick
import QtQuick.Shapes

// The update sign: a circular arrow around a downward arrow, stroked on a 24 × 24 grid.
Item {
    id: glyph

    property real size: 24
    property color color: "white"

    implicitWidth: size
    implicitHeight: size

    Shape {
        width: 24
        height: 24
        scale: glyph.size / 24
        transformOrigin: Item.TopLeft
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.samples: 4

        ShapePath {
            fillColor: "transparent"
            strokeColor: glyph.color
            strokeWidth: 2
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: "M20.5 12 A8.5 8.5 0 1 1 17.5 5.5 M18.5 2.5 V6.2 H14.8 M12 7.5 V15.5 M8.8 12.5 L12 15.7 L15.2 12.5" }
        }
    }
}
