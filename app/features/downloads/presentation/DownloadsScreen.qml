import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.Downloads
// The "/downloads" page, one layout for every form (the list narrows to 760 on wide windows): a
// back button, "Downloads" and the storage badge; then the running downloads under
// "DOWNLOADING (n)" and the saved ones, newest first, under "COMPLETED" (the label only when both
// sections show). A saved download plays offline on a tap; its close button asks before deleting.
FocusScope {
    id: screen

    property RoutePage route
    property var bloc: AppControllers.downloadsBloc
    readonly property bool loaded: !!bloc && bloc.status.loaded
    readonly property bool failed: !!bloc && bloc.status.error
    readonly property var active: loaded ? bloc.activeDownloads : []
    readonly property var items: loaded ? bloc.items : []
    // Saved files play on the offline player when the app has one.
    readonly property bool canPlayOffline: Router.hasPage("/player")
    readonly property real sideMargin: width > 700 ? 32 : 16
    readonly property alias deleteDialog: deleteDialog

    objectName: "downloadsScreen"

    Component.onCompleted: {
        if (bloc)
            bloc.load()
        if (FormFactor.isTv)
            Qt.callLater(() => backButton.forceActiveFocus())
    }

    function back() {
        Haptics.selection()
        if (route)
            Router.popPage(route)
        else
            Router.pop()
    }

    function play(item) {
        Haptics.light()
        Router.push("/player", {
            isOffline: true,
            streamUrl: item.filePath,
            title: item.title,
            subtitle: "Offline Mode • " + item.quality,
            mediaType: item.mediaType,
            mediaId: item.id
        })
    }

    function askDelete(item) {
        deleteDialog.item = item
        deleteDialog.open()
    }

    Rectangle { anchors.fill: parent; color: AppTheme.background }

    FocusRegion {
        id: content
        regionName: "downloads_content"
        anchors.fill: parent
        focus: true
        initialItem: backButton

        Item {
            id: topBar
            width: parent.width
            height: 72
            FocusScope {
                id: backButton
                objectName: "backButton"
                anchors { left: parent.left; leftMargin: screen.sideMargin; verticalCenter: parent.verticalCenter }
                width: 44
                height: 44
                activeFocusOnTab: true
                Accessible.role: Accessible.Button
                Accessible.name: "Back"
                Dpad.onActivated: screen.back()
                Keys.onReturnPressed: screen.back()
                Keys.onEnterPressed: screen.back()
                Keys.onSpacePressed: screen.back()
                Accessible.onPressAction: screen.back()
                Rectangle {
                    anchors.fill: parent
                    radius: 22
                    color: AppTheme.withAlpha(AppTheme.textPrimary, backButton.activeFocus ? 0.22 : 0.08)
                    border.width: backButton.activeFocus ? 2 : 1
                    border.color: backButton.activeFocus ? AppTheme.primary : AppTheme.withAlpha(AppTheme.textPrimary, 0.16)
                }
                AppIcon { anchors.centerIn: parent; name: "arrow_back"; size: 22; color: AppTheme.textPrimary }
                FocusRing {}
                TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: screen.back() }
            }
            StyledText {
                anchors { left: backButton.right; leftMargin: 16; verticalCenter: parent.verticalCenter }
                text: "Downloads"
                textStyle: TextStyles.headlineSmall
            }
            Rectangle {
                objectName: "storageBadge"
                visible: screen.loaded && screen.items.length > 0
                anchors { right: parent.right; rightMargin: screen.sideMargin; verticalCenter: parent.verticalCenter }
                width: badgeText.implicitWidth + 24
                height: 32
                radius: 16
                color: AppTheme.withAlpha(AppTheme.primary, 0.14)
                border.width: 1
                border.color: AppTheme.withAlpha(AppTheme.primary, 0.4)
                StyledText {
                    id: badgeText
                    objectName: "storageBadgeText"
                    anchors.centerIn: parent
                    text: "Storage: " + (screen.bloc ? screen.bloc.storageUsed : "")
                    textStyle: TextStyles.labelMedium
                    color: AppTheme.primary
                }
            }
        }

        StyledText {
            objectName: "errorText"
            anchors.centerIn: parent
            visible: screen.failed
            text: "Failed to load downloads"
            textStyle: TextStyles.titleMedium
        }

        EmptyState {
            objectName: "emptyState"
            anchors.centerIn: parent
            visible: screen.loaded && screen.active.length === 0 && screen.items.length === 0
            icon: "download"
            title: "No Downloaded Media"
            message: "Movies and series downloaded for offline playback will appear here."
        }

        Flickable {
            id: page
            objectName: "downloadsList"
            anchors { top: topBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
            visible: screen.loaded && (screen.active.length > 0 || screen.items.length > 0)
            contentWidth: width
            contentHeight: column.height + 40
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: column
                x: Math.max(screen.sideMargin, (page.width - width) / 2)
                y: 8
                width: Math.min(760, page.width - 2 * screen.sideMargin)
                spacing: 12

                StyledText {
                    objectName: "downloadingLabel"
                    visible: screen.active.length > 0
                    text: "DOWNLOADING (" + screen.active.length + ")"
                    textStyle: TextStyles.labelLarge
                    color: AppTheme.textSecondary
                }
                Repeater {
                    model: screen.active
                    delegate: ActiveDownloadCard {
                        required property var modelData
                        objectName: "activeCard_" + modelData.downloadKey
                        width: column.width
                        download: modelData
                        onCancelRequested: key => {
                            Haptics.medium()
                            screen.bloc.cancelDownload(key)
                        }
                    }
                }

                StyledText {
                    objectName: "completedLabel"
                    visible: screen.active.length > 0 && screen.items.length > 0
                    topPadding: 8
                    text: "COMPLETED"
                    textStyle: TextStyles.labelLarge
                    color: AppTheme.textSecondary
                }
                Repeater {
                    model: screen.items
                    delegate: DownloadRecordCard {
                        required property var modelData
                        objectName: "recordCard_" + modelData.downloadKey
                        width: column.width
                        item: modelData
                        playable: screen.canPlayOffline
                        onPlayRequested: screen.play(modelData)
                        onDeleteRequested: screen.askDelete(modelData)
                    }
                }
            }
        }
    }

    AppDialog {
        id: deleteDialog
        objectName: "deleteDownloadDialog"
        property var item: null
        title: "Delete Download"
        maximumWidth: 460
        onOpened: cancelDeleteButton.forceActiveFocus()

        Column {
            width: deleteDialog.availableWidth
            spacing: 24
            StyledText {
                objectName: "deleteDialogText"
                width: parent.width
                wrapMode: Text.WordWrap
                text: deleteDialog.item
                      ? "Remove \"" + deleteDialog.item.title + " (" + deleteDialog.item.quality + ")\" from your downloaded files?"
                      : ""
                textStyle: TextStyles.bodyMedium
            }
            Row {
                anchors.right: parent.right
                spacing: 12
                OutlinedButton {
                    id: cancelDeleteButton
                    objectName: "cancelDeleteButton"
                    text: "Cancel"
                    activeFocusOnTab: true
                    onClicked: deleteDialog.close()
                }
                FilledButton {
                    objectName: "confirmDeleteButton"
                    text: "Delete"
                    activeFocusOnTab: true
                    onClicked: screen.confirmDelete()
                }
            }
        }
    }

    function confirmDelete() {
        const item = deleteDialog.item
        deleteDialog.close()
        if (item && bloc)
            bloc.deleteItem(item)
    }
}
