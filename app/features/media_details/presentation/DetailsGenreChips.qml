import QtQuick
import Tavelo.Core
import Tavelo.MediaDetails
// The record's genre names as small outlined chips.
Flow {
    id: chips

    property var names: []

    spacing: 8

    Repeater {
        model: chips.names
        delegate: Rectangle {
            required property string modelData
            width: label.implicitWidth + 24
            height: 30
            radius: 15
            color: AppTheme.withAlpha(AppTheme.textPrimary, 0.06)
            border.width: 1
            border.color: AppTheme.outline
            Text {
                id: label
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: parent.modelData
                color: AppTheme.textPrimary
                font.pixelSize: 13
            }
        }
    }
}
