import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.Settings
// The "/library/settings" page, one layout for every form: a round back button and "Settings",
// then three cards: APPEARANCE (theme, accent colour), STORAGE & PRIVACY (disk usage,
// auto-delete) and ABOUT (version). Choices go to the application's settings controller, which
// stores them before the theme changes.
FocusScope {
    id: screen

    property RoutePage route
    property var bloc: AppControllers.settingsBloc
    readonly property alias info: info
    readonly property alias themeSheet: themeSheet
    readonly property alias accentSheet: accentSheet
    readonly property alias autoDeleteSheet: autoDeleteSheet
    readonly property real sideMargin: width > 700 ? 32 : 16

    objectName: "settingsScreen"

    SettingsScreenController { id: info }

    // The storage manager sheet; the disk usage is measured again when it closes.
    function openStorageManager() {
        const sheets = AppControllers.downloadSheets
        if (sheets)
            return sheets.showStorageManager(screen, () => info.measureDiskUsage())
        return null
    }

    // A remote starts on the first setting.
    Component.onCompleted: if (FormFactor.isTv) Qt.callLater(() => themeRow.forceActiveFocus())

    Rectangle { anchors.fill: parent; color: AppTheme.background }

    FocusRegion {
        id: content
        regionName: "settings_content"
        anchors.fill: parent
        focus: true
        initialItem: themeRow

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
                function back() {
                    Haptics.selection()
                    Router.pop()
                }
                Dpad.onActivated: back()
                Keys.onReturnPressed: back()
                Keys.onEnterPressed: back()
                Keys.onSpacePressed: back()
                Accessible.onPressAction: back()
                FocusRing { radius: 24 }
                Rectangle {
                    anchors.fill: parent
                    radius: 22
                    color: AppTheme.withAlpha(AppTheme.textPrimary, backButton.activeFocus ? 0.22 : 0.08)
                    border.width: backButton.activeFocus ? 2 : 1
                    border.color: backButton.activeFocus ? AppTheme.primary : AppTheme.withAlpha(AppTheme.textPrimary, 0.16)
                }
                AppIcon { anchors.centerIn: parent; name: "arrow_back"; size: 22; color: AppTheme.textPrimary }
                TapHandler {
                    gesturePolicy: TapHandler.ReleaseWithinBounds
                    onTapped: {
                        Haptics.selection()
                        Router.pop()
                    }
                }
            }
            StyledText {
                anchors { left: backButton.right; leftMargin: 16; verticalCenter: parent.verticalCenter }
                text: "Settings"
                textStyle: TextStyles.headlineSmall
            }
        }

        Flickable {
            id: page
            objectName: "settingsList"
            anchors { top: topBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
            contentWidth: width
            contentHeight: column.height + 40
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}

            Column {
                id: column
                x: Math.max(screen.sideMargin, (page.width - width) / 2)
                y: 8
                width: Math.min(720, page.width - 2 * screen.sideMargin)
                spacing: 24

                SettingsSection {
                    width: column.width
                    title: "APPEARANCE"
                    SettingsRow {
                        id: themeRow
                        objectName: "themeRow"
                        width: parent.width
                        icon: "dark_mode"
                        label: "Theme"
                        value: screen.bloc ? screen.bloc.theme : ""
                        onTapped: themeSheet.open()
                    }
                    AppDivider { width: parent.width }
                    SettingsRow {
                        objectName: "accentRow"
                        width: parent.width
                        icon: "palette"
                        label: "Accent Color"
                        value: screen.bloc ? screen.bloc.accentColorName : ""
                        onTapped: accentSheet.open()
                    }
                }
                SettingsSection {
                    width: column.width
                    title: "STORAGE & PRIVACY"
                    SettingsRow {
                        objectName: "storageRow"
                        width: parent.width
                        icon: "storage"
                        label: "Manage Storage"
                        value: info.diskUsageText
                        // The storage manager comes with the downloads; without them the row only
                        // reports the space.
                        tappable: !!AppControllers.downloadSheets
                        onTapped: screen.openStorageManager()
                    }
                    AppDivider { width: parent.width }
                    SettingsRow {
                        objectName: "autoDeleteRow"
                        width: parent.width
                        icon: "history"
                        label: "Auto-Delete History"
                        value: screen.bloc ? screen.bloc.autoDelete : ""
                        onTapped: autoDeleteSheet.open()
                    }
                }
                SettingsSection {
                    width: column.width
                    title: "ABOUT"
                    SettingsRow {
                        objectName: "versionRow"
                        width: parent.width
                        icon: "info"
                        label: "Version"
                        value: info.versionText
                        tappable: false
                    }
                }
            }
        }
    }

    SettingsChoiceSheet {
        id: themeSheet
        objectName: "themeSheet"
        title: "Choose Theme"
        choices: ["Dark", "Light", "System Default"]
        current: screen.bloc ? screen.bloc.theme : ""
        onChosen: choice => { if (screen.bloc) screen.bloc.changeTheme(choice) }
    }
    SettingsChoiceSheet {
        id: accentSheet
        objectName: "accentSheet"
        title: "Accent Color"
        choices: screen.bloc ? screen.bloc.accentColors : []
        current: screen.bloc ? screen.bloc.accentColorName : ""
        onChosen: choice => { if (screen.bloc) screen.bloc.changeAccentColor(choice.name, choice.color) }
    }
    SettingsChoiceSheet {
        id: autoDeleteSheet
        objectName: "autoDeleteSheet"
        title: "Auto-Delete Watch History"
        choices: ["Never", "After 30 Days", "After 90 Days"]
        current: screen.bloc ? screen.bloc.autoDelete : ""
        onChosen: choice => { if (screen.bloc) screen.bloc.changeAutoDelete(choice) }
    }
}
