import QtQuick
import Tavelo.Core
import Tavelo.MediaDetails
// One episode in the bottom sheet: still, number and name, duration, an optional download button,
// and the synopsis.
Item {
    id: tile

    required property var episode // EpisodeModel
    property bool showsDownload: false
    signal tapped()
    signal downloadTapped()

    implicitHeight: column.implicitHeight

    Pressable {
        name: "Episode " + tile.episode.episodeNumber + ": " + tile.episode.name
        radius: 12
        onActivated: tile.tapped()
    }

    Column {
        id: column
        width: parent.width
        spacing: 8

        Row {
            width: parent.width
            spacing: 12

            EpisodeStill {
                width: 116
                height: 66
                source: tile.episode.stillUrl
            }
            Column {
                width: parent.width - 116 - 12 - (download.visible ? download.width + 12 : 0)
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    text: tile.episode.episodeNumber + ". " + tile.episode.name
                    color: AppTheme.textPrimary
                    font.pixelSize: 15
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Text {
                    textFormat: Text.PlainText
                    visible: text.length > 0
                    text: tile.episode.durationText
                    color: AppTheme.textSecondary
                    font.pixelSize: 13
                }
            }
            Rectangle {
                id: download
                objectName: "episodeDownloadButton"
                visible: tile.showsDownload
                width: 40
                height: 40
                radius: 20
                anchors.verticalCenter: parent.verticalCenter
                color: AppTheme.surfaceElevated
                DetailsIcon {
                    anchors.centerIn: parent
                    name: "download"
                    size: 20
                    color: AppTheme.textPrimary
                }
                Pressable {
                    name: "Download episode " + tile.episode.episodeNumber
                    radius: 22
                    onActivated: tile.downloadTapped()
                }
            }
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: tile.episode.overview.length > 0 ? tile.episode.overview
                                                   : "No description available for this episode."
            color: AppTheme.textSecondary
            font.pixelSize: 13
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }
    }
}
