import QtQuick
import Tavelo.Core
// A section heading of the library pages with an optional action on the right: "See All" (text)
// or an icon button with a tooltip (the add button of the folders).
Item {
    id: heading

    property string text
    property string actionText
    property string actionIcon
    property string actionTooltip
    property bool actionVisible: actionText !== "" || actionIcon !== ""
    readonly property alias action: actionButton

    signal actionTriggered()

    implicitHeight: 40

    StyledText {
        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
        text: heading.text
        textStyle: TextStyles.titleLarge
    }
    FocusScope {
        id: actionButton
        objectName: "sectionAction"
        visible: heading.actionVisible
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        width: heading.actionText !== "" ? actionLabel.implicitWidth + 24 : 36
        height: 36
        function trigger() {
            Haptics.light()
            heading.actionTriggered()
        }
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: heading.actionText !== "" ? heading.actionText : heading.actionTooltip
        Accessible.description: heading.text
        Accessible.focusable: true
        Accessible.onPressAction: trigger()
        Dpad.onActivated: trigger()
        Keys.onReturnPressed: trigger()
        Keys.onEnterPressed: trigger()
        Keys.onSpacePressed: trigger()
        Rectangle {
            anchors.fill: parent
            radius: 18
            color: actionButton.activeFocus && FormFactor.isTv ? "white"
                                            : actionHover.hovered ? AppTheme.surfaceElevated
                                                                  : heading.actionIcon !== "" ? AppTheme.withAlpha(AppTheme.primary, 0.15) : "transparent"
        }
        StyledText {
            id: actionLabel
            anchors.centerIn: parent
            visible: heading.actionText !== ""
            text: heading.actionText
            textStyle: TextStyles.labelLarge
            color: actionButton.activeFocus && FormFactor.isTv ? "black" : AppTheme.primaryForeground
        }
        AppIcon {
            anchors.centerIn: parent
            visible: heading.actionIcon !== ""
            name: heading.actionIcon
            size: 20
            color: AppTheme.primary
        }
        Rectangle {
            objectName: "actionTooltip"
            visible: heading.actionTooltip !== "" && actionHover.hovered
            anchors { bottom: parent.top; bottomMargin: 6; right: parent.right }
            width: tipText.implicitWidth + 16
            height: tipText.implicitHeight + 10
            radius: 6
            color: AppTheme.surfaceElevated
            StyledText { id: tipText; anchors.centerIn: parent; text: heading.actionTooltip; textStyle: TextStyles.bodySmall; color: AppTheme.textPrimary }
        }
        FocusRing { radius: 20 }
        HoverHandler { id: actionHover; cursorShape: Qt.PointingHandCursor }
        TapHandler {
            gesturePolicy: TapHandler.ReleaseWithinBounds
            onTapped: {
                Haptics.light()
                heading.actionTriggered()
            }
        }
    }
}
