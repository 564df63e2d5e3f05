import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Tavelo.Core
import Tavelo.MediaDetails
// The episodes panel of wide windows and televisions: 850 × 600, centred, every control reachable
// with the remote. Never offers downloads. Like the sheet it holds no state of its own.
T.Popup {
    id: panel

    required property MediaDetailsBloc bloc
    property var seasons: []
    property int seriesId: 0
    property string title: ""
    property var onEpisodeTap: null // function(seasonNumber, episodeNumber)

    objectName: "tvEpisodesPanel"
    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    width: 850
    height: 600
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    padding: 24

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.OutCubic }
        NumberAnimation { property: "scale"; from: 0.96; to: 1; duration: 200; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: 200 }
    }

    T.Overlay.modal: Rectangle {
        color: AppTheme.withAlpha("black", 0.54)
        Accessible.name: "Episodes"
    }

    background: Rectangle {
        radius: 24
        PressBlocker {}
        color: AppTheme.surfaceContainer
        border.width: 1
        border.color: AppTheme.outline
    }

    function chooseEpisode(episode) {
        const season = episode.seasonNumber
        const number = episode.episodeNumber
        const callback = onEpisodeTap
        close()
        if (callback)
            callback(season, number)
    }

    onOpened: chipRow.forceActiveFocus()

    contentItem: FocusRegion {
        regionName: "tv_episodes_panel"

        Item {
            id: header
            width: parent.width
            height: 48
            Text {
                textFormat: Text.PlainText
                anchors.left: parent.left
                anchors.right: closeButton.left
                anchors.verticalCenter: parent.verticalCenter
                text: panel.title
                color: AppTheme.textPrimary
                font.pixelSize: 24
                font.weight: Font.Bold
                elide: Text.ElideRight
            }
            Rectangle {
                id: closeButton
                objectName: "tvEpisodesClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                radius: 22
                activeFocusOnTab: true
                color: activeFocus ? AppTheme.textPrimary : AppTheme.surfaceElevated
                Accessible.role: Accessible.Button
                Accessible.name: "Close"
                Dpad.onActivated: panel.close()
                DetailsIcon {
                    anchors.centerIn: parent
                    name: "close"
                    size: 22
                    color: closeButton.activeFocus ? AppTheme.background : AppTheme.textPrimary
                }
                TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: panel.close() }
            }
        }

        FocusScope {
            id: chipRow
            anchors.top: header.bottom
            anchors.topMargin: 12
            width: parent.width
            height: 48
            ListView {
                id: chips
                objectName: "tvSeasonChips"
                anchors.fill: parent
                orientation: ListView.Horizontal
                spacing: 10
                clip: true
                focus: true
                keyNavigationEnabled: false
                model: panel.seasons
                delegate: EpisodesSeasonChip {
                    required property var modelData
                    required property int index
                    chipHeight: 48
                    focus: index === 0
                    text: modelData.name
                    selected: modelData.seasonNumber === panel.bloc.selectedSeason
                    onActiveFocusChanged: if (activeFocus) chips.positionViewAtIndex(index, ListView.Contain)
                    onClicked: {
                        if (!selected)
                            panel.bloc.selectSeason(panel.seriesId, modelData.seasonNumber)
                    }
                }
            }
        }

        FocusRegion {
            id: listRegion
            objectName: "tv_episodes_list_region"
            regionName: "tv_episodes_list_region"
            anchors.top: chipRow.bottom
            anchors.topMargin: 16
            anchors.bottom: parent.bottom
            width: parent.width
            visible: panel.bloc.isSeriesLoaded

            BusyIndicator {
                anchors.centerIn: parent
                running: visible
                visible: panel.bloc.isLoadingEpisodes
            }
            Text {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                visible: !panel.bloc.isLoadingEpisodes && panel.bloc.episodes.length === 0
                text: "No episodes found for this season"
                color: AppTheme.textSecondary
                font.pixelSize: 17
            }
            ListView {
                id: episodes
                anchors.fill: parent
                visible: !panel.bloc.isLoadingEpisodes && count > 0
                clip: true
                spacing: 14
                model: panel.bloc.isLoadingEpisodes ? [] : panel.bloc.episodes
                delegate: TvEpisodeTile {
                    required property var modelData
                    required property int index
                    width: episodes.width
                    episode: modelData
                    onActiveFocusChanged: if (activeFocus) episodes.positionViewAtIndex(index, ListView.Contain)
                    onSelected: panel.chooseEpisode(modelData)
                }
            }
        }
    }
}
