import QtQuick
import Tavelo.Core
import Tavelo.Search
// A result in the desktop and television grids: the poster (a person or film placeholder when
// absent), the name or title, and for a film or series "★ 7.3 • 2024", for a person the
// department. A focused or hovered tile is lifted with a highlighted border. Choosing it opens its
// page.
FocusScope {
    id: tile

    property var media
    property color focusColor: FormFactor.isTv ? "white" : AppTheme.primary
    property bool current: false
    readonly property bool isPerson: !!media && media.mediaType === "person"
    readonly property bool highlighted: activeFocus || current || hover.hovered
    readonly property real posterHeight: width * 1.5

    function open() {
        SearchRoutes.open(tile.media)
    }

    objectName: "searchResultTile"
    implicitHeight: posterHeight + 8 + titleLine.height + 2 + metaLine.height
    activeFocusOnTab: true
    scale: highlighted ? 1.04 : 1.0
    z: highlighted ? 1 : 0
    Behavior on scale { NumberAnimation { duration: 160; easing.type: Easing.OutCubic } }

    Dpad.onActivated: tile.open()
    Keys.onReturnPressed: tile.open()
    Keys.onEnterPressed: tile.open()
    Keys.onSpacePressed: tile.open()
    Accessible.role: Accessible.Button
    Accessible.name: !media ? "" : media.mediaType === "person" ? media.name || media.title || "" : media.title || ""
    Accessible.focusable: true
    Accessible.onPressAction: tile.open()

    Rectangle {
        anchors.fill: frame
        anchors.topMargin: 6
        radius: frame.radius
        color: "black"
        opacity: tile.highlighted ? 0.45 : 0
        z: -1
    }
    Rectangle {
        id: frame
        width: parent.width
        height: tile.posterHeight
        radius: 10
        color: AppTheme.surfaceElevated
        border.width: tile.highlighted ? 2.5 : 1
        border.color: tile.highlighted ? tile.focusColor : AppTheme.withAlpha(AppTheme.outline, 0.5)
        PosterImage {
            anchors.fill: parent
            anchors.margins: frame.border.width
            source: tile.media ? tile.media.posterUrl : ""
            decodeWidth: 240
        }
    }
    Text {
        id: titleLine
        objectName: "tileTitle"
        anchors.top: frame.bottom
        anchors.topMargin: 8
        width: parent.width
        text: tile.media && tile.media.title !== "" ? tile.media.title : "Unknown"
        elide: Text.ElideRight
        font: TextStyles.labelMedium.font
        color: AppTheme.textPrimary
    }
    Text {
        id: metaLine
        anchors.top: titleLine.bottom
        anchors.topMargin: 2
        width: parent.width
        elide: Text.ElideRight
        font.pixelSize: 12
        color: AppTheme.textSecondary
        text: !tile.media ? ""
              : tile.isPerson ? tile.media.overview
              : "\u2605 " + tile.media.voteAverage.toFixed(1) + (tile.media.year !== "" ? " \u2022 " + tile.media.year : "")
    }

    FocusRing {
        anchors.fill: frame
        radius: frame.radius + 2
        shown: tile.activeFocus || tile.current
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: tile.open() }
}
