import QtQuick
import Tavelo.Core
// The keyboard focus ring of the desktop and phone forms: a 2-pixel outline in the accent colour
// around its parent while the parent (or `target`) has the active focus. The television draws its
// own focus (white borders and scale) and shows none.
//
//     Item { activeFocusOnTab: true; FocusRing { radius: 16 } }
Rectangle {
    id: ring

    property Item target: parent
    // How far the ring stands out from the control (negative: inside it).
    property real outset: 2
    // Controls pass their `visualFocus`, so that a mouse press that focuses them draws no ring.
    property bool shown: target !== null && target.activeFocus

    objectName: "focusRing"
    anchors.fill: parent
    anchors.margins: -outset
    color: "transparent"
    border.width: 2
    border.color: AppTheme.primary
    radius: 8
    z: 100
    visible: shown && !FormFactor.isTv
    // Not a control of its own to assistive technology.
    Accessible.ignored: true
}
