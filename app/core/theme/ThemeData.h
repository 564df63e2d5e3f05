#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace tavelo {

// The toolkit theme for one brightness, built by AppTheme::getTheme from the current palette: the
// colour scheme plus the colours the shared components (bars, cards, sheets, dialogs, fields,
// dividers, snack bars) draw with. Their metrics live with the components themselves.
class ThemeData {
    Q_GADGET
    QML_VALUE_TYPE(themeData)
    Q_PROPERTY(bool isDark MEMBER isDark)
    Q_PROPERTY(QColor primary MEMBER primary)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary)
    Q_PROPERTY(QColor secondary MEMBER secondary)
    Q_PROPERTY(QColor onSecondary MEMBER onSecondary)
    Q_PROPERTY(QColor error MEMBER error)
    Q_PROPERTY(QColor onError MEMBER onError)
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor onSurface MEMBER onSurface)
    Q_PROPERTY(QColor outline MEMBER outline)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor onBackground MEMBER onBackground)
    Q_PROPERTY(QColor pageBackground MEMBER pageBackground)
    Q_PROPERTY(QColor barBackground MEMBER barBackground)
    Q_PROPERTY(QColor barForeground MEMBER barForeground)
    Q_PROPERTY(QColor cardColor MEMBER cardColor)
    Q_PROPERTY(QColor sheetColor MEMBER sheetColor)
    Q_PROPERTY(QColor dragHandleColor MEMBER dragHandleColor)
    Q_PROPERTY(QColor dialogColor MEMBER dialogColor)
    Q_PROPERTY(QColor fieldFill MEMBER fieldFill)
    Q_PROPERTY(QColor fieldHint MEMBER fieldHint)
    Q_PROPERTY(QColor dividerColor MEMBER dividerColor)
    Q_PROPERTY(QColor snackBarBackground MEMBER snackBarBackground)
    Q_PROPERTY(QColor snackBarText MEMBER snackBarText)
public:
    bool isDark = true;
    QColor primary, onPrimary, secondary, onSecondary, error, onError, surface, onSurface, outline,
        background, onBackground, pageBackground, barBackground, barForeground, cardColor,
        sheetColor, dragHandleColor, dialogColor, fieldFill, fieldHint, dividerColor,
        snackBarBackground, snackBarText;

    bool operator==(const ThemeData&) const = default;
};

} // namespace tavelo
