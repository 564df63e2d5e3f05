import QtQuick
import QtTest
import Tavelo

// A focused item below the fold scrolls into view, as on a television page of rows.
Item {
    id: scene
    width: 400
    height: 300

    DpadFocusRoot {
        anchors.fill: parent

        FocusRegion {
            id: page
            regionName: "page"
            anchors.fill: parent
            scrollMargin: 10

            Flickable {
                id: flick
                anchors.fill: parent
                contentHeight: column.height
                clip: true
                Column {
                    id: column
                    spacing: 20
                    Repeater {
                        id: rows
                        model: 8
                        delegate: Rectangle {
                            required property int index
                            objectName: "row" + index
                            width: 300
                            height: 100
                            activeFocusOnTab: true
                        }
                    }
                }
            }
        }
    }

    TestCase {
        name: "FocusScrolling"
        when: windowShown

        function test_focusedRowScrollsIntoView() {
            rows.itemAt(0).forceActiveFocus()
            for (let i = 1; i < 8; ++i) {
                keyClick(Qt.Key_Down)
                const row = rows.itemAt(i)
                verify(row.activeFocus, "row " + i)
                const top = row.mapToItem(flick, 0, 0).y
                verify(top >= 0 && top + row.height <= flick.height, "row " + i + " at " + top)
            }
            // The last row sits at the bottom with the margin, within the content's extent.
            compare(flick.contentY, column.height - flick.height)
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Up)
            const top = rows.itemAt(4).mapToItem(flick, 0, 0).y
            compare(top, 10)
        }
    }
}
