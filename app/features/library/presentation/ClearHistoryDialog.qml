import QtQuick
import QtQuick.Templates as T
import Tavelo.Core
// "Clear Watch History?": "Cancel" closes, "Clear All" clears the history and closes. On a
// television the two buttons are focusable, "Clear All" first.
AppDialog {
    id: dialog

    property var bloc
    property bool tv: FormFactor.isTv

    function clearAll() {
        if (dialog.bloc)
            dialog.bloc.clearHistory()
        dialog.close()
    }

    objectName: "clearHistoryDialog"
    title: "Clear Watch History?"
    maximumWidth: 460
    onOpened: (dialog.tv ? clearButton : cancelButton).forceActiveFocus()

    // The barrier behind the dialog announces what it guards.
    T.Overlay.modal: Rectangle {
        color: AppTheme.withAlpha("black", 0.54)
        Accessible.role: Accessible.Dialog
        Accessible.name: "Clear History"
    }

    Column {
        width: dialog.availableWidth
        spacing: 24
        StyledText {
            objectName: "dialogText"
            width: parent.width
            text: "This will permanently clear your entire watch history and continue watching queue."
            textStyle: TextStyles.bodyMedium
            wrapMode: Text.WordWrap
        }
        Row {
            anchors.right: parent.right
            spacing: 12
            layoutDirection: dialog.tv ? Qt.RightToLeft : Qt.LeftToRight
            OutlinedButton {
                id: cancelButton
                objectName: "cancelButton"
                text: "Cancel"
                activeFocusOnTab: true
                onClicked: dialog.close()
            }
            FilledButton {
                id: clearButton
                objectName: "clearAllButton"
                text: "Clear All"
                activeFocusOnTab: true
                onClicked: dialog.clearAll()
            }
        }
    }
}
