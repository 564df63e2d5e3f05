import QtQuick
import QtQuick.Templates as T
import QtQuick.Controls.impl
import Tavelo.Core
// The theme's text field: filled with the surface-container colour, corner radius 20, content
// padding 18 × 16, no border at rest, an accent border of 1.5 while focused, and the error colour
// (1.0, 1.5 focused) while `error` is set. Optional leading and trailing icons in the secondary
// text colour.
T.TextField {
    id: control

    property bool error: false
    property url leadingIcon
    property url trailingIcon
    readonly property real iconSpace: 40

    implicitWidth: implicitBackgroundWidth + leftInset + rightInset
                   || Math.max(contentWidth, placeholder.implicitWidth) + leftPadding + rightPadding
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding,
                             placeholder.implicitHeight + topPadding + bottomPadding)

    leftPadding: 18 + (leadingIcon.toString().length > 0 ? iconSpace - 6 : 0)
    rightPadding: 18 + (trailingIcon.toString().length > 0 ? iconSpace - 6 : 0)
    topPadding: 16
    bottomPadding: 16
    font: TextStyles.bodyLarge.font
    color: AppTheme.textPrimary
    placeholderTextColor: AppTheme.textSecondary
    selectionColor: AppTheme.withAlpha(AppTheme.primary, 0.4)
    selectedTextColor: AppTheme.textPrimary
    verticalAlignment: TextInput.AlignVCenter

    Accessible.name: placeholderText

    cursorDelegate: Rectangle {
        width: 2
        color: AppTheme.primary
        visible: control.activeFocus && !control.readOnly && control.selectionStart === control.selectionEnd
    }

    PlaceholderText {
        id: placeholder
        x: control.leftPadding
        y: control.topPadding
        width: control.width - (control.leftPadding + control.rightPadding)
        height: control.height - (control.topPadding + control.bottomPadding)
        text: control.placeholderText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: control.verticalAlignment
        elide: Text.ElideRight
        renderType: control.renderType
        visible: !control.length && !control.preeditText
    }

    background: Rectangle {
        implicitWidth: 200
        implicitHeight: 56
        radius: 20
        color: AppTheme.surfaceContainer
        border.width: control.error ? (control.activeFocus ? 1.5 : 1.0) : (control.activeFocus ? 1.5 : 0)
        border.color: control.error ? AppTheme.error : AppTheme.primary

        FocusRing {
            target: control
            radius: 22
        }

        ColorImage {
            visible: control.leadingIcon.toString().length > 0
            source: control.leadingIcon
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            sourceSize: Qt.size(22, 22)
            color: AppTheme.textSecondary
        }
        ColorImage {
            visible: control.trailingIcon.toString().length > 0
            source: control.trailingIcon
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            sourceSize: Qt.size(22, 22)
            color: AppTheme.textSecondary
        }
    }
}
