import QtQuick
import Tavelo.Core
// The search text field of the phone and desktop pages: a magnifier, the hint, and a clear button
// while there is text. Every edit is reported through `edited` (the clear button too, with "").
AppTextField {
    id: field

    signal edited(string text)

    leftPadding: 48
    rightPadding: clearButton.visible ? 48 : 18
    onTextEdited: field.edited(text)

    AppIcon {
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        name: "magnifier"
        size: 20
        color: field.activeFocus ? AppTheme.primary : AppTheme.textSecondary
    }
    Rectangle {
        id: clearButton
        objectName: "clearButton"
        visible: field.text.length > 0
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        width: 28
        height: 28
        radius: 14
        color: clearHover.hovered ? AppTheme.withAlpha(AppTheme.textPrimary, 0.12) : "transparent"
        AppIcon { anchors.centerIn: parent; name: "close"; size: 16; color: AppTheme.textSecondary }
        Pressable {
            id: clearHover
            name: "Clear search"
            radius: 16
            onActivated: {
                field.clear()
                field.edited("")
                field.forceActiveFocus()
            }
        }
    }
}
