import QtQuick
import Tavelo.Core
// One placeholder row of the phone results while a search runs: a poster block and three lines.
Item {
    id: row

    property real shimmer: 0

    height: 95
    ShimmerBox { id: poster; width: 65; height: 95; radius: 10; value: row.shimmer }
    Column {
        anchors { left: poster.right; leftMargin: 14; right: parent.right; verticalCenter: parent.verticalCenter }
        spacing: 10
        ShimmerBox { width: parent.width * 0.7; height: 16; radius: 6; value: row.shimmer }
        ShimmerBox { width: parent.width * 0.4; height: 12; radius: 6; value: row.shimmer }
        ShimmerBox { width: parent.width * 0.9; height: 12; radius: 6; value: row.shimmer }
    }
}
