import QtQuick
import Tavelo.Core
import Tavelo.Library
// A continue-watching card: the backdrop (else the poster) with a round play mark, the watched
// part as a bar, the title and "S1 • E2" or "Movie". On the phone it is the large cover of the
// most recent entry. Choosing it resumes the entry through the source selector.
FocusScope {
    id: card

    property var item
    // "phone", "desktop" or "tv".
    property string form: "desktop"
    readonly property bool highlighted: activeFocus || hover.hovered

    function resume() { LibraryFormat.resume(card, card.item) }

    implicitWidth: form === "phone" ? 360 : form === "tv" ? 300 : 340
    implicitHeight: form === "phone" ? 210 : form === "tv" ? 200 : 220
    // On the desktop the row it sits in takes Tab and hands the focus to its current card.
    activeFocusOnTab: form === "tv"
    scale: form === "desktop" && hover.hovered ? 1.03 : 1.0
    z: highlighted ? 1 : 0
    Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
    Dpad.onActivated: resume()
    Keys.onReturnPressed: resume()
    Keys.onEnterPressed: resume()
    Keys.onSpacePressed: resume()
    Accessible.role: Accessible.Button
    Accessible.name: "Resume " + LibraryFormat.title(item)
    Accessible.focusable: true
    Accessible.onPressAction: resume()

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: card.form === "phone" ? 20 : 14
        clip: true
        color: AppTheme.surfaceContainer
        border.width: card.highlighted && card.form !== "phone" ? 2 : 1
        border.color: card.highlighted && card.form !== "phone" ? (card.form === "tv" ? "white" : AppTheme.primary)
                                                               : AppTheme.withAlpha(AppTheme.outline, 0.4)

        PosterImage {
            id: image
            x: frame.border.width
            y: frame.border.width
            width: parent.width - 2 * frame.border.width
            height: card.form === "phone" ? parent.height - 2 * frame.border.width : parent.height - 58
            source: card.item ? (card.item.backdropUrl !== "" ? card.item.backdropUrl : card.item.posterUrl) : ""
        }
        Rectangle {
            visible: card.form === "phone"
            anchors.fill: image
            gradient: Gradient {
                GradientStop { position: 0.35; color: "transparent" }
                GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.85) }
            }
        }
        Rectangle {
            anchors.centerIn: image
            anchors.verticalCenterOffset: card.form === "phone" ? -16 : 0
            width: card.form === "phone" ? 56 : 44
            height: width
            radius: width / 2
            color: card.form === "phone" ? AppTheme.primary : Qt.rgba(0, 0, 0, 0.55)
            border.width: card.form === "phone" ? 0 : 1
            border.color: Qt.rgba(1, 1, 1, 0.6)
            Text {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                anchors.horizontalCenterOffset: 2
                text: "\u25B6"
                color: card.form === "phone" ? AppTheme.onPrimary : "white"
                font.pixelSize: card.form === "phone" ? 22 : 18
            }
        }
        Rectangle {
            objectName: "progressTrack"
            anchors { left: image.left; right: image.right; bottom: image.bottom }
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
            anchors {
                left: parent.left; right: parent.right; margins: card.form === "phone" ? 16 : 12
                top: card.form === "phone" ? undefined : image.bottom
                bottom: card.form === "phone" ? image.bottom : undefined
                topMargin: 8; bottomMargin: 14
            }
            spacing: 2
            StyledText {
                objectName: "titleText"
                width: parent.width
                text: LibraryFormat.title(card.item)
                elide: Text.ElideRight
                maximumLineCount: 1
                textStyle: card.form === "phone" ? TextStyles.titleMedium : TextStyles.labelLarge
                color: card.form === "phone" ? "white" : AppTheme.textPrimary
            }
            StyledText {
                objectName: "episodeLabel"
                text: LibraryFormat.kind(card.item, true)
                textStyle: TextStyles.bodySmall
                color: card.form === "phone" ? Qt.rgba(1, 1, 1, 0.8) : AppTheme.textSecondary
            }
        }
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    FocusRing { radius: frame.radius + 2 }
    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: card.resume() }
}
