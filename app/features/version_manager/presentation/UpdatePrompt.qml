import QtQuick
import Tavelo.Core
import Tavelo.VersionManager
// The modal update prompt over the pages: a black barrier at 75 %, the card fading in and scaling
// from 0.85 to 1 in 300 ms (ease-out-back; ease-in when closing), and `blurRadius` for the page
// behind. A forced update cannot be closed by the barrier, Escape or back, and has no "Later".
FocusScope {
    id: prompt

    property string version
    property bool forceUpdate: false
    property string releaseNotes
    property string errorMessage

    readonly property bool opened: d.opened
    // 0 closed … 1 open, linear over the 300 ms.
    readonly property real progress: d.progress
    readonly property real blurRadius: d.progress * 8

    readonly property string titleText: forceUpdate ? "Update Required" : "New Update Available"
    readonly property string versionText: "Version " + version + " is ready"
    readonly property string notesText: releaseNotes.length > 0
        ? releaseNotes
        : "A new version of Tavelo is available with performance improvements and bug fixes."

    signal updateRequested()

    function openFor(model) {
        version = model.version
        forceUpdate = model.forceUpdate
        releaseNotes = model.releaseNotes
        open()
    }
    function open() {
        if (d.opened)
            return
        d.opened = true
        closeAnimation.stop()
        openAnimation.restart()
        forceActiveFocus()
    }
    // The barrier and the back key: ignored for a forced update.
    function dismiss() {
        if (!forceUpdate)
            close()
    }
    function close() {
        if (!d.opened)
            return
        d.opened = false
        openAnimation.stop()
        closeAnimation.restart()
    }

    objectName: "updatePrompt"
    visible: d.opened || d.progress > 0
    focus: d.opened

    QtObject {
        id: d
        property bool opened: false
        property real progress: 0
        property real cardScale: 0.85
    }

    ParallelAnimation {
        id: openAnimation
        NumberAnimation { target: d; property: "progress"; to: 1; duration: 300 }
        NumberAnimation { target: d; property: "cardScale"; to: 1; duration: 300; easing.type: Easing.OutBack }
    }
    ParallelAnimation {
        id: closeAnimation
        NumberAnimation { target: d; property: "progress"; to: 0; duration: 300; easing.type: Easing.InQuad }
        NumberAnimation { target: d; property: "cardScale"; to: 0.85; duration: 300; easing.type: Easing.InQuad }
    }

    Rectangle {
        id: barrier
        objectName: "updateBarrier"
        anchors.fill: parent
        color: "black"
        opacity: 0.75 * d.progress
        Accessible.role: Accessible.Dialog
        Accessible.name: "Update Dialog"
    }
    MouseArea {
        anchors.fill: parent
        enabled: prompt.visible
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        onClicked: prompt.dismiss()
        onWheel: wheel => wheel.accepted = true
    }

    Rectangle {
        id: card
        objectName: "updateCard"
        anchors.centerIn: parent
        width: Math.min(420, prompt.width - 32)
        height: content.implicitHeight + 56
        radius: 24
        color: AppTheme.surfaceElevated
        border.color: AppTheme.withAlpha(AppTheme.outline, 0.4)
        border.width: 1
        opacity: d.progress
        scale: d.cardScale

        // Clicks on the card never reach the barrier.
        MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 28 }
            spacing: 0

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 72
                height: 72
                radius: 36
                color: AppTheme.withAlpha(AppTheme.primary, 0.15)
                UpdateGlyph { anchors.centerIn: parent; size: 36; color: AppTheme.primary }
            }
            Item { width: 1; height: 20 }
            Text {
                objectName: "updateTitle"
                textFormat: Text.PlainText
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: prompt.titleText
                color: AppTheme.textPrimary
                font.pixelSize: 22
                font.weight: Font.Bold
                wrapMode: Text.WordWrap
            }
            Item { width: 1; height: 6 }
            Text {
                objectName: "updateVersion"
                textFormat: Text.PlainText
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: prompt.versionText
                color: AppTheme.primary
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
            Item { width: 1; height: 16 }
            Text {
                objectName: "updateNotes"
                textFormat: Text.PlainText
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: prompt.notesText
                color: AppTheme.textSecondary
                font.pixelSize: 14
                lineHeight: 1.3
                wrapMode: Text.WordWrap
                maximumLineCount: 10
                elide: Text.ElideRight
            }
            Item { width: 1; height: prompt.errorMessage.length > 0 ? 12 : 0 }
            Text {
                objectName: "updateError"
                textFormat: Text.PlainText
                width: parent.width
                visible: prompt.errorMessage.length > 0
                horizontalAlignment: Text.AlignHCenter
                text: prompt.errorMessage
                color: AppTheme.error
                font.pixelSize: 13
                wrapMode: Text.WordWrap
            }
            Item { width: 1; height: 24 }
            Row {
                id: buttons
                width: parent.width
                spacing: 12
                readonly property real unit: (width - (laterButton.visible ? spacing : 0)) / (laterButton.visible ? 3 : 1)

                OutlinedButton {
                    id: laterButton
                    objectName: "laterButton"
                    visible: !prompt.forceUpdate
                    width: buttons.unit
                    text: "Later"
                    onClicked: prompt.close()
                }
                FilledButton {
                    id: updateButton
                    objectName: "updateNowButton"
                    width: laterButton.visible ? buttons.unit * 2 : buttons.width
                    text: "Update Now"
                    focus: true
                    onClicked: prompt.updateRequested()
                }
            }
        }
    }

    Keys.onPressed: event => {
        if (!d.opened)
            return
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back
                || RemoteKeys.action(event.key, event.modifiers) === RemoteKeys.Back) {
            prompt.dismiss()
            event.accepted = true
        } else if (event.key === Qt.Key_Left || event.key === Qt.Key_Right) {
            // Two buttons: left and right move between them, the page below never sees the keys.
            if (laterButton.visible)
                (event.key === Qt.Key_Left ? laterButton : updateButton).forceActiveFocus()
            event.accepted = true
        } else if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
            event.accepted = true
        }
    }
}
