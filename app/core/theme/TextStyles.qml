pragma Singleton
import QtQuick
import Tavelo.Core
// The theme's text styles. Each holds a font, a colour and a line height in pixels (0: the font's
// own), and follows the palette:
//     StyledText { textStyle: TextStyles.titleLarge; text: title }
//     Label { font: TextStyles.bodyMedium.font; color: TextStyles.bodyMedium.color }
QtObject {
    function make(size, weight, letterSpacing, lineHeight, color) {
        return {
            font: Qt.font({ pixelSize: size, weight: weight, letterSpacing: letterSpacing }),
            color: color,
            lineHeight: lineHeight > 0 ? size * lineHeight : 0
        }
    }

    readonly property var displayLarge: make(48, 700, -1.2, 0, AppTheme.textPrimary)
    readonly property var displayMedium: make(40, 700, -1.0, 0, AppTheme.textPrimary)
    readonly property var headlineLarge: make(32, 700, -0.8, 0, AppTheme.textPrimary)
    readonly property var headlineMedium: make(28, 700, -0.6, 0, AppTheme.textPrimary)
    readonly property var headlineSmall: make(24, 600, -0.4, 0, AppTheme.textPrimary)
    readonly property var titleLarge: make(21, 600, -0.2, 0, AppTheme.textPrimary)
    readonly property var titleMedium: make(17, 600, 0, 0, AppTheme.textPrimary)
    readonly property var titleSmall: make(15, 600, 0, 0, AppTheme.textPrimary)
    readonly property var bodyLarge: make(17, 400, 0, 1.5, AppTheme.textPrimary)
    readonly property var bodyMedium: make(15, 400, 0, 1.45, AppTheme.textSecondary)
    readonly property var bodySmall: make(13, 400, 0, 1.4, AppTheme.textSecondary)
    readonly property var labelLarge: make(15, 600, 0, 0, AppTheme.textPrimary)
    readonly property var labelMedium: make(13, 500, 0, 0, AppTheme.textPrimary)
}
