import QtQuick
import Tavelo.Core
// The round back button of the library's inner pages: leaves the page.
FocusScope {
    id: button

    objectName: "backButton"
    width: 44
    height: 44
    activeFocusOnTab: FormFactor.isTv
    Accessible.role: Accessible.Button
    Accessible.name: "Back"
    Dpad.onActivated: Router.pop()

    Rectangle {
        anchors.fill: parent
        radius: 22
        color: button.activeFocus ? "white" : AppTheme.withAlpha(AppTheme.textPrimary, hover.hovered ? 0.14 : 0.07)
    }
    AppIcon { anchors.centerIn: parent; name: "arrow_back"; size: 22; color: button.activeFocus ? "black" : AppTheme.textPrimary }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: Router.pop() }
}
