import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavelo.Core
import Tavelo.Playlist
// The create-folder sheet: a name, one of six icons, and "Create Folder", which is enabled only
// while the trimmed name is not empty and sends PlaylistCreated with the trimmed name. It rises
// above the on-screen keyboard; `footSpace` adds 100 px at its foot for screens whose navigation
// bar covers the bottom. The folder sheets' helper opens it.
AppBottomSheet {
    id: sheet

    property bool footSpace: false
    property var libraryBloc: AppControllers.libraryBloc
    property string selectedIcon: "folder_rounded"
    readonly property string trimmedName: nameField.text.trim()

    // The folder icons offered, in this order.
    readonly property var icons: [
        { name: "folder_rounded", label: "Folder" },
        { name: "local_activity", label: "Binge" },
        { name: "rocket_launch", label: "Sci-Fi" },
        { name: "flash_on", label: "Action" },
        { name: "favorite", label: "Favorites" },
        { name: "bookmark", label: "Saved" }
    ]

    onAboutToShow: {
        nameField.clear()
        selectedIcon = "folder_rounded"
    }
    onOpened: nameField.forceActiveFocus()

    function create() {
        if (trimmedName.length === 0)
            return
        if (libraryBloc)
            libraryBloc.createPlaylist(trimmedName, selectedIcon)
        close()
    }

    ColumnLayout {
        width: sheet.availableWidth
        spacing: 0

        StyledText {
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            textStyle: TextStyles.titleLarge
            text: "Create Custom Folder"
        }

        AppTextField {
            id: nameField
            objectName: "folderNameField"
            Layout.fillWidth: true
            Layout.topMargin: 20
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            placeholderText: "Folder Name (e.g., Weekend Binge)"
            onAccepted: sheet.create()
        }

        StyledText {
            Layout.topMargin: 24
            Layout.leftMargin: 24
            textStyle: TextStyles.titleSmall
            text: "Choose Folder Icon"
        }

        ListView {
            id: iconRow
            objectName: "iconRow"
            Layout.fillWidth: true
            Layout.topMargin: 12
            implicitHeight: 92
            orientation: ListView.Horizontal
            spacing: 12
            leftMargin: 24
            rightMargin: 24
            clip: true
            model: sheet.icons

            delegate: Item {
                id: choice
                required property var modelData
                readonly property bool selected: sheet.selectedIcon === modelData.name
                objectName: "iconChoice_" + modelData.name
                width: 72
                height: 92

                Rectangle {
                    id: tile
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 60
                    height: 60
                    radius: 18
                    color: choice.selected ? AppTheme.withAlpha(AppTheme.primary, 0.18)
                                           : AppTheme.surfaceElevated
                    border.width: choice.selected ? 2 : 1
                    border.color: choice.selected ? AppTheme.primary
                                                  : AppTheme.withAlpha(AppTheme.outline, 0.4)
                    PlaylistIcon {
                        anchors.centerIn: parent
                        name: choice.modelData.name
                        size: 26
                        color: choice.selected ? AppTheme.primary : AppTheme.textSecondary
                    }
                }
                StyledText {
                    anchors.top: tile.bottom
                    anchors.topMargin: 8
                    anchors.horizontalCenter: parent.horizontalCenter
                    textStyle: TextStyles.bodySmall
                    color: choice.selected ? AppTheme.primary : AppTheme.textSecondary
                    text: choice.modelData.label
                }
                TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: sheet.selectedIcon = choice.modelData.name }
            }
        }

        FilledButton {
            objectName: "createFolderButton"
            Layout.fillWidth: true
            Layout.topMargin: 24
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            text: "Create Folder"
            enabled: sheet.trimmedName.length > 0
            onClicked: sheet.create()
        }

        // Room for the on-screen keyboard, then the optional foot space.
        Item {
            implicitHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
        }
        Item {
            objectName: "footSpace"
            implicitHeight: sheet.footSpace ? 100 : 0
        }
    }
}
