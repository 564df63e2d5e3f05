import QtQuick
import Tavelo.Core
// The phone's section switcher: a frosted bar floating over the bottom of the page. The current
// section's item takes twice the width of the others.
Item {
    id: bar

    property int currentIndex: 0
    // The page content under the bar, blurred through it.
    property Item behind: null

    signal itemTapped(int index)

    height: 64
    objectName: "glassBottomBar"

    Accessible.role: Accessible.PageTabList
    Accessible.name: "Sections"

    GlassPanel {
        anchors.fill: parent
        radius: 24
        behind: bar.behind
    }

    Row {
        id: row
        anchors.fill: parent
        anchors.margins: 4
        // Flex 2 for the current item, 1 for the others; the flex animates, so a resize does not.
        readonly property real unit: width / (Router.sections.length + 1)

        Repeater {
            model: Router.sections
            delegate: NavBarItem {
                required property var modelData
                required property int index
                property real flex: current ? 2 : 1
                Behavior on flex { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
                objectName: "navBarItem" + index
                label: modelData.label
                icon: modelData.icon
                current: index === bar.currentIndex
                height: row.height
                width: row.unit * flex
                onTapped: bar.itemTapped(index)
            }
        }
    }
}
