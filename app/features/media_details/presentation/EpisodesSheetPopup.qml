import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Tavelo.Core
import Tavelo.MediaDetails
// The episodes bottom sheet of narrow windows: a draggable sheet opening at 75 % of the window's
// height, between 45 % and 95 %, with the season chips and the selected season's episodes. It
// holds no state: the season and the episodes are the title page controller's.
T.Popup {
    id: sheet

    required property MediaDetailsBloc bloc
    property var seasons: []       // SeriesSeason values numbered above 0
    property int seriesId: 0
    property string title: ""
    property var onEpisodeTap: null    // function(seasonNumber, episodeNumber)
    property var onDownloadTap: null   // function(seasonNumber, episodeNumber), or null

    readonly property real minimumExtent: 0.45
    readonly property real maximumExtent: 0.95
    property real extent: 0.75
    property real openness: 0

    objectName: "episodesBottomSheet"
    parent: T.Overlay.overlay
    modal: true
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    padding: 0

    width: parent ? Math.min(parent.width, 720) : 0
    height: parent ? parent.height * extent : 0
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height * openness : 0

    enter: Transition {
        NumberAnimation { property: "openness"; from: 0; to: 1; duration: 250; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "openness"; to: 0; duration: 200; easing.type: Easing.InCubic }
    }

    T.Overlay.modal: Rectangle {
        color: AppTheme.withAlpha("black", 0.54)
    }

    background: Item {
        clip: true
        PressBlocker {}
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -radius
            radius: 28
            color: AppTheme.surfaceContainer
        }
    }

    function chooseEpisode(episode) {
        const season = episode.seasonNumber
        const number = episode.episodeNumber
        const callback = onEpisodeTap
        close()
        if (callback)
            callback(season, number)
    }

    contentItem: FocusRegion {
        regionName: "episodes_sheet"

        Item {
            id: handleArea
            width: parent.width
            height: 28
            Rectangle {
                anchors.centerIn: parent
                width: 40
                height: 4
                radius: 2
                color: AppTheme.outline
            }
            DragHandler {
                id: drag
                target: null
                yAxis.enabled: true
                xAxis.enabled: false
                property real startExtent: sheet.extent
                onActiveChanged: {
                    if (active) {
                        startExtent = sheet.extent
                    } else if (sheet.extent <= sheet.minimumExtent + 0.001
                               && translation.y > sheet.parent.height * 0.1) {
                        sheet.close()
                    }
                }
                onTranslationChanged: {
                    if (!active || !sheet.parent)
                        return
                    const next = startExtent - translation.y / sheet.parent.height
                    sheet.extent = Math.max(sheet.minimumExtent, Math.min(sheet.maximumExtent, next))
                }
            }
        }

        Row {
            id: header
            anchors.top: handleArea.bottom
            x: 20
            width: parent.width - 32
            height: 44
            Text {
                textFormat: Text.PlainText
                width: parent.width - closeButton.width
                anchors.verticalCenter: parent.verticalCenter
                text: sheet.title
                color: AppTheme.textPrimary
                font.pixelSize: 20
                font.weight: Font.Bold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Rectangle {
                id: closeButton
                objectName: "episodesSheetClose"
                width: 40
                height: 40
                radius: 20
                anchors.verticalCenter: parent.verticalCenter
                activeFocusOnTab: true
                color: closeHover.hovered || activeFocus ? AppTheme.surfaceElevated : "transparent"
                Accessible.role: Accessible.Button
                Accessible.name: "Close"
                Dpad.onActivated: sheet.close()
                Keys.onReturnPressed: sheet.close()
                Keys.onEnterPressed: sheet.close()
                Keys.onSpacePressed: sheet.close()
                Accessible.onPressAction: sheet.close()
                DetailsIcon {
                    anchors.centerIn: parent
                    name: "close"
                    size: 22
                    color: AppTheme.textPrimary
                }
                HoverHandler { id: closeHover }
                FocusRing { radius: 14 }
                TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: sheet.close() }
            }
        }

        ListView {
            id: chips
            objectName: "seasonChips"
            anchors.top: header.bottom
            anchors.topMargin: 8
            width: parent.width
            height: 40
            orientation: ListView.Horizontal
            spacing: 8
            leftMargin: 20
            rightMargin: 20
            clip: true
            model: sheet.seasons
            delegate: EpisodesSeasonChip {
                required property var modelData
                text: modelData.name
                selected: modelData.seasonNumber === sheet.bloc.selectedSeason
                onClicked: {
                    if (!selected)
                        sheet.bloc.selectSeason(sheet.seriesId, modelData.seasonNumber)
                }
            }
        }

        AppDivider {
            id: divider
            anchors.top: chips.bottom
            anchors.topMargin: 12
            width: parent.width
        }

        Item {
            id: episodeArea
            anchors.top: divider.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            visible: sheet.bloc.isSeriesLoaded

            BusyIndicator {
                objectName: "episodesSpinner"
                anchors.centerIn: parent
                running: visible
                visible: sheet.bloc.isLoadingEpisodes
            }
            Text {
                objectName: "noEpisodesText"
                textFormat: Text.PlainText
                anchors.centerIn: parent
                visible: !sheet.bloc.isLoadingEpisodes && sheet.bloc.episodes.length === 0
                text: "No episodes found for this season"
                color: AppTheme.textSecondary
                font.pixelSize: 15
            }
            ListView {
                id: episodes
                objectName: "episodesList"
                anchors.fill: parent
                anchors.topMargin: 12
                visible: !sheet.bloc.isLoadingEpisodes && count > 0
                clip: true
                spacing: 12
                bottomMargin: 24
                model: sheet.bloc.isLoadingEpisodes ? [] : sheet.bloc.episodes
                delegate: EpisodeTile {
                    required property var modelData
                    x: 20
                    width: episodes.width - 40
                    episode: modelData
                    showsDownload: sheet.onDownloadTap !== null && sheet.onDownloadTap !== undefined
                    onTapped: sheet.chooseEpisode(modelData)
                    onDownloadTapped: sheet.onDownloadTap(modelData.seasonNumber, modelData.episodeNumber)
                }
            }
        }
    }
}
