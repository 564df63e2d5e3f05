#pragma once

#include "theme/ThemeData.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace tavelo {

// The shared palette every page reads. Colours depend only on the brightness and the accent; the
// root recomputes them whenever the settings change.
class AppTheme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isDark READ isDark NOTIFY changed)
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY changed)
    Q_PROPERTY(QColor primaryForeground READ primaryForeground NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainer READ surfaceContainer NOTIFY changed)
    Q_PROPERTY(QColor surfaceElevated READ surfaceElevated NOTIFY changed)
    Q_PROPERTY(QColor textPrimary READ textPrimary NOTIFY changed)
    Q_PROPERTY(QColor textSecondary READ textSecondary NOTIFY changed)
    Q_PROPERTY(QColor outline READ outline NOTIFY changed)
    Q_PROPERTY(QColor error READ error CONSTANT)
    // The platform's colour scheme as it is now; changes when the platform switches it.
    Q_PROPERTY(bool platformDark READ platformDark NOTIFY platformDarkChanged)
public:
    static AppTheme* instance();
    static AppTheme* create(QQmlEngine*, QJSEngine*);

    // Standard sRGB relative luminance: 0 for black, 1 for white.
    static double relativeLuminance(const QColor& color);
    // The colour at `alpha` opacity (0 to 1).
    Q_INVOKABLE static QColor withAlpha(const QColor& color, double alpha) {
        QColor c = color;
        c.setAlphaF(static_cast<float>(alpha));
        return c;
    }
    // The colour with its HSL lightness replaced.
    static QColor withLightness(const QColor& color, double lightness);
    // #06140B on a light accent (luminance above 0.5), else white.
    static QColor onColorFor(const QColor& accent);
    static QColor primaryForegroundFor(const QColor& accent, bool isDark);

    // The root's theme rule: "Dark" is dark, "System Default" follows the platform, anything else
    // is light.
    Q_INVOKABLE static bool resolveDark(const QString& themeSetting, bool platformIsDark);

    // Whether the platform currently reports a dark colour scheme (from its window palette).
    Q_INVOKABLE static bool platformIsDark();
    // The theme rule applied to a settings value with the platform's current brightness.
    Q_INVOKABLE bool darkFor(const QString& themeSetting) const {
        return resolveDark(themeSetting, platformDark());
    }
    bool platformDark() const { return platformDark_; }
    // Reads the platform's colour scheme again (the application calls it when the palette or the
    // platform theme changes; tests call it after setting a palette).
    Q_INVOKABLE void refreshPlatformDark();

    Q_INVOKABLE void updateThemeColors(bool isDark, const QColor& accent);
    // The toolkit theme for one brightness, from the current palette (so after
    // updateThemeColors).
    Q_INVOKABLE tavelo::ThemeData getTheme(const QColor& accent, bool isDark) const;
    // Back to the dark starting values (tests).
    void resetToStartingValues();

    bool isDark() const { return isDark_; }
    QColor primary() const { return primary_; }
    QColor onPrimary() const { return onPrimary_; }
    QColor primaryForeground() const { return primaryForeground_; }
    QColor background() const { return background_; }
    QColor surface() const { return surface_; }
    QColor surfaceContainer() const { return surfaceContainer_; }
    QColor surfaceElevated() const { return surfaceElevated_; }
    QColor textPrimary() const { return textPrimary_; }
    QColor textSecondary() const { return textSecondary_; }
    QColor outline() const { return outline_; }
    QColor error() const { return QColor(0xFF, 0x6B, 0x6B); }

Q_SIGNALS:
    void changed();
    void platformDarkChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit AppTheme(QObject* parent = nullptr);

    bool isDark_ = true;
    bool platformDark_ = false;
    QColor primary_, onPrimary_, primaryForeground_, background_, surface_, surfaceContainer_,
        surfaceElevated_, textPrimary_, textSecondary_, outline_;
};

} // namespace tavelo
