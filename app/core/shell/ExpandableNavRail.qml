import QtQuick
import Tavelo.Core
// The desktop's section switcher: a frosted rail on the left, 88 wide, expanding to 240 with the
// labels. The expanded state belongs to this rail and starts collapsed whenever it is created.
Item {
    id: rail

    property int currentIndex: 0
    property bool expanded: false
    // What the rail's glass blurs; beside the page there is only the page background behind it.
    property Item behind: null

    signal itemTapped(int index)

    objectName: "navRail"
    width: expanded ? 240 : 88
    clip: true
    Behavior on width { NumberAnimation { duration: 200; easing.type: Easing.InOutCubic } }

    Accessible.role: Accessible.PageTabList
    Accessible.name: "Sections"

    GlassPanel {
        anchors.fill: parent
        behind: rail.behind
        rightBorderOnly: true
    }

    Row {
        id: brand
        anchors { top: parent.top; topMargin: 24; left: parent.left; leftMargin: 26 }
        spacing: 12
        TaveloLogo {
            size: 36
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: "Tavelo"
            color: AppTheme.textPrimary
            font.pixelSize: 21
            font.weight: Font.Bold
            font.letterSpacing: -0.2
            opacity: rail.expanded ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 150 } }
        }
    }

    Column {
        anchors { left: parent.left; leftMargin: 12; right: parent.right; rightMargin: 12
                  verticalCenter: parent.verticalCenter }
        spacing: 8
        Repeater {
            model: Router.sections
            delegate: NavRailItem {
                required property var modelData
                required property int index
                objectName: "navRailItem" + index
                width: parent.width
                label: modelData.label
                icon: modelData.icon
                current: index === rail.currentIndex
                expanded: rail.expanded
                onTapped: rail.itemTapped(index)
            }
        }
        // Live sports is no section: it opens over the shell, once its page exists.
        Rectangle {
            visible: liveSports.visible
            x: 12
            width: parent.width - 24
            height: 1
            color: Qt.rgba(AppTheme.textPrimary.r, AppTheme.textPrimary.g, AppTheme.textPrimary.b, 0.08)
        }
        NavRailItem {
            id: liveSports
            objectName: "navRailLiveSports"
            visible: Router.hasPage("/live-sports")
            width: parent.width
            label: "Live Sports"
            icon: "sports"
            expanded: rail.expanded
            onTapped: Router.push("/live-sports")
        }
    }

    // Flips collapsed and expanded.
    Item {
        id: toggle
        objectName: "navRailToggle"
        anchors { left: parent.left; leftMargin: 12; right: parent.right; rightMargin: 12
                  bottom: parent.bottom; bottomMargin: 20 }
        height: 44

        activeFocusOnTab: true
        Keys.onReturnPressed: rail.expanded = !rail.expanded
        Keys.onEnterPressed: rail.expanded = !rail.expanded
        Keys.onSpacePressed: rail.expanded = !rail.expanded

        Accessible.role: Accessible.Button
        Accessible.name: rail.expanded ? "Collapse" : "Expand"
        Accessible.focusable: true
        Accessible.onPressAction: rail.expanded = !rail.expanded

        Rectangle {
            anchors.fill: parent
            radius: 14
            color: toggleHover.hovered
                ? Qt.rgba(AppTheme.textPrimary.r, AppTheme.textPrimary.g, AppTheme.textPrimary.b, 0.06)
                : "transparent"
        }
        AppIcon {
            id: chevron
            x: 32 - width / 2
            anchors.verticalCenter: parent.verticalCenter
            name: rail.expanded ? "chevron_left" : "chevron_right"
            size: 20
            color: AppTheme.textSecondary
        }
        Text {
            textFormat: Text.PlainText
            anchors { left: chevron.right; leftMargin: 16; verticalCenter: parent.verticalCenter }
            text: "Collapse"
            color: AppTheme.textSecondary
            font.pixelSize: 14
            font.weight: Font.Medium
            opacity: rail.expanded ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 150 } }
        }
        Rectangle {
            objectName: "focusRing"
            anchors.fill: parent
            radius: 14
            color: "transparent"
            border.width: 2
            border.color: AppTheme.primary
            visible: toggle.activeFocus
        }
        HoverHandler {
            id: toggleHover
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            gesturePolicy: TapHandler.ReleaseWithinBounds
            onTapped: rail.expanded = !rail.expanded
        }
    }
}
