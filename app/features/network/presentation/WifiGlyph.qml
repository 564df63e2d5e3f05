import QtQuick
import QtQuick.Shapes

// The Wi-Fi sign (three arcs over a dot), crossed out when `crossed`; stroked on a 24 × 24 grid.
Item {
    id: glyph

    property real size: 24
    property color color: "white"
    property bool crossed: false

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
            PathSvg {
                path: "M2.1 9.1 A14 14 0 0 1 21.9 9.1 M5.3 12.3 A9.5 9.5 0 0 1 18.7 12.3"
                      + " M8.5 15.5 A5 5 0 0 1 15.5 15.5 M12 18.6 A0.6 0.6 0 1 1 12 19.8"
                      + " A0.6 0.6 0 1 1 12 18.6"
                      + (glyph.crossed ? " M3.5 3.5 L20.5 20.5" : "")
            }
        }
    }
}
