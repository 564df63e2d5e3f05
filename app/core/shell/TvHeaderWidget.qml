import QtQuick
import Tavelo.Core
// The television screens' top band: the logo and name on the left, the four sections in a pill
// on the right with "Live Sports" before it. Those entries are the focus region
// "tv_top_header_region": it gives the focus back to the entry that had it last, stops at its
// left and right ends, and lets up and down leave. Choosing another section goes to its path;
// choosing the current one does nothing.
Item {
    id: header

    // The section of the screen showing the header, or -1 for screens outside the sections.
    property int currentIndex: -1
    readonly property alias region: region
    readonly property alias pill: pill

    objectName: "tvHeader"
    height: 96

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(0x05 / 255, 0x07 / 255, 0x0A / 255, 1.0) }
            GradientStop { position: 0.4; color: Qt.rgba(0x05 / 255, 0x07 / 255, 0x0A / 255, 0.85) }
            GradientStop { position: 0.75; color: Qt.rgba(0x05 / 255, 0x07 / 255, 0x0A / 255, 0.40) }
            GradientStop { position: 1.0; color: Qt.rgba(0x05 / 255, 0x07 / 255, 0x0A / 255, 0.0) }
        }
    }

    Row {
        anchors { left: parent.left; leftMargin: 36; verticalCenter: parent.verticalCenter }
        spacing: 12
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 34
            height: 34
            radius: 10
            color: Qt.rgba(1, 1, 1, 0.06)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.18)
            TaveloLogo {
                anchors.centerIn: parent
                size: 20
            }
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: "Tavelo"
            color: "white"
            font.pixelSize: 22
            font.weight: Font.Bold
            font.letterSpacing: -0.3
        }
    }

    FocusRegion {
        id: region
        objectName: "tvHeaderRegion"
        regionName: "tv_top_header_region"
        anchors { right: parent.right; rightMargin: 36; verticalCenter: parent.verticalCenter }
        width: pill.width + (liveFrame.visible ? liveFrame.width + 12 : 0)
        height: 42
        leftEdge: FocusRegion.Stop
        rightEdge: FocusRegion.Stop
        upEdge: FocusRegion.Leave
        downEdge: FocusRegion.Leave
        // With nothing remembered yet, entering lands on the current section.
        initialItem: entries.count > 0 && header.currentIndex >= 0
                     ? entries.itemAt(header.currentIndex) : null

        // Live sports is no section: its own entry left of the sections, in the same region so
        // the remote reaches it with Left from "Home"; it opens over the current screen.
        Rectangle {
            id: liveFrame
            objectName: "tvHeaderLiveSportsFrame"
            visible: Router.hasPage("/live-sports")
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            width: 150
            height: 42
            radius: height / 2
            color: Qt.rgba(0, 0, 0, 0.35)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.12)
            TvHeaderEntry {
                objectName: "tvHeaderLiveSports"
                anchors.fill: parent
                anchors.margins: 3
                label: "Live Sports"
                icon: "sports"
                onActivated: {
                    Haptics.selection()
                    Router.push("/live-sports")
                }
            }
        }

        Item {
            id: pill
            objectName: "tvHeaderPill"
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: 400
            height: 42

            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: Qt.rgba(0, 0, 0, 0.35)
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.12)
            }

            Row {
                anchors.fill: parent
                anchors.margins: 3
                Repeater {
                    id: entries
                    model: Router.sections
                    delegate: TvHeaderEntry {
                        required property var modelData
                        required property int index
                        objectName: "tvHeaderEntry" + index
                        width: (pill.width - 6) / 4
                        height: pill.height - 6
                        label: modelData.label
                        icon: modelData.icon
                        current: index === header.currentIndex
                        onActivated: {
                            if (current)
                                return
                            Haptics.selection()
                            Router.go(modelData.path)
                        }
                    }
                }
            }
        }
    }
}
