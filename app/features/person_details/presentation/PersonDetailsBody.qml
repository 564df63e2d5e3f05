import QtQuick
import Tavelo.Core
import Tavelo.PersonDetails
// The phone and desktop person page under a pinned bar (round back button, the person's name, the
// route's name while loading): portrait and facts, the biography cut to four lines ("Read More" /
// "Show Less"), "Known For", the three credit filters and a grid of the chosen credits. A pulsing
// skeleton while loading; the message and "Retry" on failure. The two forms differ in sizes and
// a few labels, set by their files.
FocusScope {
    id: screen

    required property var bloc
    property int personId: 0
    property string name: "Cast Member"
    property RoutePage route: null
    // "all", "movies" or "tv".
    property string filter: "all"
    property bool bioExpanded: false
    property real shimmer: 0
    readonly property var person: bloc.person
    readonly property bool loaded: bloc.status.loaded
    // Form settings.
    property real portraitWidth: 110
    property real portraitHeight: 150
    property real knownForWidth: 120
    // Grid cells: a fixed column count, or as many columns as fit `maxCellWidth`.
    property int fixedColumns: 3
    property real maxCellWidth: 180
    property string tvLabel: "TV"
    property bool filmographyHeading: false
    property real sideMargin: 18
    // The desktop's keyboard meets "Known For" and the credits as one Tab stop each, walked with
    // the arrow keys.
    property bool oneStop: false
    readonly property int columns: fixedColumns > 0 ? fixedColumns
                                   : Math.max(2, Math.ceil((width - 2 * sideMargin + 16) / (maxCellWidth + 16)))

    
    Component.onCompleted: bloc.request(personId)

    NumberAnimation on shimmer {
        from: 0; to: 1; duration: 1400; loops: Animation.Infinite
        running: screen.bloc.status.loading || screen.bloc.status.initial
    }

    function back() {
        if (route)
            Router.popPage(route)
        else
            Router.pop()
    }
    function creditsModel() {
        return filter === "movies" ? bloc.movieCredits : filter === "tv" ? bloc.tvCredits : bloc.allCredits
    }

    Rectangle { anchors.fill: parent; color: AppTheme.background }

    // Loading skeleton.
    Column {
        objectName: "personSkeleton"
        visible: screen.bloc.status.loading || screen.bloc.status.initial
        anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: screen.sideMargin }
        spacing: 18
        Row {
            spacing: 16
            ShimmerBox { width: 110; height: 150; radius: 14; value: screen.shimmer }
            Column {
                spacing: 12
                ShimmerBox { width: 160; height: 22; radius: 6; value: screen.shimmer }
                ShimmerBox { width: 130; height: 18; radius: 6; value: screen.shimmer }
                ShimmerBox { width: 110; height: 18; radius: 6; value: screen.shimmer }
            }
        }
        Repeater {
            model: 4
            ShimmerBox { width: parent.width; height: 14; radius: 6; value: screen.shimmer }
        }
        Row {
            spacing: 12
            Repeater {
                model: 3
                ShimmerBox { width: 110; height: 165; radius: 10; value: screen.shimmer }
            }
        }
    }

    ErrorRetryView {
        objectName: "personError"
        visible: screen.bloc.status.error
        anchors.centerIn: parent
        message: screen.bloc.status.message
        textStyle: TextStyles.bodyLarge
        retryText: "Retry"
        onRetry: screen.bloc.request(screen.personId)
    }

    Flickable {
        id: flick
        objectName: "personFlickable"
        visible: screen.loaded
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        contentWidth: width
        contentHeight: body.implicitHeight + 120
        clip: true

        Column {
            id: body
            x: screen.sideMargin
            y: 12
            width: flick.width - 2 * screen.sideMargin
            spacing: 22

            Row {
                width: parent.width
                spacing: 16
                PersonPortrait { id: portrait; width: screen.portraitWidth; height: screen.portraitHeight; source: screen.person.profileUrl }
                Flow {
                    width: parent.width - portrait.width - 16
                    spacing: 8
                    Text {
                        objectName: "personName"
                        width: parent.width
                        bottomPadding: 4
                        text: screen.person.name
                        wrapMode: Text.WordWrap
                        font: TextStyles.titleLarge.font
                        color: AppTheme.textPrimary
                    }
                    PersonBadge { label: "Department"; value: screen.person.knownForDepartment; maximumWidth: parent.width }
                    PersonBadge { visible: screen.person.birthday !== ""; label: "Born"; value: screen.person.birthday; maximumWidth: parent.width }
                    PersonBadge { visible: screen.person.placeOfBirth !== ""; label: "Origin"; value: screen.person.placeOfBirth; maximumWidth: parent.width }
                }
            }

            Column {
                objectName: "biographySection"
                visible: screen.person.biography !== ""
                width: parent.width
                spacing: 8
                Text { text: "Biography"; font: TextStyles.titleMedium.font; color: AppTheme.textPrimary }
                Text {
                    objectName: "biographyText"
                    width: parent.width
                    text: screen.person.biography
                    wrapMode: Text.WordWrap
                    maximumLineCount: screen.bioExpanded ? 10000 : 4
                    elide: Text.ElideRight
                    font: TextStyles.bodyMedium.font
                    color: AppTheme.textSecondary
                    // The "Read More" button below does the same for the keyboard.
                    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: screen.bioExpanded = !screen.bioExpanded }
                }
                Text {
                    objectName: "readMore"
                    text: screen.bioExpanded ? "Show Less" : "Read More"
                    font: TextStyles.labelMedium.font
                    color: AppTheme.primary
                    Pressable {
                        name: parent.text
                        anchors.margins: -4
                        onActivated: screen.bioExpanded = !screen.bioExpanded
                    }
                }
            }

            Column {
                objectName: "knownForSection"
                visible: screen.bloc.knownFor.count > 0
                width: parent.width
                spacing: 10
                Text { text: "Known For"; font: TextStyles.titleMedium.font; color: AppTheme.textPrimary }
                CardRow {
                    id: knownFor
                    objectName: "knownForRow"
                    width: parent.width
                    height: screen.knownForWidth * 1.5 + 44
                    spacing: 12
                    clip: true
                    oneStop: screen.oneStop
                    Accessible.name: "Known For"
                    model: screen.bloc.knownFor
                    delegate: MediaPosterTile {
                        required property var media
                        width: screen.knownForWidth
                        item: media
                        activeFocusOnTab: !knownFor.oneStop
                    }
                }
            }

            Text {
                visible: screen.filmographyHeading
                text: "Filmography"
                font: TextStyles.titleLarge.font
                color: AppTheme.textPrimary
            }
            Row {
                objectName: "filterChips"
                spacing: 8
                PersonFilterChip {
                    label: "All (" + (screen.bloc.movieCredits.count + screen.bloc.tvCredits.count) + ")"
                    selected: screen.filter === "all"
                    onChosen: screen.filter = "all"
                }
                PersonFilterChip {
                    label: "Movies (" + screen.bloc.movieCredits.count + ")"
                    selected: screen.filter === "movies"
                    onChosen: screen.filter = "movies"
                }
                PersonFilterChip {
                    label: screen.tvLabel + " (" + screen.bloc.tvCredits.count + ")"
                    selected: screen.filter === "tv"
                    onChosen: screen.filter = "tv"
                }
            }

            CardGrid {
                id: creditGrid
                objectName: "creditGrid"
                width: parent.width + columnSpacing
                columns: screen.columns
                columnSpacing: screen.fixedColumns > 0 ? 12 : 16
                oneStop: screen.oneStop
                Accessible.name: "Credits"
                model: screen.creditsModel()
                delegate: MediaPosterTile {
                    required property var media
                    width: Math.min(creditGrid.cardWidth, screen.fixedColumns > 0 ? 10000 : screen.maxCellWidth)
                    item: media
                    activeFocusOnTab: !creditGrid.oneStop
                }
            }
        }
    }

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        color: AppTheme.background
        Rectangle {
            id: backButton
            objectName: "backButton"
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            width: 40
            height: 40
            radius: 20
            color: AppTheme.surfaceElevated
            AppIcon { anchors.centerIn: parent; name: "chevron_left"; size: 22; color: AppTheme.textPrimary }
            Pressable { name: "Back"; radius: 22; onActivated: screen.back() }
        }
        Text {
            objectName: "barTitle"
            anchors { left: backButton.right; leftMargin: 14; right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            text: screen.loaded ? screen.person.name : screen.name
            elide: Text.ElideRight
            font: TextStyles.titleMedium.font
            color: AppTheme.textPrimary
        }
    }
}
