import QtQuick
import Tavelo.Core
import Tavelo.MediaDetails
// One row of a title page (seasons, cast, similar titles): a heading with optional text on the
// right and a horizontal list. `placeholder` draws grey blocks instead of the list. With
// `showArrows` (desktop) chevrons at the two ends move the row by 500 pixels while it can move
// that way. With `oneStop` (desktop) the row is one Tab stop walked with the arrow keys, and its
// cards take no Tab of their own (`activeFocusOnTab: !section.oneStop`). A named remote-control
// region on televisions.
FocusRegion {
    id: section

    property string title
    property string trailingText
    property var model: []
    property Component delegate
    property real rowHeight: 160
    property real itemSpacing: 12
    property real sidePadding: 16
    property bool showArrows: false
    property bool oneStop: false
    property bool placeholder: false
    property real placeholderWidth: 100
    property real shimmer: 0
    property real headingSize: 18
    readonly property alias list: list

    implicitHeight: heading.height + 12 + rowHeight
    upEdge: FocusRegion.Leave
    downEdge: FocusRegion.Leave

    function scrollBy(delta) {
        const lowest = list.originX - list.leftMargin
        const highest = Math.max(lowest, list.originX + list.contentWidth + list.rightMargin - list.width)
        slide.to = Math.max(lowest, Math.min(highest, list.contentX + delta))
        slide.restart()
    }

    Item {
        id: heading
        x: section.sidePadding
        width: parent.width - 2 * section.sidePadding
        height: headingText.implicitHeight
        Text {
            id: headingText
            textFormat: Text.PlainText
            text: section.title
            color: AppTheme.textPrimary
            font.pixelSize: section.headingSize
            font.weight: Font.Bold
        }
        Text {
            textFormat: Text.PlainText
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: text.length > 0
            text: section.trailingText
            color: AppTheme.textSecondary
            font.pixelSize: 13
        }
    }

    Row {
        visible: section.placeholder
        anchors.top: heading.bottom
        anchors.topMargin: 12
        x: section.sidePadding
        spacing: section.itemSpacing
        Repeater {
            model: section.placeholder ? 6 : 0
            delegate: ShimmerBox {
                width: section.placeholderWidth
                height: section.rowHeight
                radius: 10
                value: section.shimmer
            }
        }
    }

    CardRow {
        id: list
        objectName: section.objectName + "List"
        visible: !section.placeholder
        anchors.top: heading.bottom
        anchors.topMargin: 12
        width: parent.width
        height: section.rowHeight
        spacing: section.itemSpacing
        leftMargin: section.sidePadding
        rightMargin: section.sidePadding
        clip: true
        oneStop: section.oneStop
        Accessible.name: section.title
        model: section.placeholder ? [] : section.model
        delegate: section.delegate

        NumberAnimation on contentX {
            id: slide
            running: false
            duration: 400
            easing.type: Easing.OutCubic
        }
    }

    ArrowButton {
        objectName: "scrollLeft"
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: list.verticalCenter
        visible: section.showArrows && !section.placeholder && !list.atXBeginning
        icon: "chevron_left"
        onClicked: section.scrollBy(-500)
    }
    ArrowButton {
        objectName: "scrollRight"
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: list.verticalCenter
        visible: section.showArrows && !section.placeholder && !list.atXEnd
        icon: "chevron_right"
        onClicked: section.scrollBy(500)
    }

    component ArrowButton: Rectangle {
        id: arrow
        property string icon
        signal clicked()
        width: 44
        height: 44
        radius: 22
        z: 2
        color: arrowHover.hovered ? AppTheme.withAlpha("black", 0.85) : AppTheme.withAlpha("black", 0.6)
        border.width: 1
        border.color: AppTheme.withAlpha("white", 0.25)
        DetailsIcon {
            anchors.centerIn: parent
            name: arrow.icon
            size: 26
            color: "white"
        }
        // A pointer's way along the row; the keyboard's are Tab or the arrow keys.
        Accessible.role: Accessible.Button
        Accessible.name: arrow.icon === "chevron_left" ? "Scroll back" : "Scroll forward"
        Accessible.onPressAction: arrow.clicked()
        HoverHandler {
            id: arrowHover
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            gesturePolicy: TapHandler.ReleaseWithinBounds
            onTapped: arrow.clicked()
        }
    }
}
