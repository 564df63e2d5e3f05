import QtQuick
import Tavelo.Core
// The router's output: the section shell with its four stacks, the root navigator's pages over
// it, and above everything the layer for dialogs (`Router.rootNavigatorKey`). The desktop title
// bar is placed above all of this by the connectivity overlay.
FocusScope {
    id: outlet

    readonly property alias shell: shell
    readonly property alias rootNavigator: rootNavigator

    Item {
        id: navigators
        anchors.fill: parent

        ScaffoldWithNavBar {
            id: shell
            anchors.fill: parent
            focus: rootNavigator.depth === 0
            // Hidden while a root page covers it: nothing of it is drawn, and Tab, the pointer and
            // assistive technology cannot reach controls the viewer does not see.
            visible: rootNavigator.depth === 0 || rootNavigator.moving
        }

        // Pages of the root navigator cover the shell entirely.
        PageStackView {
            id: rootNavigator
            objectName: "rootNavigator"
            anchors.fill: parent
            stack: Router.rootStack
            visible: depth > 0 || retired.length > 0
            focus: depth > 0
        }

        Item {
            id: dialogLayer
            objectName: "dialogLayer"
            anchors.fill: parent
            z: 10
        }
    }

    // The mouse's back button goes back, like the back key.
    TapHandler {
        acceptedButtons: Qt.BackButton
        onTapped: Router.pop()
    }

    Component.onCompleted: Router.rootNavigatorKey = dialogLayer
    Component.onDestruction: {
        if (Router.rootNavigatorKey === dialogLayer)
            Router.rootNavigatorKey = null
    }
}
