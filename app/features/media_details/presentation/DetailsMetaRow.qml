import QtQuick
import Tavelo.Core
import Tavelo.MediaDetails
// The line under a title: the rating chip (left out for an empty or 0.0 rating), "Movie" or
// "TV Series", then "•" and the year and "•" and the runtime or seasons when there are any.
Row {
    id: meta

    property var shown: null // MediaDetailsDisplay
    property real fontSize: 14

    spacing: 10

    Rectangle {
        objectName: "ratingChip"
        visible: meta.shown !== null && meta.shown.ratingText.length > 0
                 && meta.shown.ratingText !== "0.0"
        anchors.verticalCenter: parent.verticalCenter
        width: ratingRow.implicitWidth + 16
        height: ratingRow.implicitHeight + 8
        radius: 8
        color: AppTheme.withAlpha("#FFC107", 0.18)
        Row {
            id: ratingRow
            anchors.centerIn: parent
            spacing: 4
            DetailsIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "star"
                size: meta.fontSize
                color: "#FFC107"
            }
            Text {
                textFormat: Text.PlainText
                text: meta.shown ? meta.shown.ratingText : ""
                color: "#FFC107"
                font.pixelSize: meta.fontSize
                font.weight: Font.Bold
            }
        }
    }
    Repeater {
        model: {
            if (!meta.shown)
                return []
            const parts = [meta.shown.typeLabel]
            if (meta.shown.year.length > 0)
                parts.push("•", meta.shown.year)
            if (meta.shown.runtimeText.length > 0)
                parts.push("•", meta.shown.runtimeText)
            return parts
        }
        delegate: Text {
            textFormat: Text.PlainText
            required property string modelData
            anchors.verticalCenter: parent.verticalCenter
            text: modelData
            color: AppTheme.textSecondary
            font.pixelSize: meta.fontSize
            font.weight: Font.Medium
        }
    }
}
