import QtQuick
import QtTest
import Tavelo

// A row of tiles with side margins, as on a television page: moving through it keeps the margin
// in front of the first tile and after the last one.
Item {
    id: scene
    width: 400
    height: 200

    DpadFocusRoot {
        anchors.fill: parent

        FocusRegion {
            regionName: "row"
            anchors.fill: parent
            scrollMargin: 60

            ListView {
                id: list
                anchors.fill: parent
                orientation: ListView.Horizontal
                spacing: 12
                leftMargin: 48
                rightMargin: 48
                keyNavigationEnabled: false
                model: 8
                delegate: Rectangle {
                    required property int index
                    width: 100
                    height: 150
                    activeFocusOnTab: true
                }
            }
        }
    }

    TestCase {
        name: "FocusRowMargins"
        when: windowShown

        function tileX(index) {
            return list.itemAtIndex(index).mapToItem(list, 0, 0).x
        }

        function test_marginsStayAroundTheEnds() {
            list.itemAtIndex(0).forceActiveFocus()
            compare(tileX(0), 48)
            for (let i = 1; i < 8; ++i) {
                keyClick(Qt.Key_Right)
                verify(list.itemAtIndex(i).activeFocus, "tile " + i)
            }
            compare(tileX(7) + 100, list.width - 48)
            for (let i = 6; i >= 0; --i)
                keyClick(Qt.Key_Left)
            verify(list.itemAtIndex(0).activeFocus)
            compare(tileX(0), 48)
        }
    }
}
