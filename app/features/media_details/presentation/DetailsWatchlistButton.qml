import QtQuick
import Tavelo.Core
import Tavelo.MediaDetails
// The watchlist button of a title page: an outlined bookmark with its label; filled bookmark and
// the accent colour while the title is in the watchlist.
Rectangle {
    id: button

    property bool inWatchlist: false
    property string text: inWatchlist ? "In Watchlist" : "Watchlist"
    property real fontSize: 15
    signal clicked()

    readonly property color tint: inWatchlist ? AppTheme.primaryForeground : AppTheme.textPrimary

    implicitWidth: content.implicitWidth + 40
    implicitHeight: 52
    radius: 18
    activeFocusOnTab: true
    color: activeFocus ? AppTheme.withAlpha(AppTheme.textPrimary, 0.16)
         : hover.hovered ? AppTheme.withAlpha(AppTheme.textPrimary, 0.08) : "transparent"
    border.width: activeFocus ? 3 : 1.5
    border.color: activeFocus ? AppTheme.textPrimary
                : inWatchlist ? AppTheme.primaryForeground : AppTheme.outline

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: button.clicked()
    Dpad.onActivated: button.clicked()
    Keys.onEnterPressed: button.clicked()
    Keys.onSpacePressed: button.clicked()
    Keys.onReturnPressed: button.clicked()

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 8
        DetailsIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: button.inWatchlist ? "bookmark" : "bookmark_outline"
            size: 20
            color: button.tint
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: button.text
            color: button.tint
            font.pixelSize: button.fontSize
            font.weight: Font.Bold
        }
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    FocusRing {}
    TapHandler {
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: button.clicked()
    }
}
