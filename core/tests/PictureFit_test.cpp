/*
 * Checks that a picture's size is scaled up or down to the largest one that fits a box with its
 * proportions kept, fractions being cut off.
 */
#include "core/PictureFit.h"

#include <gtest/gtest.h>

namespace kestrix {
namespace {

TEST(FitProportional, ScalesIntoTheBoxKeepingTheAspectRatio) {
    struct Case { Size picture, box, fitted; };
    const Size bubble{414, 404};
    // The side that reaches the box first sets the scale: 400 wide becomes 414, so 300 becomes 300
    // * 414 / 400 = 310.5, cut to 310. A very flat picture may end with height 0 (10 * 414 /
    // 10000), and a size or box without area gives 0 by 0.
    const Case cases[] = {
        {{800, 600}, {800, 600}, {800, 600}},
        {{828, 808}, bubble, {414, 404}},    // down, exact
        {{207, 202}, bubble, {414, 404}},    // up, exact
        {{400, 300}, bubble, {414, 310}},    // 310.5 truncated
        {{1000, 1000}, bubble, {404, 404}},
        {{100, 1000}, bubble, {40, 404}},    // 40.4 truncated
        {{22, 11}, bubble, {414, 207}},      // a naive floating-point scale gives 206
        {{29, 404}, bubble, {29, 404}},      // ... and 28 here
        {{10000, 10}, bubble, {414, 0}},
        {{1, 1}, {1, 1}, {1, 1}},
        {{46000, 46000}, {46000, 1}, {1, 1}},  // products beyond 32 bits
        {{0, 100}, bubble, {0, 0}},
        {{100, 0}, bubble, {0, 0}},
        {{100, 100}, {0, 10}, {0, 0}},
        {{-5, 100}, bubble, {0, 0}},
    };
    for (const auto& c : cases) {
        const Size got = FitProportional(c.picture, c.box);
        EXPECT_EQ(got.width, c.fitted.width) << c.picture.width << 'x' << c.picture.height;
        EXPECT_EQ(got.height, c.fitted.height) << c.picture.width << 'x' << c.picture.height;
    }
}

}  // namespace
}  // namespace kestrix
