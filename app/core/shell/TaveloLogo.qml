import QtQuick
import QtQuick.Shapes

// The Tavelo mark: a green tile with a play sign cut by a bar, drawn on a 64 × 64 grid and scaled
// to `size`. Its colours are the brand's and do not follow the accent.
Item {
    id: logo

    property real size: 36

    implicitWidth: size
    implicitHeight: size

    Shape {
        width: 64
        height: 64
        scale: logo.size / 64
        transformOrigin: Item.TopLeft
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.samples: 4
        layer.smooth: true
        layer.textureSize: Qt.size(Math.ceil(logo.size * 2), Math.ceil(logo.size * 2))

        ShapePath {
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: 0; y1: 0; x2: 64; y2: 64
                GradientStop { position: 0; color: "#7CF5BC" }
                GradientStop { position: 1; color: "#109A62" }
            }
            PathSvg { path: "M16 0 H48 A16 16 0 0 1 64 16 V48 A16 16 0 0 1 48 64 H16 A16 16 0 0 1 0 48 V16 A16 16 0 0 1 16 0 Z" }
        }
        ShapePath {
            strokeColor: "transparent"
            fillColor: "#06140B"
            // The play sign, with the bar of a T across its top.
            PathSvg { path: "M14 15 H42 V21 H31 L49 32 L25 46.5 V21 H14 Z" }
        }
    }
}
