import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Tavelo.Core
import Tavelo.Downloads
// "Storage Management": the app cache and the downloaded media with their sizes, each with a
// "Clear" button enabled while there is something to clear. Clearing downloads asks first. The
// figures are measured when the sheet opens and after each clearing.
AppBottomSheet {
    id: sheet

    property var bloc: AppControllers.downloadsBloc
    readonly property int itemCount: bloc && bloc.status.loaded ? bloc.items.length : 0
    readonly property alias storage: storage
    readonly property alias confirmDialog: confirmDialog

    objectName: "storageManagerSheet"

    StorageManager {
        id: storage
        bloc: sheet.bloc
        onCacheCleared: SnackBars.show("App cache cleared successfully.")
        onDownloadsCleared: {
            if (sheet.opened)
                SnackBars.show("Downloaded media and orphaned files cleared.")
        }
    }

    Component.onCompleted: storage.recompute()

    function downloadsLine() {
        if (itemCount === 0 && storage.downloadBytes > 0)
            return "0 items saved (Contains incomplete/orphaned files)."
        if (itemCount === 1)
            return "1 item saved for offline playback."
        return itemCount + " items saved for offline playback."
    }

    function askClearDownloads() {
        Haptics.medium()
        confirmDialog.open()
    }

    Column {
        width: sheet.availableWidth
        spacing: 16

        StyledText {
            x: 20
            width: parent.width - 40
            text: "Storage Management"
            textStyle: TextStyles.titleLarge
        }

        StorageRow {
            objectName: "cacheRow"
            icon: "cached"
            label: "App Cache"
            detail: "Temporary files, network images, and streaming buffer."
            sizeText: storage.cacheText
            canClear: !storage.isCalculating && storage.cacheBytes >= 1
            onClearRequested: storage.clearCache()
        }
        StorageRow {
            objectName: "downloadsRow"
            icon: "download"
            label: "Downloaded Media"
            detail: sheet.downloadsLine()
            sizeText: storage.downloadText
            canClear: !storage.isCalculating && !storage.deleting && storage.downloadBytes >= 1
            onClearRequested: sheet.askClearDownloads()
        }
        Item { width: 1; height: 8 }
    }

    component StorageRow: Rectangle {
        id: row
        property string icon
        property string label
        property string detail
        property string sizeText
        property bool canClear: false
        signal clearRequested()

        x: 20
        width: sheet.availableWidth - 40
        height: Math.max(76, rowText.implicitHeight + 28)
        radius: 18
        color: AppTheme.surfaceElevated

        Rectangle {
            id: iconCircle
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            width: 44
            height: 44
            radius: 22
            color: AppTheme.withAlpha(AppTheme.primary, 0.14)
            DownloadsIcon { anchors.centerIn: parent; name: row.icon; size: 22; color: AppTheme.primary }
        }
        Column {
            id: rowText
            anchors { left: iconCircle.right; leftMargin: 14; right: sizeColumn.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
            spacing: 3
            StyledText { width: parent.width; text: row.label; textStyle: TextStyles.titleSmall; elide: Text.ElideRight }
            StyledText {
                objectName: "detailText"
                width: parent.width
                text: row.detail
                textStyle: TextStyles.bodySmall
                wrapMode: Text.Wrap
            }
        }
        Column {
            id: sizeColumn
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            spacing: 6
            Item {
                anchors.right: parent.right
                width: Math.max(sizeLabel.implicitWidth, 24)
                height: 22
                StyledText {
                    id: sizeLabel
                    objectName: "sizeText"
                    anchors.right: parent.right
                    visible: !storage.isCalculating
                    text: row.sizeText
                    textStyle: TextStyles.labelLarge
                    color: AppTheme.primary
                }
                BusyIndicator {
                    anchors.right: parent.right
                    width: 22
                    height: 22
                    visible: storage.isCalculating
                    running: visible
                }
            }
            OutlinedButton {
                objectName: "clearButton"
                anchors.right: parent.right
                text: "Clear"
                enabled: row.canClear
                activeFocusOnTab: true
                verticalPadding: 6
                horizontalPadding: 16
                onClicked: row.clearRequested()
            }
        }
    }

    AppDialog {
        id: confirmDialog
        objectName: "deleteAllDialog"
        title: "Delete All Downloads?"
        maximumWidth: 460
        onOpened: cancelAllButton.forceActiveFocus()

        Column {
            width: confirmDialog.availableWidth
            spacing: 24
            StyledText {
                width: parent.width
                wrapMode: Text.WordWrap
                text: "This will remove all downloaded media and orphaned files from your device. This action cannot be undone."
                textStyle: TextStyles.bodyMedium
            }
            Row {
                anchors.right: parent.right
                spacing: 12
                OutlinedButton {
                    id: cancelAllButton
                    objectName: "cancelAllButton"
                    text: "Cancel"
                    activeFocusOnTab: true
                    onClicked: confirmDialog.close()
                }
                FilledButton {
                    objectName: "deleteAllButton"
                    text: "Delete All"
                    activeFocusOnTab: true
                    onClicked: {
                        confirmDialog.close()
                        storage.clearDownloads()
                    }
                }
            }
        }
    }
}
