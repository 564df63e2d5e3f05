import QtQuick
import Tavelo.Core
import Tavelo.AdManager
// Where advertising pages open inside the app: over the pages, under the window's title bar.
// The page (and the web engine with it) is loaded only while one is open.
Item {
    id: host

    objectName: "adWebViewHost"
    visible: AdWebView.active

    Loader {
        id: loader
        anchors.fill: parent
        active: AdWebView.active
        source: "AdWebViewPage.qml"
        onStatusChanged: {
            if (status === Loader.Error)
                AdWebView.reportUnavailable("the page with the web engine could not be loaded")
            else if (status === Loader.Ready)
                item.forceActiveFocus()
        }
    }

    Component.onCompleted: AdWebView.attachHost(host)
    Component.onDestruction: AdWebView.detachHost(host)
}
