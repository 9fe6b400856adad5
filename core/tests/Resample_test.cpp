#include "core/Resample.h"

#include <gtest/gtest.h>

namespace kestrix {
namespace {

constexpr std::uint32_t kClear = 0;
constexpr std::uint32_t kRed = 0xFFFF0000;    // opaque red
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

Pixels Make(int width, int height, std::vector<std::uint32_t> bgra) { return Pixels{width, height, std::move(bgra)}; }

int Channel(std::uint32_t pixel, int c) { return static_cast<int>(pixel >> (8 * c) & 0xFF); }

TEST(ResamplePremultiplied, SizesAndTheUnchangedCase) {
    const Pixels two = Make(2, 1, {kRed, kBlack});
    EXPECT_EQ(ResamplePremultiplied(two, 2, 1).bgra, two.bgra) << "the same size copies";
    const Pixels bigger = ResamplePremultiplied(two, 7, 3);
    EXPECT_EQ(bigger.width, 7);
    EXPECT_EQ(bigger.height, 3);
    EXPECT_EQ(bigger.bgra.size(), 21u);
    for (const auto& [w, h] : {std::pair{0, 3}, {3, 0}, {-1, 2}})
        EXPECT_TRUE(ResamplePremultiplied(two, w, h).bgra.empty()) << w << 'x' << h;
    EXPECT_TRUE(ResamplePremultiplied(Pixels{}, 4, 4).bgra.empty());
    EXPECT_TRUE(ResamplePremultiplied(Make(3, 3, {kRed}), 4, 4).bgra.empty()) << "fewer pixels than the size says";
}

TEST(ResamplePremultiplied, AFlatPictureStaysFlatAtEveryScale) {
    const Pixels flat = Make(52, 52, std::vector<std::uint32_t>(52 * 52, 0xFF808080));
    for (int side : {65, 78, 91, 104, 26, 1}) {
        const Pixels scaled = ResamplePremultiplied(flat, side, side);
        for (std::uint32_t pixel : scaled.bgra) ASSERT_EQ(pixel, 0xFF808080u) << side;
    }
}

TEST(ResamplePremultiplied, EnlargingBlendsNeighboursInsteadOfRepeatingThem) {
    // Black and white, four times as wide: a ramp, not two blocks.
    const Pixels scaled = ResamplePremultiplied(Make(2, 1, {kBlack, kWhite}), 8, 1);
    std::vector<int> greys;
    for (std::uint32_t pixel : scaled.bgra) greys.push_back(Channel(pixel, 0));
    EXPECT_EQ(greys.front(), 0);
    EXPECT_EQ(greys.back(), 255);
    for (std::size_t i = 1; i < greys.size(); ++i) EXPECT_GE(greys[i], greys[i - 1]);
    int between = 0;
    for (int g : greys) between += g > 0 && g < 255;
    EXPECT_GE(between, 4) << "nearest neighbour would give none";
}

TEST(ResamplePremultiplied, ReducingAveragesTheSpan) {
    // A fine checkerboard halved: grey, neither of its colours (which taking every
    // second pixel would give).
    std::vector<std::uint32_t> checker;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) checker.push_back((x + y) % 2 ? kWhite : kBlack);
    const Pixels scaled = ResamplePremultiplied(Make(4, 4, checker), 2, 2);
    for (std::uint32_t pixel : scaled.bgra) {
        EXPECT_NEAR(Channel(pixel, 0), 128, 16);
        EXPECT_EQ(Channel(pixel, 3), 255);
    }
}

TEST(ResamplePremultiplied, TransparentPixelsLeaveNoFringe) {
    // A red disc on a cleared ground: at every scale each pixel is red at some
    // coverage, never mixed with the ground's colour, and stays premultiplied.
    std::vector<std::uint32_t> disc;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) disc.push_back((x - 4) * (x - 4) + (y - 4) * (y - 4) <= 9 ? kRed : kClear);
    for (int side : {11, 13, 18, 5}) {
        const Pixels scaled = ResamplePremultiplied(Make(9, 9, disc), side, side);
        int partial = 0;
        for (std::uint32_t pixel : scaled.bgra) {
            const int alpha = Channel(pixel, 3);
            ASSERT_EQ(Channel(pixel, 0), 0) << side;
            ASSERT_EQ(Channel(pixel, 1), 0) << side;
            ASSERT_EQ(Channel(pixel, 2), alpha) << side << ": red as covered";
            partial += alpha > 0 && alpha < 255;
        }
        EXPECT_GT(partial, 0) << side << ": the edge is smoothed";
        if (side > 9) EXPECT_EQ(scaled.bgra.front(), kClear) << side << ": the corner stays clear";
    }
}

}  // namespace
}  // namespace kestrix
