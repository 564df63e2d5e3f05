import QtQuick
import Tavelo.Core
import Tavelo.Home
// One catalogue row of the home page: its title and a horizontal list of poster tiles. On the
// desktop (`arrows`) it tracks its scroll: the back arrow shows once the row is more than 20
// pixels in, the forward arrow while it is more than 20 pixels from its end (a row that never
// scrolled keeps its forward arrow); an arrow moves the row 500 pixels, clamped, over 400 ms.
Column {
    id: row

    property string title
    property MediaListItemModel items: null
    readonly property int count: items ? items.count : 0
    property real tileWidth: 120
    property real rowHeight: 260
    property real sideMargin: 18
    property bool arrows: false
    property bool focusableTiles: false
    property color focusColor: FormFactor.isTv ? "white" : AppTheme.primary

    property bool canScrollBack: false
    property bool canScrollForward: true
    readonly property alias list: list

    function updateFlags() {
        const offset = list.contentX - list.originX + list.leftMargin
        const maxOffset = Math.max(0, list.contentWidth + list.leftMargin + list.rightMargin - list.width)
        canScrollBack = offset > 20
        canScrollForward = offset < maxOffset - 20
    }
    function scrollBy(delta) {
        const minX = list.originX - list.leftMargin
        const maxX = Math.max(minX, list.originX + list.contentWidth + list.rightMargin - list.width)
        const target = Math.max(minX, Math.min(maxX, list.contentX + delta))
        if (target === list.contentX)
            return
        scroller.from = list.contentX
        scroller.to = target
        scroller.restart()
    }

    spacing: 10

    Text {
        textFormat: Text.PlainText
        x: row.sideMargin
        text: row.title
        font: TextStyles.titleLarge.font
        color: AppTheme.textPrimary
    }

    Item {
        width: row.width
        height: row.rowHeight - 40

        ListView {
            id: list
            objectName: "rowList"
            anchors.fill: parent
            orientation: ListView.Horizontal
            spacing: 12
            leftMargin: row.sideMargin
            rightMargin: row.sideMargin
            clip: false
            boundsBehavior: Flickable.StopAtBounds
            // On the desktop the row is one Tab stop: Tab enters it on its current tile, the
            // arrow keys move along it, Tab leaves it.
            activeFocusOnTab: row.arrows && count > 0
            keyNavigationEnabled: row.arrows
            highlightFollowsCurrentItem: false
            Accessible.role: Accessible.List
            Accessible.name: row.title
            model: row.items
            cacheBuffer: row.tileWidth * 2
            onContentXChanged: if (row.arrows) row.updateFlags()
            delegate: MediaPosterTile {
                required property var media
                item: media
                width: row.tileWidth
                activeFocusOnTab: row.focusableTiles
                focusColor: row.focusColor
            }
            NumberAnimation {
                id: scroller
                target: list
                property: "contentX"
                duration: 400
                easing.type: Easing.InOutCubic
            }
        }

        RowArrow {
            objectName: "backArrow"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter; verticalCenterOffset: -24 }
            visible: row.arrows && row.canScrollBack
            icon: "chevron_left"
            onClicked: row.scrollBy(-500)
        }
        RowArrow {
            objectName: "forwardArrow"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter; verticalCenterOffset: -24 }
            visible: row.arrows && row.canScrollForward
            icon: "chevron_right"
            onClicked: row.scrollBy(500)
        }
    }

    component RowArrow: Rectangle {
        id: arrow
        property string icon
        signal clicked()
        width: 44
        height: 44
        radius: 22
        z: 2
        color: arrowHover.hovered ? Qt.rgba(0, 0, 0, 0.85) : Qt.rgba(0, 0, 0, 0.6)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.25)
        AppIcon {
            anchors.centerIn: parent
            name: arrow.icon
            size: 22
            color: "white"
        }
        // A pointer's way along the row; the keyboard's are the arrow keys.
        Accessible.role: Accessible.Button
        Accessible.name: arrow.icon === "chevron_left" ? "Scroll back" : "Scroll forward"
        Accessible.onPressAction: arrow.clicked()
        HoverHandler { id: arrowHover; cursorShape: Qt.PointingHandCursor }
        TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: arrow.clicked() }
    }
}
