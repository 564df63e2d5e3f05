import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.Downloads
// The download source picker of a film or an episode: "Select Download Source", the whole-file
// sources grouped by supplier in tabs, one row per source of the selected supplier with its
// quality and format. A row already downloading says so; another starts the download, after the
// advertisement when one is due, and closes the sheet.
AppBottomSheet {
    id: sheet

    // The page the picker was opened from.
    property Item page: null
    // The title's MediaListModel.
    property var media: null
    property bool isSeries: false
    property var seasonNumber: null
    property var episodeNumber: null
    property var bloc: AppControllers.downloadsBloc
    readonly property alias picker: picker
    property real shimmer: 0

    objectName: "downloadSourcePicker"
    maximumHeightRatio: 0.75

    DownloadSourcePicker {
        id: picker
        bloc: sheet.bloc
        context: sheet.page
        onAlreadyDownloading: SnackBars.show("This quality is already downloading...")
        onDownloadStarting: sheet.close()
        onDownloadStarted: SnackBars.showSuccess("Direct file download started in background!")
    }

    NumberAnimation on shimmer {
        from: 0; to: 1; duration: 1400; loops: Animation.Infinite
        running: sheet.visible && picker.loading
    }

    Component.onCompleted: {
        Haptics.light()
        if (media)
            picker.fetch(media.id, media.mediaType, seasonNumber, episodeNumber)
    }

    function choose(index) {
        Haptics.light()
        picker.choose(index, media ? media.title : "", media ? media.posterUrl : "", isSeries)
    }

    Column {
        width: sheet.availableWidth
        spacing: 16

        StyledText {
            x: 20
            width: parent.width - 40
            text: "Select Download Source"
            textStyle: TextStyles.titleLarge
        }

        // Three placeholder rows while the sources are fetched.
        Column {
            id: placeholders
            objectName: "pickerPlaceholders"
            visible: picker.loading
            x: 20
            width: parent.width - 40
            spacing: 12
            Repeater {
                model: 3
                delegate: ShimmerBox { width: placeholders.width; height: 64; radius: 16; value: sheet.shimmer }
            }
        }

        Column {
            objectName: "pickerEmpty"
            visible: !picker.loading && picker.sourceCount === 0
            width: parent.width
            spacing: 12
            topPadding: 12
            bottomPadding: 24
            DownloadsIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "cloud_off"
                size: 48
                color: AppTheme.textSecondary
            }
            StyledText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "No MovieBox Download Sources Found"
                textStyle: TextStyles.titleMedium
            }
        }

        ListView {
            id: tabs
            objectName: "supplierTabs"
            visible: !picker.loading && picker.sourceCount > 0
            x: 20
            width: parent.width - 40
            height: 44
            orientation: ListView.Horizontal
            spacing: 10
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: picker.suppliers
            delegate: Rectangle {
                id: tab
                required property string modelData
                required property int index
                readonly property bool selected: index === picker.selectedSupplier
                objectName: "supplierTab_" + modelData
                width: tabRow.implicitWidth + 28
                height: 40
                radius: 20
                activeFocusOnTab: true
                color: selected ? AppTheme.primary : AppTheme.surfaceElevated
                border.width: activeFocus ? 2 : 0
                border.color: AppTheme.textPrimary
                Accessible.role: Accessible.PageTab
                Accessible.name: modelData
                Dpad.onActivated: picker.selectedSupplier = index
                Keys.onReturnPressed: picker.selectedSupplier = index
                Keys.onEnterPressed: picker.selectedSupplier = index
                Keys.onSpacePressed: picker.selectedSupplier = index
                Accessible.onPressAction: picker.selectedSupplier = index
                Row {
                    id: tabRow
                    anchors.centerIn: parent
                    spacing: 6
                    DownloadsIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "server"
                        size: 16
                        color: tab.selected ? AppTheme.onPrimary : AppTheme.textSecondary
                    }
                    StyledText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: tab.modelData
                        textStyle: TextStyles.labelLarge
                        color: tab.selected ? AppTheme.onPrimary : AppTheme.textPrimary
                    }
                }
                FocusRing { radius: 14 }
                TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: picker.selectedSupplier = tab.index }
            }
        }

        Column {
            id: sourceRows
            objectName: "sourceRows"
            visible: !picker.loading && picker.sourceCount > 0
            x: 20
            width: parent.width - 40
            spacing: 10
            Repeater {
                model: picker.shownSources
                delegate: Rectangle {
                    id: row
                    required property var modelData
                    required property int index
                    // Reads the running downloads so the mark follows them.
                    readonly property bool downloading: (sheet.bloc ? sheet.bloc.activeDownloads : null,
                                                         picker.isDownloading(index))
                    objectName: "sourceRow_" + index
                    width: sourceRows.width
                    height: 68
                    radius: 16
                    activeFocusOnTab: true
                    color: rowHover.hovered || activeFocus ? AppTheme.withAlpha(AppTheme.textPrimary, 0.08)
                                                           : AppTheme.surfaceElevated
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.qualityLabel
                    Dpad.onActivated: sheet.choose(index)
                    Keys.onReturnPressed: sheet.choose(index)
                    Keys.onEnterPressed: sheet.choose(index)
                    Keys.onSpacePressed: sheet.choose(index)
                    Accessible.onPressAction: sheet.choose(index)

                    Rectangle {
                        id: badge
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: 52
                        height: 36
                        radius: 10
                        color: AppTheme.withAlpha(AppTheme.primary, 0.16)
                        StyledText {
                            anchors.centerIn: parent
                            width: parent.width - 6
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            text: row.modelData.qualityLabel
                            textStyle: TextStyles.labelMedium
                            color: AppTheme.primary
                        }
                    }
                    Column {
                        anchors { left: badge.right; leftMargin: 12; right: mark.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                        spacing: 2
                        StyledText {
                            width: parent.width
                            elide: Text.ElideRight
                            text: row.modelData.qualityLabel
                            textStyle: TextStyles.titleSmall
                        }
                        StyledText {
                            width: parent.width
                            elide: Text.ElideRight
                            text: "Format: " + row.modelData.format.toUpperCase() + " • Quality: " + row.modelData.quality
                            textStyle: TextStyles.bodySmall
                        }
                    }
                    DownloadsIcon {
                        id: mark
                        objectName: "sourceMark"
                        anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter }
                        name: row.downloading ? "cloud_done" : "download"
                        size: 24
                        color: row.downloading ? AppTheme.primary : AppTheme.textSecondary
                    }
                    HoverHandler { id: rowHover; cursorShape: Qt.PointingHandCursor }
                    FocusRing { radius: 14 }
                    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: sheet.choose(row.index) }
                }
            }
        }
    }
}
