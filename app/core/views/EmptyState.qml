import QtQuick
import Tavelo.Core
// The centred message of an empty page: a large icon in a soft circle, a title and a line below.
Column {
    id: state

    property string icon: "history"
    property string title
    property string message
    property real maximumWidth: 420

    spacing: 12
    width: Math.min(maximumWidth, parent ? parent.width - 48 : maximumWidth)

    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 88
        height: 88
        radius: 44
        color: AppTheme.withAlpha(AppTheme.primary, 0.12)
        AppIcon { anchors.centerIn: parent; name: state.icon; size: 42; color: AppTheme.primary }
    }
    StyledText {
        objectName: "emptyTitle"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: state.title
        textStyle: TextStyles.titleLarge
    }
    StyledText {
        objectName: "emptyMessage"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: state.message
        textStyle: TextStyles.bodyMedium
    }
}
