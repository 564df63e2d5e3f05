import QtQuick
import QtQuick.Controls
import Tavelo

// The router's output: the page stack of the current route.
Item {
    id: outlet

    Column {
        anchors.centerIn: parent
        spacing: 16
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Tavelo"
            color: AppTheme.primaryForeground
            font.pixelSize: 48
            font.weight: Font.Bold
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: FormFactor.isTv ? "Television" : (FormFactor.isDesktopWidth(outlet.width) ? "Desktop" : "Phone")
            color: AppTheme.textSecondary
            font.pixelSize: 17
        }
    }
}
