import QtQuick
import Tavelo.Core
import Tavelo.StreamingServer
// One web player in the selector: a globe, the player's name and, when it has one, its badge as
// a small tag. Grows to 105 % while focused (200 ms).
FocusScope {
    id: row

    property string name
    property string badge

    signal triggered()

    readonly property bool focused: activeFocus

    activeFocusOnTab: true
    implicitWidth: 360
    implicitHeight: 56
    scale: focused ? 1.05 : 1.0
    z: focused ? 1 : 0
    Behavior on scale { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }

    Accessible.role: Accessible.Button
    Accessible.name: badge.length > 0 ? name + ", " + badge : name
    Accessible.focusable: true
    Accessible.onPressAction: row.triggered()

    Dpad.onActivated: row.triggered()
    Keys.onSpacePressed: row.triggered()
    Keys.onReturnPressed: row.triggered()
    Keys.onEnterPressed: row.triggered()

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: row.focused || hover.hovered ? AppTheme.surfaceElevated : "transparent"
        border.width: row.focused ? 2 : 1
        border.color: row.focused ? AppTheme.primaryForeground : AppTheme.withAlpha(AppTheme.outline, 0.3)
        Behavior on color { ColorAnimation { duration: 150 } }
    }

    Row {
        id: line
        // A Row leaves no gap for a hidden item: one gap fewer without a badge.
        readonly property real gaps: (tag.visible ? 4 : 3) * spacing
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 12

        SourceGlyph {
            id: globe
            anchors.verticalCenter: parent.verticalCenter
            name: "globe"
            size: 20
            color: AppTheme.textSecondary
        }
        StyledText {
            id: label
            objectName: "webPlayerName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, line.width - globe.width - tag.width - chevron.width - line.gaps)
            text: row.name
            textStyle: TextStyles.labelLarge
            elide: Text.ElideRight
        }
        Rectangle {
            id: tag
            objectName: "webPlayerBadge"
            visible: row.badge.length > 0
            width: visible ? tagText.implicitWidth + 14 : 0
            height: 22
            radius: 11
            anchors.verticalCenter: parent.verticalCenter
            color: AppTheme.withAlpha(AppTheme.primary, 0.18)
            StyledText {
                id: tagText
                anchors.centerIn: parent
                text: row.badge
                textStyle: TextStyles.labelMedium
                color: AppTheme.primaryForeground
                font.pixelSize: 11
            }
        }
        Item {
            width: Math.max(0, line.width - globe.width - label.width - tag.width - chevron.width - line.gaps)
            height: 1
        }
        SourceGlyph {
            id: chevron
            objectName: "webPlayerChevron"
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron"
            size: 18
            color: AppTheme.textSecondary
        }
    }

    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    FocusRing { radius: 12 }
    TapHandler { gesturePolicy: TapHandler.ReleaseWithinBounds; onTapped: row.triggered() }
}
