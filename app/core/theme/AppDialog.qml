import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Tavelo.Core
// The theme's dialog: surface-container fill, corner radius 28, centred, modal. The title uses the
// headline-small style and the body text the body-medium style; buttons go in `footer` (for
// example a DialogButtonBox or a Row of FilledButton / OutlinedButton).
T.Dialog {
    id: dialog

    property real maximumWidth: 560

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    focus: true
    width: Math.min(implicitWidth, parent ? parent.width - 48 : implicitWidth, maximumWidth)

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding,
                            implicitHeaderWidth, implicitFooterWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding
                             + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                             + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))
    padding: 24
    topPadding: title.length > 0 ? 16 : 24

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150; easing.type: Easing.OutCubic }
        NumberAnimation { property: "scale"; from: 0.92; to: 1; duration: 150; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 }
    }

    // The content is its own focus region, so a remote control moves within the popup.
    contentItem: FocusRegion {
        regionName: "dialog"
    }

    background: Rectangle {
        radius: 28
        color: AppTheme.surfaceContainer
        PressBlocker {}
    }

    header: StyledText {
        visible: dialog.title.length > 0
        text: dialog.title
        textStyle: TextStyles.headlineSmall
        wrapMode: Text.WordWrap
        topPadding: 24
        leftPadding: 24
        rightPadding: 24
    }

    T.Overlay.modal: Rectangle {
        color: AppTheme.withAlpha("black", 0.54)
    }
}
