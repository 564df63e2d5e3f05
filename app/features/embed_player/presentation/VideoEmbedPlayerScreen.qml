import QtQuick
import QtQuick.Controls
import QtWebEngine
import Tavelo.Core
import Tavelo.EmbedPlayer
// The "/embed-player" page: an outside embed page full screen in a web view of its own
// (off the record: nothing it stores outlives the page), with the spinner, the error panel and,
// on a television, the pointer the remote moves. Everything it decides is in
// VideoEmbedPlayerController; the view forwards its events and runs the scripts it is handed.
FocusScope {
    id: page

    required property RoutePage route
    readonly property alias controller: controller
    readonly property alias view: view
    // The embed page: the route's address (tests may give one directly).
    property url pageUrl: route && route.args.url ? route.args.url : ""

    objectName: "videoEmbedPlayerScreen"
    focus: true

    VideoEmbedPlayerController {
        id: controller
        isTv: FormFactor.isTv
        viewSize: Qt.size(view.width, view.height)
        onRunScript: (source, logResult) => {
            if (logResult)
                view.runJavaScript(source, result => controller.logDiagnostics(result))
            else
                view.runJavaScript(source)
        }
        onReloadRequested: view.reload()
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
    }

    WebEngineView {
        id: view
        objectName: "embedWebView"
        anchors.fill: parent
        backgroundColor: "transparent"
        // The television's keys go to the pointer, never straight to the page.
        focus: !controller.isTv
        profile: WebEngineProfile {
            id: profile
            offTheRecord: true
        }
        settings.javascriptEnabled: true
        // Every attempt reaches onNewWindowRequested, where it is refused.
        settings.javascriptCanOpenWindows: true
        settings.playbackRequiresUserGesture: false
        settings.showScrollBars: false
        settings.allowRunningInsecureContent: true
        settings.localStorageEnabled: true
        settings.localContentCanAccessRemoteUrls: false
        settings.fullScreenSupportEnabled: true

        onLoadingChanged: info => {
            if (info.status === WebEngineView.LoadStartedStatus)
                controller.loadStarted()
            else if (info.status === WebEngineView.LoadSucceededStatus)
                controller.loadSucceeded()
            else if (info.status === WebEngineView.LoadFailedStatus)
                controller.loadFailed(info.errorString, info.errorCode)
        }
        onLoadProgressChanged: controller.loadProgress(loadProgress)
        onNavigationRequested: request => {
            if (controller.refuseNavigation(request.url))
                request.reject()
        }
        // Not opening the request refuses it: no window, no request.
        onNewWindowRequested: request => controller.refuseWindow(request.requestedUrl)
        onFullScreenRequested: request => {
            request.accept()
            controller.setPageFullScreen(request.toggleOn)
        }
        onJavaScriptDialogRequested: request => {
            // Pages do not get to hold the viewer with alerts or "leave the page?" questions:
            // alerts are dismissed, leaving is always allowed.
            request.accepted = true
            if (request.type === JavaScriptDialogRequest.DialogTypeBeforeUnload)
                request.dialogAccept()
            else
                request.dialogReject()
        }
    }

    BusyIndicator {
        objectName: "embedSpinner"
        anchors.centerIn: parent
        running: controller.isLoading
        visible: running
    }

    Rectangle {
        objectName: "embedErrorPanel"
        anchors.fill: parent
        visible: controller.hasError
        color: "#e6000000"
        Column {
            anchors.centerIn: parent
            spacing: 16
            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "error_outline"
                size: 48
                color: "#ff5252"
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.PlainText
                text: "Unable to load video"
                color: "white"
                font.pixelSize: 16
            }
            Button {
                id: retryButton
                objectName: "embedRetryButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Retry"
                focus: controller.hasError
                onClicked: controller.retry()
                Keys.onReturnPressed: controller.retry()
                Keys.onEnterPressed: controller.retry()
            }
        }
    }

    // The television's pointer: a white disc with a click mark, centred on the position.
    Rectangle {
        id: pointerDisc
        objectName: "embedPointer"
        visible: controller.isTv && controller.pointer.ready
        x: controller.pointer.position.x - width / 2
        y: controller.pointer.position.y - height / 2
        width: 24
        height: 24
        radius: 12
        color: "white"
        border.color: "#66000000"
        border.width: 1
        opacity: controller.pointer.visible ? 1 : 0
        scale: controller.pointer.pressed ? 0.7 : 1
        Behavior on opacity { NumberAnimation { duration: 300 } }
        Behavior on scale { NumberAnimation { duration: 100 } }
        AppIcon {
            anchors.centerIn: parent
            name: "ads_click"
            size: 14
            color: "black"
        }
    }

    // Phones and desktops have no remote back key on screen: a small way out in the corner.
    RoundButton {
        objectName: "embedBackButton"
        visible: !controller.isTv
        anchors { left: parent.left; top: parent.top; margins: 12 }
        width: 40
        height: 40
        opacity: hovered || activeFocus ? 0.95 : 0.6
        focusPolicy: Qt.TabFocus
        contentItem: AppIcon { name: "arrow_back"; size: 20; color: "white" }
        background: Rectangle { radius: 20; color: "#99000000" }
        Accessible.name: "Back"
        Keys.onReturnPressed: clicked()
        Keys.onEnterPressed: clicked()
        onClicked: Router.popPage(page.route)
        FocusRing { radius: 22 }
    }

    // The page keeps every key but Escape: with it a keyboard user leaves the page's full screen,
    // then the player. A shortcut, so the page cannot swallow it.
    Shortcut {
        objectName: "embedEscapeShortcut"
        sequence: "Escape"
        enabled: !controller.isTv && page.visible
        onActivated: {
            if (view.isFullScreen)
                view.triggerWebAction(WebEngineView.ExitFullScreen)
            else
                Router.popPage(page.route)
        }
    }

    // On a television the keys come here first: arrows and select drive the pointer, the back
    // key goes on to close the page.
    Item {
        id: keyCatcher
        objectName: "embedKeyCatcher"
        focus: controller.isTv && !controller.hasError
        Keys.onPressed: event => { event.accepted = controller.keyPressed(event.key) }
        Keys.onReleased: event => { event.accepted = !event.isAutoRepeat && controller.keyReleased(event.key) }
    }

    Component.onCompleted: {
        controller.attachProfile(profile)
        // Scripts before the address (the declarative collection does not work in this engine).
        const scripts = controller.documentScripts
        const names = ["taveloServiceWorkerBlock", "taveloEarlyAdBlocker", "taveloAdSlotHiding"]
        for (let i = 0; i < scripts.length; ++i) {
            const script = WebEngine.script()
            script.name = names[i]
            script.sourceCode = scripts[i]
            script.injectionPoint = WebEngineScript.DocumentCreation
            script.worldId = WebEngineScript.MainWorld
            script.runsOnSubFrames = true
            view.userScripts.insert(script)
        }
        view.url = page.pageUrl
        controller.start()
        if (controller.isTv)
            Qt.callLater(() => keyCatcher.forceActiveFocus())
    }
}
