import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tavelo

// The root view: the settings-driven theme, the application frame and, around the router's
// output, the update prompt, the connectivity overlay (with the desktop title bar) and the
// remote-control focus root.
ApplicationWindow {
    id: root

    // The application-wide controllers, made with the root (the eager ones start fetching now).
    readonly property QtObject controllers: AppControllers

    // The theme setting and accent as the settings controller holds them ("Dark" and the default
    // accent until it reports, or without one).
    readonly property QtObject settings: AppControllers.settingsBloc
    readonly property string themeSetting: settings ? settings.theme : "Dark"
    readonly property color accentColor: settings ? settings.accentColorValue : "#69F0AE"

    // "Dark" is dark, "System Default" follows the platform's colour scheme (read again whenever
    // the platform switches it), anything else is light.
    readonly property bool dark: AppTheme.resolveDark(themeSetting, AppTheme.platformDark)
    property themeData lightTheme
    property themeData darkTheme
    readonly property themeData theme: dark ? darkTheme : lightTheme
    // Colour changes animate once the first theme is in place.
    property bool themeAnimated: false

    function applyTheme() {
        AppTheme.updateThemeColors(dark, accentColor)
        lightTheme = AppTheme.getTheme(accentColor, false)
        darkTheme = AppTheme.getTheme(accentColor, true)
    }
    onDarkChanged: applyTheme()
    onAccentColorChanged: applyTheme()
    Component.onCompleted: {
        applyTheme()
        themeAnimated = true
    }

    title: "Tavelo"
    width: 1280
    height: 720
    // A screen smaller than that minimum gets the whole window as on a handheld.
    minimumWidth: WindowManager.handheld ? 0 : 1060
    minimumHeight: WindowManager.handheld ? 0 : 640
    color: "transparent"

    // Animated copies of the colours the frame and the toolkit style draw with.
    property color pageColor: theme.pageBackground
    property color foregroundColor: theme.onSurface
    property color accentShade: theme.primary
    Behavior on pageColor { enabled: root.themeAnimated; ColorAnimation { duration: 200 } }
    Behavior on foregroundColor { enabled: root.themeAnimated; ColorAnimation { duration: 200 } }
    Behavior on accentShade { enabled: root.themeAnimated; ColorAnimation { duration: 200 } }

    // Labels keep their own case (the style would capitalise button texts).
    font.capitalization: Font.MixedCase

    Material.theme: theme.isDark ? Material.Dark : Material.Light
    Material.accent: accentShade
    Material.primary: accentShade
    Material.background: pageColor
    Material.foreground: foregroundColor

    background: Rectangle {
        objectName: "pageBackground"
        color: root.pageColor
    }

    DpadFocusRoot {
        id: focusRoot
        anchors.fill: parent
        // A back press no page took leaves the current page.
        onBackRequested: Router.pop()
        NetworkStatusOverlay {
            overPages: AdWebViewHost {
                anchors.fill: parent
            }
            anchors.fill: parent
            AppUpdateWrapper {
                anchors.fill: parent
                RouterOutlet {
                    anchors.fill: parent
                    focus: true
                }
            }
        }
    }

    AppSnackBar {
        id: snackBar
    }

    // Above everything: the edges and corners that resize the frameless window.
    WindowResizeFrame {
        anchors.fill: parent
        z: 1000
    }

    // Keyboard users open search from anywhere: Ctrl+F, or "/" when no text field takes it.
    Shortcut {
        objectName: "searchShortcut"
        sequences: [StandardKey.Find, "/"]
        enabled: !FormFactor.isTv
        onActivated: SearchRoutes.focusField()
    }

    // A control reached with Tab scrolls into view in every page that scrolls around it (the
    // television's focus regions do the same for the remote).
    onActiveFocusItemChanged: {
        if (!FormFactor.isTv && activeFocusItem)
            DpadNavigator.ensureVisible(activeFocusItem, 24)
    }

    Connections {
        target: SnackBars
        function onShowRequested(message, actionText, action, success) {
            snackBar.show(message, actionText, action, success)
        }
    }
}
