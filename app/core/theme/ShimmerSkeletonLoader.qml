import QtQuick
import Qt5Compat.GraphicalEffects
import Tavelo.Core
// A list-shaped loading placeholder with a sliding shine: `rowCount` rows 70 high (inset 16 × 14),
// painted through a diagonal gradient of surface-elevated at 30 %, 90 % and 30 % (stops 0.1, 0.3,
// 0.4) that travels across once every 1500 ms. It does not scroll; its height fits its rows.
Item {
    id: loader

    property int rowCount: 5
    property real value: 0

    implicitWidth: 360
    implicitHeight: rows.implicitHeight

    NumberAnimation on value {
        from: 0
        to: 1
        duration: 1500
        loops: Animation.Infinite
        running: loader.visible
    }

    Column {
        id: rows
        width: loader.width
        visible: false
        Repeater {
            model: loader.rowCount
            delegate: Item {
                width: rows.width
                height: 70 + 2 * 14
                Rectangle {
                    anchors.fill: parent
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    anchors.topMargin: 14
                    anchors.bottomMargin: 14
                    radius: 16
                    color: AppTheme.surfaceElevated
                    border.width: 1
                    border.color: AppTheme.withAlpha(AppTheme.outline, 0.3)
                }
            }
        }
    }

    LinearGradient {
        id: shine
        anchors.fill: rows
        visible: false
        // From (−1, −0.3) to (1, 0.3) in alignment terms, slid sideways by width × (2v − 0.5).
        readonly property real shift: Shimmer.shineShift(width, loader.value)
        start: Qt.point(shift, height * 0.35)
        end: Qt.point(shift + width, height * 0.65)
        gradient: Gradient {
            GradientStop { position: 0.1; color: AppTheme.withAlpha(AppTheme.surfaceElevated, 0.3) }
            GradientStop { position: 0.3; color: AppTheme.withAlpha(AppTheme.surfaceElevated, 0.9) }
            GradientStop { position: 0.4; color: AppTheme.withAlpha(AppTheme.surfaceElevated, 0.3) }
        }
    }

    // Source-in: the shine's colours wherever the rows are drawn.
    OpacityMask {
        anchors.fill: rows
        source: shine
        maskSource: rows
    }
}
