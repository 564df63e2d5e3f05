import QtQuick
import Tavelo.Core
import Tavelo.MediaDetails
// One episode in the television panel: still 140 × 80, number and name on one line, duration and
// two lines of synopsis; strongly outlined while it has the remote's focus.
Rectangle {
    id: tile

    required property var episode // EpisodeModel
    signal selected()

    implicitHeight: 104
    radius: 12
    activeFocusOnTab: true
    color: activeFocus ? AppTheme.withAlpha(AppTheme.textPrimary, 0.10) : AppTheme.withAlpha(AppTheme.textPrimary, 0.03)
    border.width: activeFocus ? 3 : 1
    border.color: activeFocus ? AppTheme.primaryForeground : AppTheme.outline

    Accessible.role: Accessible.Button
    Accessible.name: tile.episode.episodeNumber + ". " + tile.episode.name
    Dpad.onActivated: tile.selected()

    TapHandler {
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: tile.selected()
    }

    Row {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 14

        EpisodeStill {
            width: 140
            height: 80
            anchors.verticalCenter: parent.verticalCenter
            source: tile.episode.stillUrl
            playMarkSize: 32
        }
        Column {
            width: parent.width - 140 - 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: tile.episode.episodeNumber + ". " + tile.episode.name
                color: AppTheme.textPrimary
                font.pixelSize: 17
                font.weight: Font.DemiBold
                elide: Text.ElideRight
            }
            Text {
                textFormat: Text.PlainText
                visible: text.length > 0
                text: tile.episode.durationText
                color: AppTheme.textSecondary
                font.pixelSize: 13
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: tile.episode.overview.length > 0 ? tile.episode.overview
                                                       : "No description available for this episode."
                color: AppTheme.textSecondary
                font.pixelSize: 13
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
    }
}
