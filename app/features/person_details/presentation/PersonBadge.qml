import QtQuick
import Tavelo.Core
// One fact about a person on one line: "Department: Acting".
Rectangle {
    id: badge

    property string label
    property string value
    property bool tv: false

    width: Math.min(textItem.implicitWidth + 20, maximumWidth)
    property real maximumWidth: 10000
    height: tv ? 34 : 28
    radius: 8
    color: tv ? Qt.rgba(1, 1, 1, 0.08) : AppTheme.withAlpha(AppTheme.primary, 0.12)
    Text {
        id: textItem
        anchors { left: parent.left; right: parent.right; leftMargin: 10; rightMargin: 10; verticalCenter: parent.verticalCenter }
        text: badge.label + ": " + badge.value
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: badge.tv ? 16 : 13
        color: badge.tv ? "white" : AppTheme.textPrimary
    }
}
