import QtQuick
import Tavelo.Core
import Tavelo.Library
// A wide history card of the desktop and television pages (3.2 : 1): the poster (on the desktop
// the backdrop when there is no poster), the title, "★ 7.3  S1 • E2 • 2024" and two lines of
// synopsis. Hovered or focused it is outlined; on the desktop a close button appears on hover.
// Choosing it opens the title.
FocusScope {
    id: card

    property var item
    // "desktop" or "tv".
    property string form: "desktop"
    readonly property bool highlighted: activeFocus || hover.hovered

    signal removeRequested()

    // In a grid view the view takes Tab instead and hands the focus to its current card.
    property bool tabStop: true
    activeFocusOnTab: tabStop
    Dpad.onActivated: LibraryFormat.openTitle(card.item)
    Keys.onReturnPressed: LibraryFormat.openTitle(card.item)
    Keys.onEnterPressed: LibraryFormat.openTitle(card.item)
    Keys.onSpacePressed: LibraryFormat.openTitle(card.item)
    // The keyboard's way to the remove button, which only a hovering pointer shows.
    Keys.onDeletePressed: if (form === "desktop") card.removeRequested()
    Accessible.role: Accessible.Button
    Accessible.name: LibraryFormat.title(item)
    Accessible.description: form === "desktop" ? "Delete removes it from the history" : ""
    Accessible.focusable: true
    Accessible.onPressAction: LibraryFormat.openTitle(card.item)

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 14
        clip: true
        color: card.highlighted ? AppTheme.surfaceElevated : AppTheme.surfaceContainer
        border.width: card.highlighted ? 2 : 1
        border.color: card.highlighted ? (card.form === "tv" ? "white" : AppTheme.primary)
                                       : AppTheme.withAlpha(AppTheme.outline, 0.4)
        Behavior on color { ColorAnimation { duration: 150 } }

        PosterImage {
            id: poster
            objectName: "poster"
            x: frame.border.width
            y: frame.border.width
            height: parent.height - 2 * frame.border.width
            width: Math.round(height * 2 / 3)
            source: !card.item ? "" : card.item.posterUrl !== "" ? card.item.posterUrl
                                    : card.form === "desktop" ? card.item.backdropUrl : ""
        }
        Column {
            anchors { left: poster.right; leftMargin: 14; right: parent.right; rightMargin: 36; verticalCenter: parent.verticalCenter }
            spacing: 4
            StyledText {
                objectName: "titleText"
                width: parent.width
                text: LibraryFormat.title(card.item)
                textStyle: TextStyles.titleSmall
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Row {
                spacing: 8
                StyledText {
                    visible: text !== ""
                    text: LibraryFormat.rating(card.item) !== "" ? "\u2605 " + LibraryFormat.rating(card.item) : ""
                    textStyle: TextStyles.bodySmall
                    color: "#FFC107"
                }
                StyledText {
                    objectName: "kindText"
                    text: LibraryFormat.kindAndYear(card.item, true)
                    textStyle: TextStyles.bodySmall
                    color: AppTheme.primaryForeground
                }
            }
            StyledText {
                objectName: "synopsisText"
                width: parent.width
                text: LibraryFormat.synopsis(card.item)
                textStyle: TextStyles.bodySmall
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        Rectangle {
            objectName: "removeButton"
            visible: card.form === "desktop" && hover.hovered
            anchors { right: parent.right; top: parent.top; margins: 8 }
            width: 26
            height: 26
            radius: 13
            color: AppTheme.withAlpha(AppTheme.textPrimary, closeHover.containsMouse ? 0.2 : 0.1)
            AppIcon { anchors.centerIn: parent; name: "close"; size: 13; color: AppTheme.textSecondary }
            HoverHandler { id: closeHover; cursorShape: Qt.PointingHandCursor }
            TapHandler {
                gesturePolicy: TapHandler.ReleaseWithinBounds
                onTapped: {
                    Haptics.medium()
                    card.removeRequested()
                }
            }
        }
    }
    FocusRing { radius: 16 }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: LibraryFormat.openTitle(card.item) }
}
