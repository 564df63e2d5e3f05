import QtQuick
import Tavelo.Core
// A page's failed load: the page's own message and "Try again", which asks the page to load again
// through its controller (`retry`). On the television the button takes the focus when the view
// appears. When the load failed because no backend could be reached, the view waits for the
// network (NetworkReachability) and retries by itself once a backend can be reached again.
//     ErrorRetryView { anchors.centerIn: parent; message: "Error"; onRetry: bloc.load() }
FocusScope {
    id: view

    property string message
    // The button's text: "Try again", or the text a page names for it.
    property string retryText: "Try again"
    // The message keeps the object name and text style each page gave its error text.
    property string messageObjectName: "errorText"
    property var textStyle: TextStyles.titleMedium
    property color messageColor: AppTheme.textPrimary
    property real maximumWidth: 640
    // The television's remote: the button takes the focus and shows it with a white ring.
    property bool tv: FormFactor.isTv
    readonly property alias button: retryButton
    // Whether this view waits for the network to come back.
    readonly property bool waitingForNetwork: watching

    property bool watching: false

    signal retry()

    width: Math.min(maximumWidth, parent ? parent.width - 48 : maximumWidth)
    implicitHeight: column.implicitHeight
    height: implicitHeight
    activeFocusOnTab: true

    function appear() {
        if (tv)
            retryButton.forceActiveFocus()
        if (!watching && !NetworkReachability.reachable) {
            watching = true
            NetworkReachability.watch()
        }
    }
    function stopWatching() {
        if (!watching)
            return
        watching = false
        NetworkReachability.unwatch()
    }
    function requestRetry() {
        stopWatching()
        view.retry()
    }

    onVisibleChanged: visible ? appear() : stopWatching()
    Component.onCompleted: if (visible) appear()
    Component.onDestruction: stopWatching()

    Connections {
        target: NetworkReachability
        function onReachableChanged() {
            if (view.watching && view.visible && NetworkReachability.reachable)
                view.requestRetry()
        }
    }

    Column {
        id: column
        width: parent.width
        spacing: 20

        StyledText {
            objectName: view.messageObjectName
            visible: text.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: view.message
            textStyle: view.textStyle
            color: view.messageColor
        }
        FilledButton {
            id: retryButton
            objectName: "retryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: view.retryText
            focus: true
            activeFocusOnTab: true
            Accessible.name: view.retryText
            Dpad.onActivated: view.requestRetry()
            onClicked: view.requestRetry()

            Rectangle {
                anchors.fill: parent
                anchors.margins: -4
                radius: 22
                color: "transparent"
                border.width: 3
                border.color: "white"
                visible: view.tv && retryButton.activeFocus
            }
        }
    }
}
