import QtQuick

// Wraps every page; the update prompt is shown above its content.
Item {
    id: wrapper
    default property alias content: holder.data
    Item {
        id: holder
        anchors.fill: parent
    }
}
