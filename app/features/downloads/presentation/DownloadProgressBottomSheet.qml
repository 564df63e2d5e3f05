import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.Downloads
// The running downloads of one title: "Active Downloads" and a card per download with its
// progress and a close button that cancels it. The sheet closes itself, once, when the title has
// no running download left (completed or cancelled).
AppBottomSheet {
    id: sheet

    property int mediaId: 0
    property var bloc: AppControllers.downloadsBloc
    readonly property var downloads: bloc ? (bloc.activeDownloads, bloc.activeDownloadsOf(mediaId)) : []
    property bool closedItself: false

    objectName: "downloadProgressSheet"
    maximumHeightRatio: 0.7

    onDownloadsChanged: {
        if (downloads.length === 0 && !closedItself) {
            closedItself = true
            close()
        }
    }

    Column {
        width: sheet.availableWidth
        spacing: 14
        visible: sheet.downloads.length > 0

        StyledText {
            x: 20
            width: parent.width - 40
            text: "Active Downloads"
            textStyle: TextStyles.titleLarge
        }

        Repeater {
            model: sheet.downloads
            delegate: Rectangle {
                id: card
                required property var modelData
                objectName: "progressCard_" + modelData.downloadKey
                x: 20
                width: sheet.availableWidth - 40
                height: cardColumn.implicitHeight + 28
                radius: 16
                color: AppTheme.surfaceElevated

                Column {
                    id: cardColumn
                    x: 14
                    y: 14
                    width: parent.width - 28
                    spacing: 10
                    Item {
                        width: parent.width
                        height: 36
                        StyledText {
                            anchors { left: parent.left; right: cancelButton.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            text: card.modelData.title
                            textStyle: TextStyles.titleSmall
                        }
                        Rectangle {
                            id: cancelButton
                            objectName: "cancelDownloadButton"
                            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                            width: 36
                            height: 36
                            radius: 18
                            activeFocusOnTab: true
                            color: AppTheme.withAlpha(AppTheme.error, 0.14)
                            Accessible.role: Accessible.Button
                            Accessible.name: "Cancel download"
                            Dpad.onActivated: sheet.cancel(card.modelData.downloadKey)
                            Keys.onReturnPressed: sheet.cancel(card.modelData.downloadKey)
                            Keys.onEnterPressed: sheet.cancel(card.modelData.downloadKey)
                            Keys.onSpacePressed: sheet.cancel(card.modelData.downloadKey)
                            Accessible.onPressAction: sheet.cancel(card.modelData.downloadKey)
                            DownloadsIcon { anchors.centerIn: parent; name: "close"; size: 20; color: AppTheme.error }
                            FocusRing {}
                            TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: sheet.cancel(card.modelData.downloadKey) }
                        }
                    }
                    Item {
                        width: parent.width
                        height: 20
                        StyledText {
                            anchors.left: parent.left
                            text: "Progress: " + card.modelData.percent + "%"
                            textStyle: TextStyles.bodySmall
                        }
                        StyledText {
                            objectName: "progressText"
                            anchors.right: parent.right
                            text: card.modelData.progress > 0 ? card.modelData.percent + "% completed" : "Starting..."
                            textStyle: TextStyles.labelMedium
                            color: AppTheme.primary
                        }
                    }
                    ProgressBar {
                        width: parent.width
                        from: 0
                        to: 1
                        value: card.modelData.progress
                        indeterminate: card.modelData.progress <= 0
                    }
                }
            }
        }
    }

    function cancel(downloadKey) {
        Haptics.medium()
        if (bloc)
            bloc.cancelDownload(downloadKey)
    }
}
