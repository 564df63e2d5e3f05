import QtQuick
import QtQuick.Templates as T
import Tavelo.Core
// The theme's card: surface-container fill, corner radius 24, flat, no margin. Children go in its
// content area (padding 0 unless set).
T.Pane {
    id: control

    property real radius: 24

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding)
    padding: 0

    background: Rectangle {
        radius: control.radius
        color: AppTheme.surfaceContainer
    }
}
