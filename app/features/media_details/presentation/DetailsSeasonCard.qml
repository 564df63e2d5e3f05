import QtQuick
import Tavelo.Core
import Tavelo.MediaDetails
// One season of a series: its poster (a film icon without one), its name and, where the form
// wants it, the episode count ("8 Eps", "8 Episodes").
FocusScope {
    id: card

    required property var season // SeriesSeason
    property real posterWidth: 95
    property real posterHeight: 110
    property string countSuffix: ""     // "" hides the count line
    property bool showsName: true
    signal chosen()

    implicitWidth: posterWidth
    implicitHeight: posterHeight + 6 + (showsName ? nameText.implicitHeight : 0)
                    + (countSuffix.length > 0 ? countText.implicitHeight + 2 : 0)
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: season.name
    Dpad.onActivated: card.chosen()
    Keys.onReturnPressed: card.chosen()
    Keys.onEnterPressed: card.chosen()
    Keys.onSpacePressed: card.chosen()
    Accessible.onPressAction: card.chosen()

    Rectangle {
        id: poster
        width: card.posterWidth
        height: card.posterHeight
        radius: 10
        color: AppTheme.surfaceElevated
        border.width: card.activeFocus || hover.hovered ? 3 : 0
        border.color: FormFactor.isTv ? "white" : AppTheme.primary
        clip: true
        Image {
            id: image
            anchors.fill: parent
            anchors.margins: parent.border.width
            source: card.season.posterUrl
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            visible: status === Image.Ready
        }
        DetailsIcon {
            anchors.centerIn: parent
            visible: image.status !== Image.Ready
            name: "film"
            size: 28
            color: AppTheme.textSecondary
        }
    }
    Text {
        id: nameText
        textFormat: Text.PlainText
        visible: card.showsName
        anchors.top: poster.bottom
        anchors.topMargin: 6
        width: parent.width
        text: card.season.name
        color: AppTheme.textPrimary
        font.pixelSize: 13
        font.weight: Font.DemiBold
        elide: Text.ElideRight
    }
    Text {
        id: countText
        textFormat: Text.PlainText
        visible: card.countSuffix.length > 0
        anchors.top: card.showsName ? nameText.bottom : poster.bottom
        anchors.topMargin: card.showsName ? 2 : 6
        width: parent.width
        text: card.season.episodeCount + card.countSuffix
        color: AppTheme.textSecondary
        font.pixelSize: 12
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    FocusRing { radius: 12 }
    TapHandler {
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: card.chosen()
    }
}
