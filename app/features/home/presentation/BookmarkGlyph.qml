import QtQuick
import QtQuick.Shapes

// The bookmark mark, filled when the title is in the watchlist and outlined otherwise.
Item {
    id: glyph

    property bool filled: false
    property color color: "white"
    property real size: 22

    implicitWidth: size
    implicitHeight: size

    Shape {
        width: 24
        height: 24
        scale: glyph.size / 24
        transformOrigin: Item.TopLeft
        ShapePath {
            strokeColor: glyph.color
            strokeWidth: 2
            fillColor: glyph.filled ? glyph.color : "transparent"
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: "M6.5 3 H17.5 A1 1 0 0 1 18.5 4 V20.5 L12 16.3 L5.5 20.5 V4 A1 1 0 0 1 6.5 3 Z" }
        }
    }
}
