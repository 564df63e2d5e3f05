import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.MediaDetails
// The television title page, driven by the remote: the television header with no section chosen,
// the backdrop under gradients, the 160 × 235 poster beside the title block, the actions
// "Start Watching" and the watchlist button (focusing either brings the page back to the top),
// then the seasons, cast and similar-title rows, each its own remote region.
FocusScope {
    id: screen

    required property MediaDetailsBloc bloc
    property var pageModel: bloc ? bloc.pageModel : null
    property RoutePage route: null

    readonly property var shown: bloc.display
    readonly property bool isSeries: shown.isSeries
    readonly property bool loading: bloc.status.loading
    readonly property alias pageActions: actions
    readonly property alias flickable: flick
    readonly property string sheetTitle: pageModel && pageModel.title.length > 0 ? pageModel.title : "Episodes"

    MediaDetailsPageActions {
        id: actions
        bloc: screen.bloc
        page: screen
        route: screen.route
        pageModel: screen.pageModel
    }
    Component.onCompleted: {
        actions.init()
        startButton.forceActiveFocus()
    }

    function scrollToTop() {
        toTop.restart()
    }

    Rectangle {
        anchors.fill: parent
        color: "#05070A"
    }
    Image {
        anchors.fill: parent
        source: screen.shown.backdropUrl
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        opacity: 0.5
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: Qt.rgba(0.02, 0.027, 0.04, 0.96) }
            GradientStop { position: 0.6; color: Qt.rgba(0.02, 0.027, 0.04, 0.6) }
            GradientStop { position: 1.0; color: Qt.rgba(0.02, 0.027, 0.04, 0.2) }
        }
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 0.6; color: Qt.rgba(0.02, 0.027, 0.04, 0.7) }
            GradientStop { position: 1.0; color: "#05070A" }
        }
    }

    Flickable {
        id: flick
        objectName: "detailsFlickable"
        anchors.fill: parent
        anchors.topMargin: header.height
        contentWidth: width
        contentHeight: body.implicitHeight + 80
        boundsBehavior: Flickable.StopAtBounds
        interactive: false

        NumberAnimation on contentY {
            id: toTop
            running: false
            to: 0
            duration: 250
            easing.type: Easing.OutCubic
        }

        Column {
            id: body
            y: 16
            width: parent.width
            spacing: 32

            Row {
                x: 56
                width: parent.width - 112
                spacing: 32

                Rectangle {
                    id: poster
                    width: 160
                    height: 235
                    radius: 14
                    color: Qt.rgba(1, 1, 1, 0.06)
                    clip: true
                    Image {
                        id: posterImage
                        anchors.fill: parent
                        source: screen.shown.posterUrl
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                        visible: status === Image.Ready
                    }
                    DetailsIcon {
                        anchors.centerIn: parent
                        visible: posterImage.status !== Image.Ready
                        name: "film"
                        size: 48
                        color: AppTheme.textSecondary
                    }
                }

                Column {
                    width: parent.width - 160 - 32
                    spacing: 14

                    Text {
                        objectName: "titleText"
                        textFormat: Text.PlainText
                        width: parent.width
                        text: screen.shown.title.length > 0 ? screen.shown.title : "Untitled"
                        color: "white"
                        font.pixelSize: 40
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                    }
                    DetailsMetaRow {
                        shown: screen.shown
                        fontSize: 16
                    }
                    DetailsGenreChips {
                        width: parent.width
                        names: screen.shown.genreNames
                    }
                    Text {
                        objectName: "synopsisText"
                        textFormat: Text.PlainText
                        width: Math.min(parent.width, 900)
                        text: screen.shown.synopsis.length > 0 ? screen.shown.synopsis
                                                               : "No synopsis available for this title."
                        color: Qt.rgba(1, 1, 1, 0.75)
                        font.pixelSize: 17
                        lineHeight: 1.25
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                    }

                    FocusRegion {
                        id: actionsRegion
                        objectName: "tv_detail_actions"
                        regionName: "tv_detail_actions"
                        width: parent.width
                        height: 60
                        leftEdge: FocusRegion.Stop
                        rightEdge: FocusRegion.Stop
                        initialItem: startButton

                        Row {
                            spacing: 16
                            TvActionButton {
                                id: startButton
                                objectName: "startWatchingButton"
                                text: "Start Watching"
                                iconName: "play"
                                focus: true
                                onActiveFocusChanged: if (activeFocus) screen.scrollToTop()
                                // The remote follows the page's play rule; a pointer plays at once.
                                onSelected: actions.watchNow(screen.sheetTitle, false)
                                onPointerActivated: actions.play(1, 1)
                            }
                            DetailsWatchlistButton {
                                id: tvWatchlist
                                objectName: "watchlistButton"
                                height: 56
                                fontSize: 17
                                inWatchlist: actions.inWatchlist
                                onActiveFocusChanged: if (activeFocus) screen.scrollToTop()
                                onClicked: actions.toggleWatchlist()
                            }
                        }
                    }
                }
            }

            DetailsSection {
                objectName: "tv_seasons_row"
                regionName: "tv_seasons_row"
                width: parent.width
                visible: !screen.loading && screen.isSeries && screen.shown.seasons.length > 0
                sidePadding: 56
                headingSize: 24
                title: "Seasons"
                model: screen.shown.seasons
                rowHeight: 165 + 6 + 20
                itemSpacing: 18
                delegate: DetailsSeasonCard {
                    required property var modelData
                    season: modelData
                    posterWidth: 115
                    posterHeight: 165
                    showsName: false
                    countSuffix: " Episodes"
                    onChosen: actions.openEpisodes(modelData.seasonNumber, screen.sheetTitle, false)
                }
            }

            DetailsSection {
                objectName: "tv_cast_row"
                regionName: "tv_cast_row"
                width: parent.width
                visible: !screen.loading && screen.shown.cast.length > 0
                sidePadding: 56
                headingSize: 24
                title: "Cast"
                model: screen.shown.cast
                rowHeight: 96 + 8 + 36
                itemSpacing: 20
                delegate: DetailsCastCard {
                    required property var modelData
                    width: 120
                    member: modelData
                    photoSize: 96
                    onChosen: actions.openCast(modelData)
                }
            }

            DetailsSection {
                objectName: "tv_similar_row"
                regionName: "tv_similar_row"
                width: parent.width
                visible: !screen.loading && screen.bloc.similars.length > 0
                sidePadding: 56
                headingSize: 24
                title: "Similar Titles"
                model: screen.bloc.similars
                rowHeight: 150 * 1.5 + 52
                itemSpacing: 18
                // The poster tile opens the title's own page.
                delegate: MediaPosterTile {
                    required property var modelData
                    width: 150
                    item: modelData
                }
            }
        }
    }

    TvHeaderWidget {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        currentIndex: -1
        z: 1
    }

    component TvActionButton: Rectangle {
        id: tvButton
        property string text
        property string iconName
        signal selected()
        signal pointerActivated()
        implicitWidth: tvButtonRow.implicitWidth + 48
        height: 56
        radius: 16
        activeFocusOnTab: true
        color: activeFocus ? "white" : AppTheme.primary
        border.width: activeFocus ? 3 : 0
        border.color: AppTheme.primaryForeground
        scale: activeFocus ? 1.05 : 1
        Behavior on scale { NumberAnimation { duration: 150 } }
        Accessible.role: Accessible.Button
        Accessible.name: text
        Dpad.onActivated: tvButton.selected()
        Row {
            id: tvButtonRow
            anchors.centerIn: parent
            spacing: 10
            DetailsIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: tvButton.iconName
                size: 22
                color: tvButton.activeFocus ? "black" : AppTheme.onPrimary
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: tvButton.text
                color: tvButton.activeFocus ? "black" : AppTheme.onPrimary
                font.pixelSize: 18
                font.weight: Font.Bold
            }
        }
        TapHandler {
            gesturePolicy: TapHandler.ReleaseWithinBounds
            onTapped: tvButton.pointerActivated()
        }
    }
}
