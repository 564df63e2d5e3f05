import QtQuick
import Tavelo.Core
// Text in one of the theme's text styles (TextStyles); `color` may still be set to override.
// Shown as plain text: titles and names from the catalogue or the user are never markup.
Text {
    property var textStyle: TextStyles.bodyLarge

    textFormat: Text.PlainText
    font: textStyle.font
    color: textStyle.color
    lineHeightMode: textStyle.lineHeight > 0 ? Text.FixedHeight : Text.ProportionalHeight
    lineHeight: textStyle.lineHeight > 0 ? textStyle.lineHeight : 1.0
}
