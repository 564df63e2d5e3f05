import QtQuick
import Tavelo.Core
// Minimise, maximise or restore, and close, left to right.
Row {
    id: buttons

    objectName: "customWindowButtons"

    WindowButton {
        objectName: "minimizeButton"
        icon: "minimize"
        label: "Minimize"
        onActivated: WindowManager.minimize()
    }
    WindowButton {
        objectName: "maximizeButton"
        icon: WindowManager.maximized ? "restore" : "maximize"
        label: WindowManager.maximized ? "Restore" : "Maximize"
        onActivated: WindowManager.toggleMaximize()
    }
    WindowButton {
        objectName: "closeButton"
        icon: "close"
        label: "Close"
        isClose: true
        onActivated: WindowManager.close()
    }
}
