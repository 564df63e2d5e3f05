import QtQuick
import Tavelo.Core
// The outlined box a library section shows when it has nothing ("No watch history recorded yet.").
Rectangle {
    id: box

    property string text

    implicitHeight: 72
    radius: 14
    color: "transparent"
    border.width: 1
    border.color: AppTheme.withAlpha(AppTheme.outline, 0.6)

    StyledText {
        objectName: "emptyBoxText"
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: box.text
        textStyle: TextStyles.bodyMedium
    }
}
