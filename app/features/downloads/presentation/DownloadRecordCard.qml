import QtQuick
import Tavelo.Core
import Tavelo.Downloads
// A saved download on the downloads page: poster, title, type chip, quality and size, and the
// offline line. Tapping it plays the file (when the app has an offline player); the close button
// asks to delete it.
FocusScope {
    id: card

    // A DownloadModel.
    required property var item
    property bool playable: true
    signal playRequested()
    signal deleteRequested()

    implicitHeight: 124
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: item.title
    Dpad.onActivated: if (card.playable) card.playRequested()
    Keys.onReturnPressed: if (card.playable) card.playRequested()
    Keys.onEnterPressed: if (card.playable) card.playRequested()
    Keys.onSpacePressed: if (card.playable) card.playRequested()
    Accessible.onPressAction: if (card.playable) card.playRequested()
    Dpad.onContextMenuRequested: card.deleteRequested()

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: cardHover.hovered ? AppTheme.withAlpha(AppTheme.textPrimary, 0.1) : AppTheme.surfaceElevated
        border.width: card.activeFocus ? 2 : 0
        border.color: AppTheme.primary
    }
    HoverHandler { id: cardHover; enabled: card.playable; cursorShape: Qt.PointingHandCursor }
    FocusRing { radius: 14 }
    TapHandler {
        gesturePolicy: TapHandler.ReleaseWithinBounds
        enabled: card.playable
        onTapped: card.playRequested()
    }

    PosterImage {
        id: poster
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 68
        height: 100
        source: card.item.posterUrl
        Rectangle {
            anchors.centerIn: parent
            visible: card.playable
            width: 32
            height: 32
            radius: 16
            color: AppTheme.withAlpha("black", 0.55)
            DownloadsIcon { anchors.centerIn: parent; name: "play"; size: 18; color: "white" }
        }
    }

    Column {
        anchors { left: poster.right; leftMargin: 14; right: closeButton.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
        spacing: 6
        StyledText {
            width: parent.width
            elide: Text.ElideRight
            maximumLineCount: 1
            text: card.item.title
            textStyle: TextStyles.titleSmall
        }
        Row {
            spacing: 8
            Rectangle {
                width: typeText.implicitWidth + 14
                height: 22
                radius: 11
                color: AppTheme.withAlpha(AppTheme.primary, 0.16)
                StyledText {
                    id: typeText
                    anchors.centerIn: parent
                    text: card.item.mediaType === "tv" ? "Series" : "Movie"
                    textStyle: TextStyles.labelMedium
                    color: AppTheme.primary
                }
            }
            StyledText {
                anchors.verticalCenter: parent.verticalCenter
                text: card.item.quality + "  •  " + card.item.fileSize
                textStyle: TextStyles.bodySmall
            }
        }
        StyledText {
            width: parent.width
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: "Offline copy ready for high-definition playback."
            textStyle: TextStyles.bodySmall
        }
    }

    Rectangle {
        id: closeButton
        objectName: "deleteDownloadButton"
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        width: 36
        height: 36
        radius: 18
        color: closeHover.hovered ? AppTheme.withAlpha(AppTheme.error, 0.2) : AppTheme.withAlpha(AppTheme.textPrimary, 0.06)
        Accessible.role: Accessible.Button
        Accessible.name: "Delete download"
        DownloadsIcon { anchors.centerIn: parent; name: "close"; size: 20; color: AppTheme.textSecondary }
        HoverHandler { id: closeHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: card.deleteRequested() }
    }
}
