import QtQuick
import QtQuick.Templates as T
import Tavelo.Core
// The theme's snack bar: a detached card floating above the bottom edge, surface-elevated fill,
// primary text, corner radius 18, with an optional action. A new message replaces the current one.
T.Popup {
    id: bar

    property string message
    property string actionText
    property var action: null
    // A confirmation that something started or worked: white text on green.
    property bool success: false
    property int timeout: 4000
    property real maximumWidth: 600

    // Shows `message` for `timeout` ms; `actionText` adds a button that runs `onAction`.
    function show(text, actionLabel, onAction, succeeded) {
        message = text
        success = succeeded === true
        actionText = actionLabel || ""
        action = onAction || null
        if (opened)
            hideTimer.restart()
        else
            open()
    }

    parent: T.Overlay.overlay
    modal: false
    focus: false
    closePolicy: T.Popup.NoAutoClose
    width: parent ? Math.min(parent.width - 30, maximumWidth) : 0
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height - 10 : 0
    padding: 0
    leftPadding: 16
    rightPadding: actionText.length > 0 ? 8 : 16
    topPadding: 14
    bottomPadding: 14

    onOpened: hideTimer.restart()
    onClosed: hideTimer.stop()

    Timer {
        id: hideTimer
        interval: bar.timeout
        onTriggered: bar.close()
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 150 }
    }

    background: Rectangle {
        radius: 18
        color: bar.success ? "#2E7D32" : AppTheme.surfaceElevated
    }

    contentItem: Item {
        implicitHeight: Math.max(label.implicitHeight, actionButton.visible ? actionButton.implicitHeight : 0)
        StyledText {
            id: label
            anchors.left: parent.left
            anchors.right: actionButton.visible ? actionButton.left : parent.right
            anchors.rightMargin: actionButton.visible ? 8 : 0
            anchors.verticalCenter: parent.verticalCenter
            text: bar.message
            textStyle: TextStyles.bodyMedium
            color: bar.success ? "white" : AppTheme.textPrimary
            wrapMode: Text.WordWrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
        T.Button {
            id: actionButton
            visible: bar.actionText.length > 0
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: bar.actionText
            padding: 8
            contentItem: StyledText {
                text: actionButton.text
                textStyle: TextStyles.labelLarge
                color: AppTheme.primaryForeground
            }
            background: Rectangle {
                radius: 12
                color: actionButton.down || actionButton.hovered || actionButton.visualFocus
                       ? AppTheme.withAlpha(AppTheme.primaryForeground, 0.12) : "transparent"
            }
            onClicked: {
                const run = bar.action
                bar.close()
                if (run)
                    run()
            }
        }
    }
}
