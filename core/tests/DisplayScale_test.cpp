/*
 * Checks the conversion of design coordinates, made for 96 dpi, to other resolutions. A single
 * number becomes design * dpi / 96, rounded to the nearest integer with halves going away from
 * zero. A box goes through the same rule, but with its position and its size scaled separately.
 * The expected numbers are written out by hand rather than computed, so that the tests don't
 * repeat the arithmetic they check.
 */
#include "core/DisplayScale.h"

#include <gtest/gtest.h>

namespace kestrix {
namespace {

// The columns of the first test's table follow this order, so a scale added here needs a new
// column in at and a higher loop bound there.
constexpr int kDpis[] = {96, 120, 144, 168, 192};  // 100 %, 125 %, 150 %, 175 %, 200 %

TEST(ScaleToDpi, DesignValuesAtEveryCommonScale) {
    struct Case { const char* what; int design; int at[5]; };
    // A trailing comment gives the exact values that needed rounding. For example 182 at 120 dpi
    // is 227.5 and becomes 228, while 3 at 168 dpi is 5.25 and becomes 5.
    const Case cases[] = {
        {"nothing", 0, {0, 0, 0, 0, 0}},
        {"the pressed look's shift", 1, {1, 1, 2, 2, 2}},           // 1.25, 1.5, 1.75
        {"the caption's gap", 2, {2, 3, 3, 4, 4}},                  // 2.5, 3.5
        {"the glyph's indent", 3, {3, 4, 5, 5, 6}},                 // 3.75, 4.5, 5.25
        {"the option label's drop", 39, {39, 49, 59, 68, 78}},      // 48.75, 58.5, 68.25
        {"a glyph", 52, {52, 65, 78, 91, 104}},
        {"the service pitch", 56, {56, 70, 84, 98, 112}},
        {"the info label's height", 65, {65, 81, 98, 114, 130}},    // 81.25, 97.5, 113.75
        {"RegrBtn's top", 182, {182, 228, 273, 319, 364}},          // 227.5, 318.5
        {"the info label's width", 385, {385, 481, 578, 674, 770}}, // 481.25, 577.5, 673.75
        {"the bubble's left", 386, {386, 483, 579, 676, 772}},      // 482.5, 675.5
        {"the bubble's width", 414, {414, 518, 621, 725, 828}},     // 517.5, 724.5
        {"the screen's height", 600, {600, 750, 900, 1050, 1200}},
        {"the screen's width", 800, {800, 1000, 1200, 1400, 1600}},
        // Font heights are negative (character heights): halves go away from zero.
        {"a pixel up", -1, {-1, -1, -2, -2, -2}},
        {"the option label's font", -11, {-11, -14, -17, -19, -22}}, // -13.75, -16.5, -19.25
        {"the info font", -13, {-13, -16, -20, -23, -26}},          // -16.25, -19.5, -22.75
        {"the button font", -21, {-21, -26, -32, -37, -42}},        // -26.25, -31.5, -36.75
        {"a caption of 20 points", -27, {-27, -34, -41, -47, -54}}, // -33.75, -40.5, -47.25
    };
    for (const Case& c : cases)
        for (int i = 0; i < 5; ++i) EXPECT_EQ(ScaleToDpi(c.design, kDpis[i]), c.at[i]) << c.what << " at " << kDpis[i];
}

TEST(ScaleToDpi, UnusualResolutions) {
    // Zero and negative resolutions leave the value as it is, so a failed query still gives a
    // usable layout.
    EXPECT_EQ(ScaleToDpi(800, 0), 800) << "no resolution known: the design's";
    EXPECT_EQ(ScaleToDpi(800, -96), 800);
    EXPECT_EQ(ScaleToDpi(3, 72), 2) << "2.25 at 75 %";
    EXPECT_EQ(ScaleToDpi(2, 72), 2) << "1.5 at 75 %";
    EXPECT_EQ(ScaleToDpi(800, 288), 2400);
    // The result fits an int, but the product with 96 doesn't, so the multiplication needs a wider
    // type.
    EXPECT_EQ(ScaleToDpi(2147483647, 96), 2147483647);
    EXPECT_EQ(ScaleToDpi(1000000, 480), 5000000) << "products beyond 32 bits";
}

TEST(ScaleToDpi, RectanglesScalePlaceAndSizeEachOnItsOwn) {
    struct Case { const char* what; Box design; int dpi; Box scaled; };
    // Right and bottom are the scaled left and top plus the scaled width and height. The bubble at
    // 120 dpi starts at 482.5, which becomes 483, and is 517.5 wide, which becomes 518, so it ends
    // at 1001.
    const Case cases[] = {
        {"a button at 100 %", {40, 182, 340, 234}, 96, {40, 182, 340, 234}},
        {"a button at 125 %", {40, 182, 340, 234}, 120, {50, 228, 425, 293}},
        {"a button at 150 %", {40, 182, 340, 234}, 144, {60, 273, 510, 351}},
        {"a button at 175 %", {40, 182, 340, 234}, 168, {70, 319, 595, 410}},
        {"a button at 200 %", {40, 182, 340, 234}, 192, {80, 364, 680, 468}},
        // Scaled by its edges the label would be 17 high here, and the bubble would end
        // at the screen's edge, 517 wide: sizes stay the design's sizes scaled.
        {"the option label at 125 %", {240, 335, 340, 349}, 120, {300, 419, 425, 437}},
        {"the bubble at 125 %", {386, 115, 800, 519}, 120, {483, 144, 1001, 649}},
        {"the screen at 150 %", {0, 0, 800, 600}, 144, {0, 0, 1200, 900}},
        {"an empty rectangle", {64, 48, 64, 48}, 168, {112, 84, 112, 84}},
    };
    for (const Case& c : cases) {
        const Box got = ScaleToDpi(c.design, c.dpi);
        EXPECT_EQ(got.left, c.scaled.left) << c.what;
        EXPECT_EQ(got.top, c.scaled.top) << c.what;
        EXPECT_EQ(got.right, c.scaled.right) << c.what;
        EXPECT_EQ(got.bottom, c.scaled.bottom) << c.what;
    }
}

}  // namespace
}  // namespace kestrix
