import QtQuick
import Tavelo.Core
import Tavelo.Network
// Frames the pages: the desktop title bar on top (not in full screen), then the pages with the
// app's layers (`overPages`) and the connectivity pill laid over them; sharing confirmations go to
// the app's snack bar.
// Also keeps the window from being made smaller than 1060 × 640, except on a screen smaller than
// that, where the window runs as on a handheld (no title bar, no minimum).
Item {
    id: overlay

    default property alias content: holder.data
    property alias overPages: overPagesLayer.data
    // The router whose location decides where the pill may show (an object with `location`).
    property var router: Router
    // The root's connectivity controller; null leaves the pill hidden.
    property NetworkBloc networkBloc: AppControllers.networkBloc
    readonly property alias status: status
    readonly property alias pill: pill
    readonly property bool titleBarShown: titleBarSlot.visible

    readonly property int minimumWindowWidth: 1060
    readonly property int minimumWindowHeight: 640

    NetworkStatusController {
        id: status
        networkBloc: overlay.networkBloc
        location: overlay.router && overlay.router.location ? overlay.router.location : "/"
    }

    // The custom desktop title bar, removed in full screen and on a handheld-sized screen.
    Item {
        id: titleBarSlot
        objectName: "titleBarSlot"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        visible: !WindowManager.fullScreen && !WindowManager.handheld
        height: visible ? titleBar.height : 0
        DesktopTitleBar {
            id: titleBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
        }
    }

    Item {
        id: pageArea
        objectName: "pageArea"
        anchors { left: parent.left; right: parent.right; top: titleBarSlot.bottom; bottom: parent.bottom }
        clip: true

        Item {
            id: holder
            anchors.fill: parent
        }

        // Layers the app lays over the pages, under the pill (the in-app advertising page).
        Item {
            id: overPagesLayer
            anchors.fill: parent
            z: 1
        }

        NetworkStatusPill {
            id: pill
            z: 2
            // The system's bottom inset; desktops have none.
            readonly property real safeBottom: 0
            anchors.horizontalCenter: parent.horizontalCenter
            offline: status.offline
            visible: status.pillVisible || y < pageArea.height
            y: status.pillVisible
                ? pageArea.height - safeBottom - status.bottomOffset - height
                : pageArea.height + 80 - height
            Behavior on y {
                NumberAnimation { duration: 300; easing.type: Easing.OutCubic }
            }
        }

    }

    // Sharing the app from any page: a short confirmation with the same text for e-mail.
    Connections {
        target: AppShareService
        function onShared(subject, text, notice) {
            SnackBars.show(notice, "Email", () => AppShareService.shareByEmail(text))
        }
    }

    // Keep the window at least at its minimum size, whatever the window system allowed.
    function snapWindowSize() {
        const w = overlay.Window.window
        if (!w || WindowManager.handheld || w.visibility === Window.FullScreen
                || w.visibility === Window.Maximized)
            return
        if (w.width < minimumWindowWidth || w.height < minimumWindowHeight) {
            w.width = Math.max(w.width, minimumWindowWidth)
            w.height = Math.max(w.height, minimumWindowHeight)
        }
    }
    Connections {
        target: overlay.Window.window
        function onWidthChanged() { overlay.snapWindowSize() }
        function onHeightChanged() { overlay.snapWindowSize() }
    }
}
