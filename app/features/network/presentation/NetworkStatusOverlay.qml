import QtQuick

// Wraps every page; shows the connectivity pill above its content.
Item {
    id: overlay
    default property alias content: holder.data
    Item {
        id: holder
        anchors.fill: parent
    }
}
