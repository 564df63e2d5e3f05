import QtQuick
import QtQuick.Controls
import Tavelo.Core
import Tavelo.MediaDetails
// The desktop title page: the backdrop fills the window under two gradients; a top bar with a
// round back button and the folder and share actions; the 240 × 355 poster beside the title
// block; then rows of seasons, top cast and similar titles, each with scroll arrows and each one
// Tab stop walked with the arrow keys.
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

    readonly property string sheetTitle: pageModel && pageModel.title.length > 0 ? pageModel.title : "Episodes"

    Rectangle {
        anchors.fill: parent
        color: AppTheme.background
    }
    Image {
        id: backdrop
        anchors.fill: parent
        source: screen.shown.backdropUrl
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        opacity: 0.55
    }
    // Darkens the left side for the text, then the bottom for the rows.
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: AppTheme.withAlpha(AppTheme.background, 0.95) }
            GradientStop { position: 0.55; color: AppTheme.withAlpha(AppTheme.background, 0.55) }
            GradientStop { position: 1.0; color: AppTheme.withAlpha(AppTheme.background, 0.15) }
        }
    }
    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 0.55; color: AppTheme.withAlpha(AppTheme.background, 0.6) }
            GradientStop { position: 1.0; color: AppTheme.background }
        }
    }

    Flickable {
        id: flick
        objectName: "detailsFlickable"
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.implicitHeight + 120
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: body
            y: 88
            width: parent.width
            spacing: 36

            Row {
                x: 48
                width: parent.width - 96
                spacing: 36

                Rectangle {
                    id: poster
                    width: 240
                    height: 355
                    radius: 16
                    color: AppTheme.surfaceElevated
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
                        size: 56
                        color: AppTheme.textSecondary
                    }
                }

                Column {
                    width: parent.width - 240 - 36
                    anchors.verticalCenter: poster.verticalCenter
                    spacing: 16

                    Text {
                        objectName: "titleText"
                        textFormat: Text.PlainText
                        visible: !screen.shown.showSkeleton
                        width: parent.width
                        text: screen.shown.title.length > 0 ? screen.shown.title : "Untitled"
                        color: AppTheme.textPrimary
                        font.pixelSize: 44
                        font.weight: Font.Bold
                        font.letterSpacing: -0.8
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                    }
                    ShimmerBox {
                        visible: screen.shown.showSkeleton
                        width: parent.width * 0.6; height: 44; radius: 10
                        value: screen.shimmer
                    }
                    DetailsMetaRow {
                        visible: !screen.shown.showSkeleton
                        shown: screen.shown
                        fontSize: 15
                    }
                    ShimmerBox {
                        visible: screen.shown.showSkeleton
                        width: 260; height: 20; radius: 6
                        value: screen.shimmer
                    }
                    DetailsGenreChips {
                        visible: !screen.shown.showSkeleton
                        width: parent.width
                        names: screen.shown.genreNames
                    }
                    Text {
                        objectName: "synopsisText"
                        textFormat: Text.PlainText
                        visible: !screen.shown.showSkeleton
                        width: Math.min(parent.width, 760)
                        text: screen.shown.synopsis.length > 0 ? screen.shown.synopsis
                                                               : "No synopsis available for this title."
                        color: AppTheme.textSecondary
                        font.pixelSize: 16
                        lineHeight: 1.3
                        wrapMode: Text.Wrap
                        maximumLineCount: 4
                        elide: Text.ElideRight
                    }
                    Column {
                        visible: screen.shown.showSkeleton
                        width: Math.min(parent.width, 760)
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
                    Row {
                        spacing: 14
                        topPadding: 8
                        FilledButton {
                            objectName: "watchNowButton"
                            text: "Watch Now"
                            onClicked: actions.watchNow(screen.sheetTitle, false)
                        }
                        DetailsWatchlistButton {
                            objectName: "watchlistButton"
                            inWatchlist: actions.inWatchlist
                            text: actions.inWatchlist ? "In Watchlist" : "Add to Watchlist"
                            onClicked: actions.toggleWatchlist()
                        }
                    }
                }
            }

            // Placeholder sections while the record loads.
            Repeater {
                model: screen.loading ? ["Seasons", "Top Cast", "Similar Titles"] : []
                delegate: DetailsSection {
                    required property string modelData
                    width: body.width
                    sidePadding: 48
                    headingSize: 22
                    title: modelData
                    placeholder: true
                    shimmer: screen.shimmer
                    rowHeight: 180
                    placeholderWidth: 135
                }
            }

            DetailsSection {
                id: seasonsSection
                objectName: "seasonsSection"
                width: parent.width
                oneStop: true
                visible: !screen.loading && screen.isSeries && screen.shown.seasons.length > 0
                sidePadding: 48
                headingSize: 22
                showArrows: true
                title: "Seasons"
                model: screen.shown.seasons
                rowHeight: 180 + 6 + 18
                itemSpacing: 18
                delegate: DetailsSeasonCard {
                    required property var modelData
                    activeFocusOnTab: !seasonsSection.oneStop
                    season: modelData
                    posterWidth: 135
                    posterHeight: 180
                    onChosen: actions.openEpisodes(modelData.seasonNumber, screen.sheetTitle, false)
                }
            }

            DetailsSection {
                id: castSection
                objectName: "castSection"
                width: parent.width
                oneStop: true
                visible: !screen.loading && screen.shown.cast.length > 0
                sidePadding: 48
                headingSize: 22
                showArrows: true
                title: "Top Cast"
                model: screen.shown.cast
                rowHeight: 110 + 8 + 36
                itemSpacing: 20
                delegate: DetailsCastCard {
                    required property var modelData
                    activeFocusOnTab: !castSection.oneStop
                    width: 130
                    member: modelData
                    photoSize: 110
                    onChosen: actions.openCast(modelData)
                }
            }

            DetailsSection {
                id: similarSection
                objectName: "similarSection"
                width: parent.width
                oneStop: true
                visible: !screen.loading && screen.bloc.similars.length > 0
                sidePadding: 48
                headingSize: 22
                showArrows: true
                title: "Similar Titles"
                model: screen.bloc.similars
                rowHeight: 160 * 1.5 + 52
                itemSpacing: 18
                // The poster tile opens the title's own page.
                delegate: MediaPosterTile {
                    required property var modelData
                    activeFocusOnTab: !similarSection.oneStop
                    width: 160
                    item: modelData
                }
            }
        }
    }

    // The top bar stays over the page.
    Item {
        width: parent.width
        height: 72
        RoundIconButton {
            objectName: "backButton"
            anchors.left: parent.left
            anchors.leftMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            icon: "back"
            tip: "Back"
            onClicked: actions.back()
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            RoundIconButton {
                objectName: "folderButton"
                icon: "folder"
                tip: "Add to Playlist/Folder"
                onClicked: actions.openFolders()
            }
            RoundIconButton {
                objectName: "shareButton"
                icon: "share"
                tip: "Share"
                onClicked: actions.share()
            }
        }
    }

    component RoundIconButton: Rectangle {
        id: round
        property string icon
        property string tip
        signal clicked()
        width: 44
        height: 44
        radius: 22
        color: press.hovered ? AppTheme.withAlpha("black", 0.75) : AppTheme.withAlpha("black", 0.45)
        border.width: 1
        border.color: AppTheme.withAlpha("white", 0.18)
        ToolTip.visible: (press.hovered || press.activeFocus) && tip.length > 0
        ToolTip.text: tip
        ToolTip.delay: 400
        DetailsIcon {
            anchors.centerIn: parent
            name: round.icon
            size: 22
            color: "white"
        }
        Pressable {
            id: press
            name: round.tip
            radius: 24
            onActivated: round.clicked()
        }
    }
}
