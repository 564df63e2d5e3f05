import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import QtQuick.Controls.Material.impl
import Tavelo.Core
// The theme's filled button: accent fill, on-accent content, at least 52 high, padding 22 × 14,
// corner radius 18, text 15 / bold, ripple feedback, a ring while
// focused from the keyboard.
T.Button {
    id: control

    readonly property color contentColor: enabled ? AppTheme.onPrimary
                                                  : AppTheme.withAlpha(AppTheme.textPrimary, 0.38)

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    horizontalPadding: 22
    verticalPadding: 14
    spacing: 8
    font.pixelSize: 15
    font.weight: Font.Bold
    font.capitalization: Font.MixedCase
    icon.width: 20
    icon.height: 20
    icon.color: contentColor

    // Enter works as Space does: a keyboard user's usual key for a button.
    Keys.onReturnPressed: control.clicked()
    Keys.onEnterPressed: control.clicked()
    // Named even before an assistive technology asks (the style sets these only then).
    Accessible.role: Accessible.Button
    Accessible.name: text

    contentItem: IconLabel {
        spacing: control.spacing
        mirrored: control.mirrored
        display: control.display
        icon: control.icon
        text: control.text
        font: control.font
        color: control.contentColor
    }

    background: Rectangle {
        implicitWidth: 64
        implicitHeight: 52
        radius: 18
        color: control.enabled ? AppTheme.primary : AppTheme.withAlpha(AppTheme.textPrimary, 0.12)

        Ripple {
            anchors.fill: parent
            clipRadius: 18
            pressed: control.pressed
            anchor: control
            active: control.enabled && (control.down || control.visualFocus || control.hovered)
            color: AppTheme.withAlpha(control.contentColor, 0.12)
        }
        FocusRing {
            target: control
            shown: control.visualFocus
            radius: 20
        }
    }
}
