import QtQuick
import Tavelo.Core
import Tavelo.Search
// One result on the phone: a film or series with its poster, title, type badge, year, rating and
// two lines of synopsis; a person with a round portrait, the name, "Actor" and a chevron.
// Choosing it opens its page.
Item {
    id: card

    required property var media
    readonly property bool isPerson: media.mediaType === "person"

    objectName: "searchResultCard"
    height: isPerson ? 72 : 95

    Rectangle {
        anchors.fill: parent
        anchors.margins: -6
        radius: 12
        color: AppTheme.withAlpha(AppTheme.primary, 0.08)
        visible: cardHover.hovered
    }

    // Film or series.
    Rectangle {
        id: poster
        visible: !card.isPerson
        width: 65
        height: 95
        radius: 10
        color: AppTheme.surfaceElevated
        clip: true
        PosterImage { anchors.fill: parent; source: card.isPerson ? "" : card.media.posterUrl }
    }
    Column {
        visible: !card.isPerson
        anchors { left: poster.right; leftMargin: 14; right: parent.right; verticalCenter: parent.verticalCenter }
        spacing: 6
        Text {
            objectName: "resultTitle"
            width: parent.width
            text: card.media.title !== "" ? card.media.title : "Untitled"
            elide: Text.ElideRight
            font: TextStyles.titleSmall.font
            color: AppTheme.textPrimary
        }
        Row {
            spacing: 6
            Rectangle {
                width: typeText.implicitWidth + 12
                height: 20
                radius: 6
                color: AppTheme.withAlpha(AppTheme.primary, 0.18)
                Text {
                    id: typeText
                    anchors.centerIn: parent
                    text: card.media.typeLabel
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    color: AppTheme.primary
                }
            }
            Text {
                visible: card.media.year !== ""
                text: "\u2022 " + card.media.year
                font.pixelSize: 12
                color: AppTheme.textSecondary
            }
            Text {
                visible: card.media.voteAverage > 0
                text: "\u2022 "
                font.pixelSize: 12
                color: AppTheme.textSecondary
            }
            Text {
                visible: card.media.voteAverage > 0
                text: "\u2605 " + card.media.rating
                font.pixelSize: 12
                color: "#FFC107"
            }
        }
        Text {
            width: parent.width
            text: card.media.overview !== "" ? card.media.overview : "No synopsis available for this title."
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 12
            color: AppTheme.textSecondary
        }
    }

    // Person.
    Rectangle {
        id: portrait
        visible: card.isPerson
        anchors.verticalCenter: parent.verticalCenter
        width: 60
        height: 60
        radius: 30
        color: AppTheme.surfaceElevated
        clip: true
        PosterImage { anchors.fill: parent; source: card.isPerson ? card.media.posterUrl : "" }
    }
    Column {
        visible: card.isPerson
        anchors { left: portrait.right; leftMargin: 14; right: chevron.left; verticalCenter: parent.verticalCenter }
        spacing: 6
        Text {
            width: parent.width
            text: card.media.title !== "" ? card.media.title : "Unknown Actor"
            elide: Text.ElideRight
            font: TextStyles.titleSmall.font
            color: AppTheme.textPrimary
        }
        Rectangle {
            width: actorText.implicitWidth + 12
            height: 20
            radius: 6
            color: AppTheme.withAlpha(AppTheme.primary, 0.18)
            Text {
                id: actorText
                anchors.centerIn: parent
                text: "Actor"
                font.pixelSize: 11
                font.weight: Font.DemiBold
                color: AppTheme.primary
            }
        }
    }
    AppIcon {
        id: chevron
        visible: card.isPerson
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        name: "chevron_right"
        size: 20
        color: AppTheme.textSecondary
    }

    HoverHandler { id: cardHover; cursorShape: Qt.PointingHandCursor }
    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: SearchRoutes.open(card.media) }
}
