import QtQuick

// The remote-control focus root: arrows move focus, select/enter/space/A activate, escape/back/B
// go back, the context-menu key opens menus.
FocusScope {
    id: focusRoot
    focus: true
    default property alias content: holder.data
    Item {
        id: holder
        anchors.fill: parent
    }
}
