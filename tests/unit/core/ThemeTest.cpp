// The toolkit theme built from the palette, and the loading placeholders' arithmetic.
#include "theme/AppTheme.h"
#include "theme/Shimmer.h"

#include <gtest/gtest.h>

using namespace tavelo;

// Each row is the value with a margin of 0.3 on either side, cut to the range 0 to 1. For 0.1 the
// lower stop would be -0.2 and becomes 0, while the upper stays 0.4.
TEST(Shimmer, StopsAreClampedAroundTheValue) {
    const struct {
        qreal value;
        QList<qreal> stops;
    } cases[] = {
        {0.0, {0.0, 0.0, 0.3}},
        {1.0, {0.7, 1.0, 1.0}},
        {0.5, {0.2, 0.5, 0.8}},
        {0.1, {0.0, 0.1, 0.4}},
    };
    for (const auto& c : cases) {
        const QList<qreal> stops = Shimmer::stops(c.value);
        // Must be an ASSERT: the loop below indexes three entries and would read past the end of a
        // shorter list.
        ASSERT_EQ(stops.size(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(stops[i], c.stops[i], 1e-9) << "v=" << c.value << " stop " << i;
    }
    // The shine starts half a box to the left and ends one and a half boxes to the right.
    EXPECT_DOUBLE_EQ(Shimmer::shineShift(200, 0), -100);
    // In box widths the shift runs from -0.5 to 1.5, so a box of 200 gives -100 and 300.
    EXPECT_DOUBLE_EQ(Shimmer::shineShift(200, 1), 300);
}

TEST(AppTheme, GetThemeFollowsThePaletteAndTheBrightness) {
    // The theme object is shared by the whole process, so the colours set here would outlive the
    // test without the reset at its end.
    AppTheme& theme = *AppTheme::instance();
    const QColor golden(0xFF, 0xC1, 0x07);
    // The palette is updated first, with the same accent and brightness that getTheme is then
    // asked for, because the theme is built from that palette.
    theme.updateThemeColors(true, golden);
    const ThemeData dark = theme.getTheme(golden, true);
    EXPECT_TRUE(dark.isDark);
    EXPECT_EQ(dark.primary, golden);
    EXPECT_EQ(dark.secondary, golden);
    EXPECT_EQ(dark.onPrimary, QColor(0x06, 0x14, 0x0B));
    EXPECT_EQ(dark.error, QColor(0xFF, 0x6B, 0x6B));
    EXPECT_EQ(dark.onError, QColor(Qt::white));
    EXPECT_EQ(dark.background, QColor(0x12, 0x12, 0x12));
    EXPECT_EQ(dark.onBackground, QColor(Qt::white));
    EXPECT_EQ(dark.pageBackground, QColor(0x04, 0x07, 0x05));
    EXPECT_EQ(dark.surface, QColor(0x09, 0x0E, 0x0B));
    EXPECT_EQ(dark.cardColor, QColor(0x0D, 0x14, 0x0F));
    EXPECT_EQ(dark.snackBarBackground, QColor(0x13, 0x1D, 0x16));
    // Compared with another field instead of a literal, so the handle has to follow the outline
    // whatever colour that is.
    EXPECT_EQ(dark.dragHandleColor, dark.outline);

    const QColor blue(0x21, 0x96, 0xF3);
    theme.updateThemeColors(false, blue);
    const ThemeData light = theme.getTheme(blue, false);
    EXPECT_FALSE(light.isDark);
    EXPECT_EQ(light.onPrimary, QColor(Qt::white));
    EXPECT_EQ(light.background, QColor(Qt::white));
    EXPECT_EQ(light.onBackground, QColor(Qt::black));
    EXPECT_EQ(light.pageBackground, QColor(0xF2, 0xF4, 0xF3));
    EXPECT_EQ(light.onSurface, QColor(0x0B, 0x11, 0x0E));
    EXPECT_EQ(light.fieldHint, QColor(0x67, 0x6E, 0x6A));
    theme.resetToStartingValues();
}
