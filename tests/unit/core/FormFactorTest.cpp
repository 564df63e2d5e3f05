// Television detection, the layout rule, orientations and the theme palette.
#include "form_factor/FormFactor.h"
#include "TestSupport.h"
#include "form_factor/IsTvFfi.h"
#include "form_factor/IsTvNative.h"
#include "form_factor/OrientationService.h"
#include "theme/AppTheme.h"

#include <gtest/gtest.h>

using namespace tavelo;

namespace {
QString kestrinPath() {
    return test::binaryDir() + QStringLiteral("/libkestrin.so");
}

// Unset and empty are separate cases, hence a pointer rather than a string.
struct EnvCase {
    const char* value; // nullptr: unset
    bool tv;
};
} // namespace

// Only "1", "true", "yes" and "on" count, in upper or lower case. The whole value must match: "
// true" with its space, "2" and "y" all mean no television.
TEST(IsTv, EnvironmentTable) {
    const EnvCase cases[] = {{"1", true},  {"true", true},   {"TRUE", true},   {"Yes", true},
                             {"oN", true}, {"0", false},     {"false", false}, {"no", false},
                             {"", false},  {nullptr, false}, {" true", false}, {"true ", false},
                             {"2", false}, {"y", false}};
    IsTvFfi::resetInstance(kestrinPath());
    for (const auto& c : cases) {
        if (c.value)
            qputenv("APP_IS_TV", c.value);
        else
            qunsetenv("APP_IS_TV");
        // The library is set once before the loop while the variable changes each round, so an
        // answer kept from an earlier round would fail here.
        EXPECT_EQ(IsTvFfi().isTv(), c.tv) << (c.value ? c.value : "(unset)");
    }
    qunsetenv("APP_IS_TV");
    // Drops the path set above, so that later tests do not depend on it.
    IsTvFfi::resetInstance();
}

TEST(IsTv, MissingLibraryNamesTheSymbolError) {
    IsTvFfi::resetInstance(QStringLiteral("/nonexistent/libkestrin.so"));
    try {
        IsTvFfi().isTv();
        FAIL() << "a missing library was accepted";
    } catch (const IsTvError& e) {
        // Searching backwards from position 0 can match only at the start, so this checks the
        // prefix and leaves the rest of the message open.
        EXPECT_EQ(std::string(e.what()).rfind("Unable to resolve the native is_tv symbol: ", 0), 0u)
            << e.what();
    }
    IsTvFfi::resetInstance();
}

// A width of 1000 is still a phone and 1001 the first desktop width. The television flag wins over
// any width, even 360.
TEST(FormFactor, LayoutRule) {
    using L = FormFactor::Layout;
    EXPECT_EQ(FormFactor::layoutFor(false, 1000), L::Phone);
    EXPECT_EQ(FormFactor::layoutFor(false, 1001), L::Desktop);
    EXPECT_EQ(FormFactor::layoutFor(false, 360), L::Phone);
    EXPECT_EQ(FormFactor::layoutFor(true, 360), L::Tv);
    EXPECT_EQ(FormFactor::layoutFor(true, 1920), L::Tv);
}

// Lists are compared, so the order of the orientations matters as well.
TEST(Orientation, SetsPerFormFactor) {
    using O = OrientationService::Orientation;
    EXPECT_EQ(OrientationService::orientationsFor(false),
              (QList<O>{O::PortraitUp, O::PortraitDown}));
    EXPECT_EQ(OrientationService::orientationsFor(true),
              (QList<O>{O::PortraitUp, O::PortraitDown, O::LandscapeLeft, O::LandscapeRight}));
}

// Only "System Default" follows the second argument. "Dark" is dark regardless, and an unknown
// name such as "Sepia" falls back to light.
TEST(AppTheme, ThemeRule) {
    EXPECT_TRUE(AppTheme::resolveDark(QStringLiteral("Dark"), false));
    EXPECT_TRUE(AppTheme::resolveDark(QStringLiteral("System Default"), true));
    EXPECT_FALSE(AppTheme::resolveDark(QStringLiteral("System Default"), false));
    EXPECT_FALSE(AppTheme::resolveDark(QStringLiteral("Light"), true));
    EXPECT_FALSE(AppTheme::resolveDark(QStringLiteral("Sepia"), true));
}

// The theme is a shared instance, so the test puts back its starting values at the end.
TEST(AppTheme, PaletteEdgeCases) {
    AppTheme& theme = *AppTheme::instance();
    const QColor dark06140B(0x06, 0x14, 0x0B);

    // Golden is bright, with an HSL lightness of about 0.51: text on it is dark, and on the light
    // theme its foreground use is darkened to 0.35. The dark theme shows it unchanged.
    const QColor golden(0xFF, 0xC1, 0x07);
    theme.updateThemeColors(false, golden);
    EXPECT_EQ(theme.onPrimary(), dark06140B);
    EXPECT_NEAR(theme.primaryForeground().toHsl().lightnessF(), 0.35, 0.01);
    EXPECT_EQ(theme.background(), QColor(0xF2, 0xF4, 0xF3));
    theme.updateThemeColors(true, golden);
    EXPECT_EQ(theme.primaryForeground(), golden);

    // A middle tone that needs no adjustment in either theme.
    const QColor ocean(0x21, 0x96, 0xF3);
    for (bool dark : {true, false}) {
        theme.updateThemeColors(dark, ocean);
        EXPECT_EQ(theme.onPrimary(), QColor(Qt::white));
        EXPECT_EQ(theme.primaryForeground(), ocean);
    }

    const QColor navy(0x10, 0x10, 0x40);
    // Guards the premise of the case: a colour this dark is lifted to lightness 0.65 on the dark
    // theme, from about 0.16, while primary() keeps the colour as chosen.
    ASSERT_LT(AppTheme::relativeLuminance(navy), 0.15);
    theme.updateThemeColors(true, navy);
    EXPECT_NEAR(theme.primaryForeground().toHsl().lightnessF(), 0.65, 0.01);
    EXPECT_EQ(theme.primary(), navy);
    theme.resetToStartingValues();
}
