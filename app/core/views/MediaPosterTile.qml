import QtQuick
import Tavelo.Core
// The poster card of every browsing page: a 2:3 poster (film-icon placeholder when absent or
// broken), the title on one line, and "★ 7.3 • 2024". 120 wide unless a grid or slot sizes it.
// Hovered or focused it takes a 2-pixel border in `focusColor`; hovered it grows to 103 %.
// Choosing it opens the title's page with the entry.
//
//     MediaPosterTile { item: media; width: 160 }
FocusScope {
    id: tile

    // The catalogue entry (mediaListModel).
    property var item
    property bool focused: activeFocus
    // White on phone and television, the accent on desktop.
    property color focusColor: FormFactor.isTv ? "white" : AppTheme.primary
    readonly property bool hovered: hover.hovered
    readonly property bool highlighted: focused || hovered
    readonly property real posterHeight: width * 1.5

    signal chosen()

    function open() {
        if (!item)
            return
        tile.chosen()
        Router.push("/media/" + item.mediaType + "/" + item.id, item)
    }

    implicitWidth: 120
    implicitHeight: posterHeight + 6 + titleLine.height + 2 + metaLine.height
    activeFocusOnTab: true
    scale: hovered ? 1.03 : 1.0
    z: hovered || focused ? 1 : 0
    Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

    Dpad.onActivated: tile.open()
    Keys.onReturnPressed: tile.open()
    Keys.onEnterPressed: tile.open()
    Keys.onSpacePressed: tile.open()

    Accessible.role: Accessible.Button
    Accessible.name: item && item.title ? item.title : ""
    Accessible.description: item ? item.rating + (item.year !== "" ? ", " + item.year : "") : ""
    Accessible.focusable: true
    Accessible.onPressAction: tile.open()

    Rectangle {
        id: posterFrame
        width: parent.width
        height: tile.posterHeight
        radius: 10
        color: AppTheme.surfaceElevated
        border.width: tile.highlighted ? 2 : 1
        border.color: tile.highlighted ? tile.focusColor : AppTheme.withAlpha(AppTheme.outline, 0.5)

        PosterImage {
            objectName: "poster"
            anchors.fill: parent
            anchors.margins: posterFrame.border.width
            source: tile.item ? tile.item.posterUrl : ""
            decodeWidth: FormFactor.isTv ? 200 : 0
        }
    }

    Text {
        id: titleLine
        objectName: "titleLine"
        textFormat: Text.PlainText
        anchors.top: posterFrame.bottom
        anchors.topMargin: 6
        width: parent.width
        text: tile.item && tile.item.title ? tile.item.title : ""
        elide: Text.ElideRight
        maximumLineCount: 1
        font: TextStyles.labelMedium.font
        color: AppTheme.textPrimary
    }

    Row {
        id: metaLine
        anchors.top: titleLine.bottom
        anchors.topMargin: 2
        width: parent.width
        spacing: 3
        Text {
            textFormat: Text.PlainText
            text: "\u2605"
            color: "#FFC107"
            font.pixelSize: 12
        }
        Text {
            objectName: "metaText"
            textFormat: Text.PlainText
            width: parent.width - 16
            text: tile.item ? tile.item.rating + (tile.item.year !== "" ? " \u2022 " + tile.item.year : "") : ""
            elide: Text.ElideRight
            font.pixelSize: 12
            color: AppTheme.textSecondary
        }
    }

    FocusRing {
        anchors.fill: posterFrame
        radius: 12
    }

    HoverHandler {
        id: hover
    }
    TapHandler {
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: tile.open()
    }
}
