import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tavelo

// The root view: theme, application frame and the page wrapper chain around the router's output.
ApplicationWindow {
    id: root

    // Until the settings controller lands the root uses the settings' defaults.
    property string themeSetting: "Dark"
    property color accentColor: "#69F0AE"
    readonly property bool dark: AppTheme.darkFor(themeSetting)

    title: "Tavelo"
    width: 1280
    height: 720
    minimumWidth: 1060
    minimumHeight: 640
    color: "transparent"

    Material.theme: dark ? Material.Dark : Material.Light
    Material.accent: AppTheme.primary
    Material.primary: AppTheme.primary
    Material.background: AppTheme.background
    Material.foreground: AppTheme.textPrimary

    function applyTheme() {
        AppTheme.updateThemeColors(dark, accentColor)
    }
    onDarkChanged: applyTheme()
    onAccentColorChanged: applyTheme()
    Component.onCompleted: applyTheme()

    background: Rectangle {
        color: AppTheme.background
        Behavior on color { ColorAnimation { duration: 200 } }
    }

    DpadFocusRoot {
        anchors.fill: parent
        NetworkStatusOverlay {
            anchors.fill: parent
            AppUpdateWrapper {
                anchors.fill: parent
                RouterOutlet {
                    anchors.fill: parent
                }
            }
        }
    }
}
