import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Tavelo.Core
import Tavelo.MediaDetails
// The phone title page: a 380-pixel collapsing header with the backdrop, a pinned bar whose title
// fades in after 280 pixels of scrolling, the title block with "Watch Now" and the watchlist
// button, the storyline, and the rows of seasons, cast and similar titles.
FocusScope {
    id: screen

    required property MediaDetailsBloc bloc
    property var pageModel: bloc ? bloc.pageModel : null
    property RoutePage route: null

    readonly property var shown: bloc.display
    readonly property bool isSeries: shown.isSeries
    readonly property bool loading: bloc.status.loading
    readonly property bool showAppBarTitle: flick.contentY > 280
    readonly property bool downloadsEnabled: actions.isFeatureEnabled("media_download")
    readonly property alias pageActions: actions
    readonly property alias flickable: flick
    property real shimmer: 0

    NumberAnimation on shimmer {
        from: 0; to: 1; duration: 1400; loops: Animation.Infinite
        running: screen.visible && (screen.loading || screen.shown.showSkeleton)
    }

    MediaDetailsPageActions {
        id: actions
        bloc: screen.bloc
        page: screen
        route: screen.route
        pageModel: screen.pageModel
    }
    Component.onCompleted: actions.init()

    function watchNow() {
        actions.watchNow(shown.title, downloadsEnabled)
    }

    // The app bar's download button.
    function download() {
        if (actions.downloading) {
            actions.showDownloadProgress()
            return
        }
        if (!isSeries) {
            actions.downloadEpisode(null, null)
            return
        }
        if (bloc.isSeriesLoaded && bloc.display.seasons.length > 0) {
            Haptics.light()
            actions.openEpisodes(bloc.display.seasons[0].seasonNumber, shown.title, true)
        } else if (!bloc.isSeriesLoaded) {
            SnackBars.show("Episodes are still loading...")
        }
        // A series whose only season is the specials has nothing to download.
    }

    Rectangle {
        anchors.fill: parent
        color: AppTheme.background
    }

    Flickable {
        id: flick
        objectName: "detailsFlickable"
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.y + body.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds

        Item {
            id: hero
            width: parent.width
            height: 380
            clip: true

            Image {
                id: backdrop
                anchors.fill: parent
                source: screen.shown.backdropUrl.length > 0 ? screen.shown.backdropUrl
                                                            : screen.shown.posterUrl
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                // Parallax while the header collapses.
                y: Math.max(0, flick.contentY) * 0.4
            }
            Rectangle {
                anchors.fill: parent
                visible: backdrop.status !== Image.Ready
                color: AppTheme.surfaceElevated
                DetailsIcon {
                    anchors.centerIn: parent
                    name: "film"
                    size: 64
                    color: AppTheme.textSecondary
                }
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0.0; color: AppTheme.withAlpha("black", 0.55) }
                    GradientStop { position: 0.45; color: AppTheme.withAlpha("black", 0.15) }
                    GradientStop { position: 1.0; color: AppTheme.background }
                }
            }
        }

        Column {
            id: body
            y: hero.height - 24
            width: parent.width
            spacing: 20

            Column {
                x: 16
                width: parent.width - 32
                spacing: 14

                Text {
                    objectName: "titleText"
                    textFormat: Text.PlainText
                    visible: !screen.shown.showSkeleton
                    width: parent.width
                    text: screen.shown.title.length > 0 ? screen.shown.title : "Untitled"
                    color: AppTheme.textPrimary
                    font.pixelSize: 28
                    font.weight: Font.Bold
                    wrapMode: Text.Wrap
                }
                ShimmerBox {
                    visible: screen.shown.showSkeleton
                    width: parent.width * 0.7; height: 30; radius: 8
                    value: screen.shimmer
                }

                DetailsMetaRow {
                    visible: !screen.shown.showSkeleton
                    shown: screen.shown
                }
                ShimmerBox {
                    visible: screen.shown.showSkeleton
                    width: parent.width * 0.5; height: 18; radius: 6
                    value: screen.shimmer
                }

                Row {
                    width: parent.width
                    spacing: 12
                    FilledButton {
                        objectName: "watchNowButton"
                        width: (parent.width - 12) * 0.6
                        text: "Watch Now"
                        onClicked: screen.watchNow()
                    }
                    DetailsWatchlistButton {
                        objectName: "watchlistButton"
                        width: (parent.width - 12) * 0.4
                        inWatchlist: actions.inWatchlist
                        onClicked: actions.toggleWatchlist()
                    }
                }

                DetailsGenreChips {
                    visible: !screen.shown.showSkeleton
                    width: parent.width
                    names: screen.shown.genreNames
                }
                Row {
                    visible: screen.shown.showSkeleton
                    spacing: 8
                    Repeater {
                        model: 3
                        delegate: ShimmerBox { width: 72; height: 30; radius: 15; value: screen.shimmer }
                    }
                }

                Text {
                    textFormat: Text.PlainText
                    text: "Storyline"
                    color: AppTheme.textPrimary
                    font.pixelSize: 18
                    font.weight: Font.Bold
                }
                Text {
                    objectName: "synopsisText"
                    textFormat: Text.PlainText
                    visible: !screen.shown.showSkeleton
                    width: parent.width
                    text: screen.shown.synopsis.length > 0 ? screen.shown.synopsis
                                                           : "No synopsis available for this title."
                    color: AppTheme.textSecondary
                    font.pixelSize: 15
                    lineHeight: 1.3
                    wrapMode: Text.Wrap
                }
                Column {
                    visible: screen.shown.showSkeleton
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: 4
                        delegate: ShimmerBox {
                            required property int index
                            width: parent.width * (index === 3 ? 0.6 : 1); height: 14; radius: 4
                            value: screen.shimmer
                        }
                    }
                }
            }

            DetailsSection {
                objectName: "seasonsSection"
                width: parent.width
                visible: screen.isSeries && (screen.loading || screen.shown.seasons.length > 0)
                placeholder: screen.loading
                shimmer: screen.shimmer
                title: "Seasons & Episodes"
                trailingText: screen.loading ? "" : screen.shown.seasons.length + " Seasons"
                model: screen.shown.seasons
                rowHeight: 110 + 6 + 18 + 16
                placeholderWidth: 95
                delegate: DetailsSeasonCard {
                    required property var modelData
                    season: modelData
                    posterWidth: 95
                    posterHeight: 110
                    countSuffix: " Eps"
                    onChosen: actions.openEpisodes(modelData.seasonNumber, screen.shown.title,
                                                   screen.downloadsEnabled)
                }
            }

            DetailsSection {
                objectName: "castSection"
                width: parent.width
                visible: screen.loading || screen.shown.cast.length > 0
                placeholder: screen.loading
                shimmer: screen.shimmer
                title: "Cast"
                model: screen.shown.cast
                rowHeight: 72 + 8 + 34
                placeholderWidth: 72
                delegate: DetailsCastCard {
                    required property var modelData
                    member: modelData
                    photoSize: 72
                    onChosen: actions.openCast(modelData)
                }
            }

            DetailsSection {
                objectName: "similarSection"
                width: parent.width
                readonly property bool waiting: screen.loading || screen.bloc.similars.length === 0
                placeholder: waiting
                shimmer: screen.shimmer
                title: "Similar Titles"
                model: screen.bloc.similars
                rowHeight: 120 * 1.5 + 52
                placeholderWidth: 120
                // The poster tile opens the title's own page.
                delegate: MediaPosterTile {
                    required property var modelData
                    width: 120
                    item: modelData
                }
            }
        }
    }

    // The pinned bar: clear over the backdrop, the surface colour once the header has scrolled
    // away.
    Rectangle {
        id: appBar
        objectName: "mobileAppBar"
        width: parent.width
        height: 56
        color: AppTheme.withAlpha(AppTheme.background, Math.min(1, Math.max(0, flick.contentY - 200) / 120))

        BarButton {
            id: backButton
            objectName: "backButton"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            icon: "back"
            label: "Back"
            onClicked: actions.back()
        }
        Text {
            objectName: "appBarTitle"
            textFormat: Text.PlainText
            anchors.left: backButton.right
            anchors.leftMargin: 12
            anchors.right: barActions.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: screen.shown.title
            color: AppTheme.textPrimary
            font.pixelSize: 18
            font.weight: Font.Bold
            elide: Text.ElideRight
            opacity: screen.showAppBarTitle ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 200 } }
        }
        Row {
            id: barActions
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            BarButton {
                objectName: "folderButton"
                icon: "folder"
                label: "Add to Playlist/Folder"
                onClicked: actions.openFolders()
            }
            BarButton {
                id: downloadButton
                objectName: "downloadButton"
                visible: screen.downloadsEnabled
                readonly property bool downloading: actions.downloading
                readonly property real progress: actions.downloadProgress
                icon: downloading ? "cloud_download" : "download"
                iconColor: downloading ? AppTheme.primary : "white"
                label: "Download"
                onClicked: screen.download()

                // A thin ring around the icon while the title downloads: the mean progress, or
                // a turning arc while nothing has arrived yet.
                Shape {
                    objectName: "downloadRing"
                    anchors.fill: parent
                    visible: downloadButton.downloading
                    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
                    layer.samples: 4
                    readonly property bool indeterminate: downloadButton.progress <= 0
                    RotationAnimation on rotation {
                        from: 0; to: 360; duration: 1200; loops: Animation.Infinite
                        running: downloadButton.downloading && downloadButton.progress <= 0
                    }
                    ShapePath {
                        strokeColor: AppTheme.primary
                        strokeWidth: 2.5
                        fillColor: "transparent"
                        capStyle: ShapePath.RoundCap
                        PathAngleArc {
                            centerX: 20; centerY: 20
                            radiusX: 18; radiusY: 18
                            startAngle: -90
                            sweepAngle: downloadButton.progress > 0 ? 360 * downloadButton.progress : 90
                        }
                    }
                }
            }
            BarButton {
                objectName: "shareButton"
                icon: "share"
                label: "Share"
                onClicked: actions.share()
            }
        }
    }

    component BarButton: Rectangle {
        id: barButton
        property string icon
        property string label
        property color iconColor: "white"
        signal clicked()
        width: 40
        height: 40
        radius: 20
        color: AppTheme.withAlpha("black", 0.35)
        Accessible.role: Accessible.Button
        Accessible.name: label
        DetailsIcon {
            anchors.centerIn: parent
            name: barButton.icon
            size: 22
            color: barButton.iconColor
        }
        TapHandler {
            gesturePolicy: TapHandler.ReleaseWithinBounds
            onTapped: barButton.clicked()
        }
    }
}
