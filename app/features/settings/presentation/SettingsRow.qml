import QtQuick
import Tavelo.Core
// One row of a settings card: icon, label (and an optional explanation below it), the current
// value in the accent colour and, when it can be chosen, a chevron.
FocusScope {
    id: row

    property string icon
    property string label
    property string value
    property string detail
    property bool tappable: true

    signal tapped()

    function choose() {
        if (!row.tappable)
            return
        Haptics.selection()
        row.tapped()
    }

    implicitHeight: Math.max(60, textColumn.implicitHeight + 24)
    activeFocusOnTab: tappable
    Accessible.role: Accessible.Button
    Accessible.name: label + ": " + value
    Dpad.onActivated: row.choose()
    Keys.onEnterPressed: row.choose()
    Keys.onSpacePressed: row.choose()
    Accessible.onPressAction: row.choose()
    Keys.onReturnPressed: row.choose()

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: row.activeFocus ? AppTheme.withAlpha(AppTheme.primary, 0.18)
                               : hover.hovered && row.tappable ? AppTheme.withAlpha(AppTheme.textPrimary, 0.05)
                                                               : "transparent"
        border.width: row.activeFocus ? 2 : 0
        border.color: AppTheme.primary
    }
    AppIcon {
        id: iconItem
        anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
        name: row.icon
        size: 22
        color: AppTheme.textSecondary
    }
    Column {
        id: textColumn
        anchors {
            left: iconItem.right; leftMargin: 14; right: valueText.left; rightMargin: 12
            verticalCenter: parent.verticalCenter
        }
        spacing: 2
        StyledText {
            width: parent.width
            text: row.label
            textStyle: TextStyles.labelLarge
            elide: Text.ElideRight
        }
        StyledText {
            objectName: "rowDetail"
            width: parent.width
            visible: row.detail !== ""
            text: row.detail
            textStyle: TextStyles.bodySmall
            wrapMode: Text.WordWrap
        }
    }
    StyledText {
        id: valueText
        objectName: "rowValue"
        anchors { right: chevron.visible ? chevron.left : parent.right; rightMargin: chevron.visible ? 6 : 16; verticalCenter: parent.verticalCenter }
        width: Math.min(implicitWidth, row.width * 0.45)
        text: row.value
        textStyle: TextStyles.labelMedium
        color: AppTheme.primaryForeground
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignRight
    }
    AppIcon {
        id: chevron
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        visible: row.tappable
        name: "chevron_right"
        size: 18
        color: AppTheme.textSecondary
    }
    HoverHandler { id: hover; cursorShape: row.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor }
    FocusRing { radius: 14 }
    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; enabled: row.tappable; onTapped: row.choose() }
}
