import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.Downloads
// A running download on the downloads page: poster, title, quality, percentage, a bar at the
// progress and a close button that cancels it.
FocusScope {
    id: card

    // One entry of DownloadsBloc.activeDownloads.
    required property var download
    signal cancelRequested(string downloadKey)

    implicitHeight: 112
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: download.title
    Dpad.onActivated: card.cancelRequested(card.download.downloadKey)
    Keys.onReturnPressed: card.cancelRequested(card.download.downloadKey)
    Keys.onEnterPressed: card.cancelRequested(card.download.downloadKey)
    Keys.onSpacePressed: card.cancelRequested(card.download.downloadKey)
    Accessible.onPressAction: card.cancelRequested(card.download.downloadKey)

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: AppTheme.surfaceElevated
        border.width: card.activeFocus ? 2 : 0
        border.color: AppTheme.primary
    }

    PosterImage {
        id: poster
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 60
        height: 88
        source: card.download.posterUrl
    }

    Column {
        anchors { left: poster.right; leftMargin: 14; right: closeButton.left; rightMargin: 10; verticalCenter: parent.verticalCenter }
        spacing: 6
        StyledText {
            width: parent.width
            elide: Text.ElideRight
            maximumLineCount: 1
            text: card.download.title
            textStyle: TextStyles.titleSmall
        }
        Item {
            width: parent.width
            height: 18
            StyledText {
                anchors.left: parent.left
                text: card.download.quality
                textStyle: TextStyles.bodySmall
            }
            StyledText {
                objectName: "percentText"
                anchors.right: parent.right
                text: Math.round(card.download.progress * 100) + "%"
                textStyle: TextStyles.labelMedium
                color: AppTheme.primary
            }
        }
        ProgressBar {
            width: parent.width
            from: 0
            to: 1
            value: card.download.progress
        }
    }

    Rectangle {
        id: closeButton
        objectName: "cancelDownloadButton"
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        width: 36
        height: 36
        radius: 18
        color: closeHover.hovered ? AppTheme.withAlpha(AppTheme.error, 0.2) : AppTheme.withAlpha(AppTheme.textPrimary, 0.06)
        Accessible.role: Accessible.Button
        Accessible.name: "Cancel download"
        DownloadsIcon { anchors.centerIn: parent; name: "close"; size: 20; color: AppTheme.textSecondary }
        HoverHandler { id: closeHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: card.cancelRequested(card.download.downloadKey) }
    }
}
