import QtQuick
import Tavelo.Core
// The theme's divider: one pixel of the outline colour, taking one pixel of space. Horizontal by
// default; `vertical: true` for a column separator.
Rectangle {
    property bool vertical: false

    implicitWidth: vertical ? 1 : 0
    implicitHeight: vertical ? 0 : 1
    color: AppTheme.outline
}
