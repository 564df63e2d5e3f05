import QtQuick
import Tavelo.Core
import Tavelo.Home
// "Continue Watching" with its "See All" (the watch-history page) above a row of landscape
// cards: the first five on phone and television, every entry (at most ten) on the desktop.
Column {
    id: section

    property var bloc
    property MediaListItemModel items: null
    // "phone", "desktop" or "tv".
    property string form: "phone"
    property real sideMargin: 18
    // The cards' list: every entry on the desktop, the first five elsewhere.
    readonly property MediaListItemModel shown: form === "desktop" ? items : firstFive
    readonly property int shownCount: shown ? shown.count : 0
    readonly property alias seeAll: seeAll

    function openHistory() {
        Router.pushNamed("History")
    }

    spacing: 10

    Item {
        width: section.width
        height: 32
        Text {
            textFormat: Text.PlainText
            x: section.sideMargin
            anchors.verticalCenter: parent.verticalCenter
            text: "Continue Watching"
            font: TextStyles.titleLarge.font
            color: AppTheme.textPrimary
        }
        FocusScope {
            id: seeAll
            objectName: "seeAll"
            // Offered once the history has its page.
            visible: Router.hasPage("/library/history")
            anchors { right: parent.right; rightMargin: section.sideMargin; verticalCenter: parent.verticalCenter }
            width: seeAllText.implicitWidth + 20
            height: 32
            activeFocusOnTab: section.form === "tv" || section.form === "desktop"
            Dpad.onActivated: section.openHistory()
            Keys.onReturnPressed: section.openHistory()
            Keys.onEnterPressed: section.openHistory()
            Keys.onSpacePressed: section.openHistory()
            Accessible.role: Accessible.Button
            Accessible.name: "See All"
            Accessible.description: "Continue Watching"
            Accessible.focusable: true
            Accessible.onPressAction: section.openHistory()
            Rectangle {
                anchors.fill: parent
                radius: 16
                color: seeAll.activeFocus && section.form === "tv" ? "white" : seeAllHover.hovered ? AppTheme.surfaceElevated : "transparent"
            }
            Text {
                id: seeAllText
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: "See All"
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: seeAll.activeFocus && section.form === "tv" ? "black" : AppTheme.primary
            }
            FocusRing { radius: 18 }
            HoverHandler { id: seeAllHover; cursorShape: Qt.PointingHandCursor }
            TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: section.openHistory() }
        }
    }

    MediaListSliceModel {
        id: firstFive
        source: section.items
        limit: 5
    }

    CardRow {
        id: cards
        objectName: "continueWatchingCards"
        width: section.width
        height: section.form === "desktop" ? 220 : section.form === "tv" ? 180 : 165
        spacing: section.form === "desktop" ? 16 : 12
        leftMargin: section.sideMargin
        rightMargin: section.sideMargin
        clip: false
        // On the desktop the cards are one Tab stop; the arrow keys move along them.
        oneStop: section.form === "desktop"
        Accessible.name: "Continue Watching"
        model: section.shown
        delegate: ContinueWatchingCard {
            required property var media
            item: media
            form: section.form
            episodeText: section.bloc ? section.bloc.episodeLabel(media) : ""
        }
    }
}
