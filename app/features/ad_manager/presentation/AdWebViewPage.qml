import QtQuick
import QtQuick.Controls
import QtWebEngine
import Tavelo.Core
import Tavelo.AdManager
// An advertiser's page inside the app: a bar with the close control, the page's title and "Open
// in browser", a thin loading line, and the page itself. Escape or back closes it.
FocusScope {
    id: page

    objectName: "adWebViewPage"

    Rectangle {
        anchors.fill: parent
        color: AppTheme.background
    }

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 52
        color: AppTheme.surfaceContainer

        ToolButton {
            id: closeButton
            objectName: "adCloseButton"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            focus: true
            contentItem: AppIcon {
                name: "close"
                size: 22
                color: AppTheme.textPrimary
            }
            Accessible.name: "Close"
            ToolTip.visible: hovered
            ToolTip.text: "Close"
            onClicked: AdWebView.close()
        }

        Column {
            anchors {
                left: closeButton.right; leftMargin: 8
                right: browserButton.left; rightMargin: 8
                verticalCenter: parent.verticalCenter
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: view.title || AdWebView.url.toString()
                color: AppTheme.textPrimary
                font.pixelSize: 15
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: "Sponsored · " + view.url.toString().replace(/^https?:\/\//, "").split("/")[0]
                color: AppTheme.textSecondary
                font.pixelSize: 12
                elide: Text.ElideRight
            }
        }

        Button {
            id: browserButton
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            text: "Open in browser"
            flat: true
            // Only web pages go to the browser, never whatever scheme a page navigated to.
            visible: /^https?:/i.test(view.url.toString())
            contentItem: Text {
                textFormat: Text.PlainText
                text: browserButton.text
                color: AppTheme.primaryForeground
                font.pixelSize: 14
                font.weight: Font.DemiBold
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: {
                Qt.openUrlExternally(view.url)
                AdWebView.close()
            }
        }
    }

    Rectangle {
        anchors { left: parent.left; top: bar.bottom }
        height: 2
        width: parent.width * view.loadProgress / 100
        color: AppTheme.primary
        visible: view.loading
        z: 1
    }

    WebEngineView {
        id: view
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        url: AdWebView.url
        // Advertisers get a throw-away profile: nothing they store outlives the page.
        profile: WebEngineProfile { offTheRecord: true }
        // Pages that open a new window with a click go on in this view; other pop-ups are refused.
        onNewWindowRequested: request => {
            if (request.userInitiated)
                view.url = request.requestedUrl
        }
        onWindowCloseRequested: AdWebView.close()
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || RemoteKeys.action(event.key, event.modifiers) === RemoteKeys.Back) {
            AdWebView.close()
            event.accepted = true
        }
    }
}
