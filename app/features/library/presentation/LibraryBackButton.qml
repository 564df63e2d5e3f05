import QtQuick
import Tavelo.Core
// The round back button of the library's inner pages: leaves the page.
FocusScope {
    id: button

    objectName: "backButton"
    width: 44
    height: 44
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: "Back"
    Accessible.focusable: true
    Accessible.onPressAction: Router.pop()
    Dpad.onActivated: Router.pop()
    Keys.onReturnPressed: Router.pop()
    Keys.onEnterPressed: Router.pop()
    Keys.onSpacePressed: Router.pop()

    Rectangle {
        anchors.fill: parent
        radius: 22
        color: button.activeFocus && FormFactor.isTv ? "white" : AppTheme.withAlpha(AppTheme.textPrimary, hover.hovered ? 0.14 : 0.07)
    }
    AppIcon { anchors.centerIn: parent; name: "arrow_back"; size: 22; color: button.activeFocus && FormFactor.isTv ? "black" : AppTheme.textPrimary }
    FocusRing { radius: 24 }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: Router.pop() }
}
