import QtQuick
import Tavelo.Core
// The resize borders of the frameless desktop window: pressing an edge or a corner hands the drag
// to the platform's own resize (which also keeps the minimum size). Absent when the window is
// maximised, in full screen or fills a handheld-sized screen.
Item {
    id: frame

    objectName: "windowResizeFrame"
    // Thickness of the edges, and of the corners' squares.
    property int edge: 5
    property int corner: 12

    visible: !WindowManager.fullScreen && !WindowManager.maximized && !WindowManager.handheld

    component Grip: MouseArea {
        required property int edges
        acceptedButtons: Qt.LeftButton
        hoverEnabled: true
        onPressed: WindowManager.startResize(edges)
    }

    Grip {
        objectName: "resizeTop"
        edges: Qt.TopEdge
        cursorShape: Qt.SizeVerCursor
        anchors { left: parent.left; right: parent.right; top: parent.top }
        anchors.leftMargin: frame.corner
        anchors.rightMargin: frame.corner
        height: frame.edge
    }
    Grip {
        objectName: "resizeBottom"
        edges: Qt.BottomEdge
        cursorShape: Qt.SizeVerCursor
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        anchors.leftMargin: frame.corner
        anchors.rightMargin: frame.corner
        height: frame.edge
    }
    Grip {
        objectName: "resizeLeft"
        edges: Qt.LeftEdge
        cursorShape: Qt.SizeHorCursor
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        anchors.topMargin: frame.corner
        anchors.bottomMargin: frame.corner
        width: frame.edge
    }
    Grip {
        objectName: "resizeRight"
        edges: Qt.RightEdge
        cursorShape: Qt.SizeHorCursor
        anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
        anchors.topMargin: frame.corner
        anchors.bottomMargin: frame.corner
        width: frame.edge
    }
    Grip {
        objectName: "resizeTopLeft"
        edges: Qt.TopEdge | Qt.LeftEdge
        cursorShape: Qt.SizeFDiagCursor
        anchors { left: parent.left; top: parent.top }
        width: frame.corner
        height: frame.corner
    }
    Grip {
        objectName: "resizeTopRight"
        edges: Qt.TopEdge | Qt.RightEdge
        cursorShape: Qt.SizeBDiagCursor
        anchors { right: parent.right; top: parent.top }
        width: frame.corner
        height: frame.corner
    }
    Grip {
        objectName: "resizeBottomLeft"
        edges: Qt.BottomEdge | Qt.LeftEdge
        cursorShape: Qt.SizeBDiagCursor
        anchors { left: parent.left; bottom: parent.bottom }
        width: frame.corner
        height: frame.corner
    }
    Grip {
        objectName: "resizeBottomRight"
        edges: Qt.BottomEdge | Qt.RightEdge
        cursorShape: Qt.SizeFDiagCursor
        anchors { right: parent.right; bottom: parent.bottom }
        width: frame.corner
        height: frame.corner
    }
}
