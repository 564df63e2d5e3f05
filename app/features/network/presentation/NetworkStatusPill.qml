import QtQuick
import Tavelo.Core
import Tavelo.Network
// The connectivity pill: offline, a crossed-out Wi-Fi sign and "No internet connection" on the
// surface colour with an outline; back online, a Wi-Fi sign and "Back online" in white on the
// accent colour.
Rectangle {
    id: pill

    property bool offline: true
    readonly property string text: offline ? "No internet connection" : "Back online"

    objectName: "networkStatusPill"
    implicitWidth: row.implicitWidth + 36
    implicitHeight: 44
    radius: height / 2
    color: offline
        ? AppTheme.withAlpha(AppTheme.surfaceContainer, 0.95)
        : AppTheme.withAlpha(AppTheme.primary, 0.95)
    border.width: offline ? 1 : 0
    border.color: AppTheme.outline

    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 10
        WifiGlyph {
            anchors.verticalCenter: parent.verticalCenter
            size: 20
            crossed: pill.offline
            color: pill.offline ? AppTheme.textPrimary : "white"
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: pill.text
            color: pill.offline ? AppTheme.textPrimary : "white"
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
    }
}
