import QtQuick
import Tavelo.Core
import Tavelo.Home
// A landscape card of the "Continue Watching" row: the backdrop (else the poster), a round play
// mark, the title, the episode label ("S1 E2" or "Movie") and the watched part as a bar.
// Choosing it resumes the title through the source selector with its season and episode.
FocusScope {
    id: card

    property var item
    // "S1 E2" or "Movie" (HomeBloc.episodeLabel).
    property string episodeText
    // "phone", "desktop" or "tv".
    property string form: "phone"
    readonly property bool hovered: hover.hovered
    readonly property bool highlighted: form === "desktop" ? hovered : form === "tv" && activeFocus
    readonly property real imageHeight: height - 56

    function resume() {
        if (!item)
            return
        // Without the source selector in the build a card does nothing.
        try {
            AppControllers.sourceSelector.show(card, item, item.seasonNumber, item.episodeNumber)
        } catch (e) {
            console.debug("[ContinueWatchingCard] No source selector:", e)
        }
    }

    width: form === "desktop" ? 360 : form === "tv" ? 240 : 230
    height: form === "desktop" ? 220 : form === "tv" ? 180 : 165
    activeFocusOnTab: form === "tv"
    scale: form === "desktop" && hovered ? 1.03 : 1.0
    z: hovered ? 1 : 0
    Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
    Dpad.onActivated: resume()
    Keys.onReturnPressed: resume()
    Keys.onEnterPressed: resume()
    Keys.onSpacePressed: resume()
    Accessible.role: Accessible.Button
    Accessible.name: "Resume " + (item && item.title ? item.title : "Untitled")
    Accessible.description: episodeText
    Accessible.focusable: true
    Accessible.onPressAction: resume()

    Rectangle {
        id: shadow
        anchors.fill: frame
        anchors.topMargin: 6
        radius: frame.radius
        color: Qt.rgba(0, 0, 0, 0.35)
        visible: card.form === "desktop" && card.hovered
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 12
        color: AppTheme.surfaceContainer
        border.width: card.highlighted ? 2 : 1
        border.color: card.highlighted ? (card.form === "tv" ? "white" : AppTheme.primary)
                                       : AppTheme.withAlpha(AppTheme.outline, 0.4)
        clip: true

        PosterImage {
            id: backdrop
            x: frame.border.width
            y: frame.border.width
            width: parent.width - 2 * frame.border.width
            height: card.imageHeight
            source: card.item ? (card.item.backdropUrl !== "" ? card.item.backdropUrl : card.item.posterUrl) : ""
            decodeWidth: card.form === "desktop" ? 720 : 480
        }
        Rectangle {
            anchors.centerIn: backdrop
            width: 44
            height: 44
            radius: 22
            color: Qt.rgba(0, 0, 0, 0.55)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.6)
            Text {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: 2
                text: "\u25B6"
                color: "white"
                font.pixelSize: 18
            }
        }
        Rectangle {
            objectName: "progressTrack"
            anchors { left: backdrop.left; right: backdrop.right; bottom: backdrop.bottom }
            height: 4
            color: Qt.rgba(1, 1, 1, 0.25)
            Rectangle {
                objectName: "progressBar"
                height: parent.height
                width: parent.width * Math.max(0, Math.min(1, card.item ? card.item.progress : 0))
                color: AppTheme.primary
            }
        }
        Column {
            anchors { left: parent.left; right: parent.right; top: backdrop.bottom; margins: 10 }
            spacing: 2
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: card.item && card.item.title ? card.item.title : "Untitled"
                elide: Text.ElideRight
                maximumLineCount: 1
                font: TextStyles.labelLarge.font
                color: AppTheme.textPrimary
            }
            Text {
                objectName: "episodeLabel"
                textFormat: Text.PlainText
                text: card.episodeText
                font.pixelSize: 12
                color: AppTheme.textSecondary
            }
        }
    }

    FocusRing { radius: 14 }
    HoverHandler { id: hover }
    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: card.resume() }
}
