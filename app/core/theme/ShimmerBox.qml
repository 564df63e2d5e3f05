import QtQuick
import Tavelo.Core
// A pulsing placeholder block: a left-to-right gradient of surface-elevated, surface-container at
// 80 % and surface-elevated, with stops v − 0.3, v, v + 0.3 (clamped), where v (`value`) is the
// owning screen's repeating animation, so every block of a skeleton pulses together:
//     property real shimmer: 0
//     NumberAnimation on shimmer { from: 0; to: 1; duration: 1400; loops: Animation.Infinite }
//     ShimmerBox { width: 120; height: 180; radius: 12; value: page.shimmer }
// With `animated: false` it is a plain surface-elevated block.
Rectangle {
    id: box

    property real value: 0
    property bool animated: true
    readonly property list<real> stops: Shimmer.stops(value)

    color: AppTheme.surfaceElevated
    gradient: animated ? shine : null

    Gradient {
        id: shine
        orientation: Gradient.Horizontal
        GradientStop { position: box.stops[0]; color: AppTheme.surfaceElevated }
        GradientStop { position: box.stops[1]; color: AppTheme.withAlpha(AppTheme.surfaceContainer, 0.8) }
        GradientStop { position: box.stops[2]; color: AppTheme.surfaceElevated }
    }
}
