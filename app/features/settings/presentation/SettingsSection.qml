import QtQuick
import Tavelo.Core
// A titled card of settings rows: the title in small capitals above, the rows inside, separated
// by dividers.
Column {
    id: section

    property string title
    default property alias rows: card.data

    spacing: 8

    StyledText {
        leftPadding: 8
        text: section.title
        textStyle: TextStyles.labelMedium
        color: AppTheme.textSecondary
        font.letterSpacing: 1.2
    }
    Rectangle {
        width: section.width
        height: card.implicitHeight + 8
        radius: 18
        color: AppTheme.surfaceContainer
        border.width: 1
        border.color: AppTheme.withAlpha(AppTheme.outline, 0.4)
        Column {
            id: card
            x: 4
            y: 4
            width: parent.width - 8
        }
    }
}
