/*
 * Holds the current colour palette for the process and works out which colours suit an accent and
 * a brightness. updateThemeColors replaces the whole palette and emits changed; getTheme then
 * copies from it into a ThemeData. Separately, an event filter on the application watches for
 * platform scheme changes and updates platformDark. That path leaves the palette alone, so whoever
 * follows the platform must call updateThemeColors in response.
 */
#include "theme/AppTheme.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <cmath>

namespace tavelo {
namespace {
// Undoes the sRGB gamma for a channel from 0 to 1: a straight line near black, a power curve above
// it. A channel of 0.5 becomes about 0.214.
double linear(double channel) {
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
} // namespace

AppTheme::AppTheme(QObject* parent)
    : QObject(parent) {
    resetToStartingValues();
    platformDark_ = platformIsDark();
    // The platform announces a new colour scheme as a palette or theme change of the application.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

void AppTheme::refreshPlatformDark() {
    const bool dark = platformIsDark();
    // More than one event can announce the same switch, so the signal goes out only when the value
    // differs.
    if (dark == platformDark_)
        return;
    platformDark_ = dark;
    Q_EMIT platformDarkChanged();
}

bool AppTheme::eventFilter(QObject* watched, QEvent* event) {
    // A filter on the application object sees events for other objects too, hence the check on
    // watched.
    if (watched == QCoreApplication::instance() &&
        (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ThemeChange))
        refreshPlatformDark();
    return QObject::eventFilter(watched, event);
}

AppTheme* AppTheme::instance() {
    static AppTheme* single = new AppTheme(); // lives for the process
    return single;
}

AppTheme* AppTheme::create(QQmlEngine*, QJSEngine*) {
    // The QML engine must not delete an object that C++ code keeps using through instance().
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

double AppTheme::relativeLuminance(const QColor& c) {
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

QColor AppTheme::withLightness(const QColor& color, double lightness) {
    const QColor hsl = color.toHsl();
    // Qt reports hue -1 for greys; 0 takes its place and has no effect, as their saturation is 0.
    return QColor::fromHslF(hsl.hslHueF() < 0 ? 0 : hsl.hslHueF(), hsl.hslSaturationF(), lightness,
                            color.alphaF())
        .toRgb();
}

QColor AppTheme::onColorFor(const QColor& accent) {
    return relativeLuminance(accent) > 0.5 ? QColor(0x06, 0x14, 0x0B) : QColor(Qt::white);
}

// Shifts an accent whose brightness is too close to the background's. On dark, pure blue
// (luminance 0.07) is lifted to lightness 0.65 while pure red (0.21) stays; on light, pure green
// (0.72) is lowered to 0.35.
QColor AppTheme::primaryForegroundFor(const QColor& accent, bool isDark) {
    const double lum = relativeLuminance(accent);
    if (isDark)
        return lum < 0.15 ? withLightness(accent, 0.65) : accent;
    return lum > 0.4 ? withLightness(accent, 0.35) : accent;
}

bool AppTheme::resolveDark(const QString& themeSetting, bool platformIsDark) {
    if (themeSetting == QLatin1String("Dark"))
        return true;
    if (themeSetting == QLatin1String("System Default"))
        return platformIsDark;
    return false;
}

bool AppTheme::platformIsDark() {
    // Without a GUI application there is no platform palette to ask.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightnessF() < 0.5;
}

void AppTheme::updateThemeColors(bool isDark, const QColor& accent) {
    isDark_ = isDark;
    primary_ = accent;
    onPrimary_ = onColorFor(accent);
    primaryForeground_ = primaryForegroundFor(accent, isDark);
    if (isDark) {
        background_ = QColor(0x04, 0x07, 0x05);
        surface_ = QColor(0x09, 0x0E, 0x0B);
        surfaceContainer_ = QColor(0x0D, 0x14, 0x0F);
        surfaceElevated_ = QColor(0x13, 0x1D, 0x16);
        textPrimary_ = QColor(0xF1, 0xF3, 0xF2);
        textSecondary_ = QColor(0x8B, 0x94, 0x8F);
        outline_ = QColor(0x1A, 0x26, 0x1D);
    } else {
        background_ = QColor(0xF2, 0xF4, 0xF3);
        surface_ = QColor(Qt::white);
        surfaceContainer_ = QColor(Qt::white);
        surfaceElevated_ = QColor(0xE6, 0xEA, 0xE8);
        textPrimary_ = QColor(0x0B, 0x11, 0x0E);
        textSecondary_ = QColor(0x67, 0x6E, 0x6A);
        outline_ = QColor(0xDF, 0xE5, 0xE1);
    }
    // Emitted after the last colour is set, so listeners never read a half-changed palette.
    Q_EMIT changed();
}

// isDark decides only the flag and the background pair here; the surface and text colours come
// from the stored palette, so pass the values last given to updateThemeColors.
ThemeData AppTheme::getTheme(const QColor& accent, bool isDark) const {
    ThemeData t;
    t.isDark = isDark;
    t.primary = t.secondary = accent;
    t.onPrimary = t.onSecondary = onColorFor(accent);
    t.error = error();
    t.onError = QColor(Qt::white);
    t.surface = surface_;
    t.onSurface = textPrimary_;
    t.outline = outline_;
    t.background = isDark ? QColor(0x12, 0x12, 0x12) : QColor(Qt::white);
    t.onBackground = isDark ? QColor(Qt::white) : QColor(Qt::black);
    t.pageBackground = background_;
    t.barBackground = background_;
    t.barForeground = textPrimary_;
    t.cardColor = surfaceContainer_;
    t.sheetColor = surfaceContainer_;
    t.dragHandleColor = outline_;
    t.dialogColor = surfaceContainer_;
    t.fieldFill = surfaceContainer_;
    t.fieldHint = textSecondary_;
    t.dividerColor = outline_;
    t.snackBarBackground = surfaceElevated_;
    t.snackBarText = textPrimary_;
    return t;
}

void AppTheme::resetToStartingValues() {
    isDark_ = true;
    background_ = QColor(0x05, 0x08, 0x06);
    surface_ = QColor(0x0A, 0x10, 0x0C);
    surfaceContainer_ = QColor(0x10, 0x17, 0x12);
    surfaceElevated_ = QColor(0x17, 0x21, 0x1A);
    textPrimary_ = QColor(0xF1, 0xF3, 0xF2);
    textSecondary_ = QColor(0x9A, 0x9F, 0x9E);
    outline_ = QColor(0x1F, 0x2E, 0x24);
    primary_ = QColor(0xFF, 0x5A, 0x26);
    // primaryForegroundFor and onColorFor would give the same two colours: this accent's luminance
    // is about 0.29, above the dark limit of 0.15 and below 0.5.
    primaryForeground_ = primary_;
    onPrimary_ = QColor(Qt::white);
    Q_EMIT changed();
}

} // namespace tavelo
