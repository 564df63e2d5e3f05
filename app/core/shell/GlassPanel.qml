import QtQuick
import Qt5Compat.GraphicalEffects
import Tavelo.Core
// Frosted glass: a blurred copy of what lies behind the panel (`behind`, the item drawn under
// it), the surface-container tint and a thin light border. Used by the phone bar and the rail.
Item {
    id: panel

    // The item whose pixels show through; null draws the tint alone.
    property Item behind: null
    property real radius: 0
    // Which sides carry the border: all four, or the right one only (the rail).
    property bool rightBorderOnly: false

    readonly property bool dark: AppTheme.isDark
    readonly property color fill: Qt.rgba(AppTheme.surfaceContainer.r, AppTheme.surfaceContainer.g,
                                          AppTheme.surfaceContainer.b, dark ? 0.55 : 0.75)
    readonly property color borderColor: Qt.rgba(1, 1, 1, dark ? 0.12 : 0.60)
    // The blur needs shader effects, which the software renderer lacks.
    readonly property bool blurs: behind !== null && GraphicsInfo.api !== GraphicsInfo.Software

    ShaderEffectSource {
        id: capture
        anchors.fill: parent
        visible: false
        live: true
        sourceItem: panel.blurs ? panel.behind : null
        // The part of `behind` under the panel, re-read whenever the panel, any item above it or
        // `behind` moves or resizes (reading their geometry here makes the binding follow it).
        sourceRect: {
            if (!panel.blurs)
                return Qt.rect(0, 0, 0, 0)
            for (let item = panel; item; item = item.parent) {
                item.x; item.y; item.width; item.height
            }
            for (let item = panel.behind; item; item = item.parent) {
                item.x; item.y
            }
            return panel.mapToItem(panel.behind, 0, 0, panel.width, panel.height)
        }
    }
    FastBlur {
        id: blur
        anchors.fill: parent
        source: capture
        // A blur of sigma 30 reaches about 90 px; 64 is the widest FastBlur gives.
        radius: 64
        transparentBorder: false
        // Drawn through the rounded mask below when the panel has round corners.
        visible: panel.blurs && panel.radius <= 0
    }
    Rectangle {
        id: mask
        anchors.fill: parent
        radius: panel.radius
        visible: false
    }
    OpacityMask {
        anchors.fill: parent
        source: blur
        maskSource: mask
        visible: panel.blurs && panel.radius > 0
    }

    Rectangle {
        anchors.fill: parent
        radius: panel.radius
        color: panel.fill
        border.width: panel.rightBorderOnly ? 0 : 1
        border.color: panel.borderColor
    }
    Rectangle {
        visible: panel.rightBorderOnly
        anchors { top: parent.top; bottom: parent.bottom; right: parent.right }
        width: 1
        color: panel.borderColor
    }
}
