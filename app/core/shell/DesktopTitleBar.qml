import QtQuick
import Tavelo.Core
// The custom title bar of the frameless desktop window: dragging anywhere on it moves the window,
// a double click maximises or restores it, and the window buttons sit on the right.
Rectangle {
    id: titleBar

    objectName: "desktopTitleBar"
    height: 40
    color: AppTheme.background

    DragHandler {
        target: null
        grabPermissions: PointerHandler.CanTakeOverFromAnything
        onActiveChanged: if (active) WindowManager.startDrag()
    }
    TapHandler {
        onDoubleTapped: WindowManager.toggleMaximize()
    }

    Text {
        textFormat: Text.PlainText
        anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
        text: "Tavelo"
        color: AppTheme.textPrimary
        font.pixelSize: 13
        font.weight: Font.DemiBold
    }

    CustomWindowButtons {
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
    }
}
