/*
 * Checks a picture scaler that weights the source pixels with a tent filter on premultiplied
 * pixels. Small pictures with known results show the visible properties first: flat areas stay
 * flat, enlarging blends, reducing averages and transparent edges keep their colour. Random
 * pictures then run through a table of scales, where any area computed alone must equal the same
 * part of the whole, whatever the memory layout or the reuse of buffers and weights. An
 * independent calculation in doubles serves as the reference for the values themselves.
 */
#include "core/Resample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace kestrix {
namespace {

// Pixels are 0xAARRGGBB with the colours already multiplied by alpha, so a clear pixel is zero in
// all four channels.
constexpr std::uint32_t kClear = 0;
constexpr std::uint32_t kRed = 0xFFFF0000;    // opaque red
constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// Does not compare the number of pixels with the size, which one test uses to pass a picture that
// is too short.
Pixels Make(int width, int height, std::vector<std::uint32_t> bgra) { return Pixels{width, height, std::move(bgra)}; }

// Channel 0 is blue, 1 green, 2 red and 3 alpha: for kRed, channels 2 and 3 give 255 and the
// others 0.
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
    // An empty source and one with fewer pixels than its size claims give an empty result and no
    // read past the end.
    EXPECT_TRUE(ResamplePremultiplied(Pixels{}, 4, 4).bgra.empty());
    EXPECT_TRUE(ResamplePremultiplied(Make(3, 3, {kRed}), 4, 4).bgra.empty()) << "fewer pixels than the size says";
}

TEST(ResamplePremultiplied, AFlatPictureStaysFlatAtEveryScale) {
    const Pixels flat = Make(52, 52, std::vector<std::uint32_t>(52 * 52, 0xFF808080));
    // Enlarging by 1.25, 1.5, 1.75 and 2, then half the size and a single pixel. The comparison is
    // exact, so the weights of a pixel must still add up to one after rounding; the slightest loss
    // would turn 0x80 into 0x7F.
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
    // The end pixels lie outside the centres of the two source pixels, where the edge pixel is
    // repeated, so they keep its pure colour.
    EXPECT_EQ(greys.front(), 0);
    EXPECT_EQ(greys.back(), 255);
    for (std::size_t i = 1; i < greys.size(); ++i) EXPECT_GE(greys[i], greys[i - 1]);
    int between = 0;
    for (int g : greys) between += g > 0 && g < 255;
    // The scale is 2 / 8, so target pixel i lies at (i + 0.5) / 4 - 0.5. Pixels 2 to 5 fall at
    // 0.125, 0.375, 0.625 and 0.875, between black and white, which makes exactly four greys.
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
        // The result is not exactly 128, because the edge pixels are repeated and weigh more.
        // Along one axis the first target pixel weights the four source pixels 0.5, 0.375, 0.125
        // and 0, which makes 0.469 of the corner white, or about 120.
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
            // Red and alpha are equal in every source pixel and go through the same weights, so
            // they must come out equal to the last bit.
            ASSERT_EQ(Channel(pixel, 2), alpha) << side << ": red as covered";
            partial += alpha > 0 && alpha < 255;
        }
        EXPECT_GT(partial, 0) << side << ": the edge is smoothed";
        // Only when enlarging: at side 5 a target pixel spans 1.8 source pixels on either side,
        // and the corner one, centred at 0.4, reaches the disc's pixel (2, 2).
        if (side > 9) EXPECT_EQ(scaled.bgra.front(), kClear) << side << ": the corner stays clear";
    }
}

// Random premultiplied pixels; opaque ones when asked.
std::vector<std::uint32_t> RandomPixels(int count, bool opaque, unsigned seed) {
    // The engine with a fixed seed gives the same numbers on every platform. The standard
    // library's distributions do not promise that, hence the plain remainders below.
    std::mt19937 random(seed);
    std::vector<std::uint32_t> pixels;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t alpha = opaque ? 255 : random() % 256;
        std::uint32_t pixel = alpha << 24;
        // No colour may exceed alpha, or the pixel would not be premultiplied. Drawing from 0 to
        // alpha keeps to that, and alpha 0 forces all colours to 0.
        for (int c = 0; c < 3; ++c) pixel |= (alpha ? random() % (alpha + 1) : 0) << (8 * c);
        pixels.push_back(pixel);
    }
    return pixels;
}

// Pixels laid out as a bitmap holds them: 3 or 4 bytes each, rows `pad` bytes
// longer than they need, top down or (negative stride) bottom up.
struct Bitmap {
    std::vector<std::uint8_t> bytes;
    // Points into bytes, so the Bitmap must outlive every use of it, and a copy's rows would still
    // point into the original.
    PixelRows rows;

    Bitmap(const Pixels& pixels, int bytesPerPixel, int pad = 0, bool bottomUp = false) {
        // With 7 pixels of 3 bytes and a pad of 5, a row takes 26 bytes.
        const std::ptrdiff_t stride = pixels.width * bytesPerPixel + pad;
        bytes.assign(static_cast<std::size_t>(stride * pixels.height), 0xAB);  // padding shows if it is read
        for (int y = 0; y < pixels.height; ++y) {
            // Bottom up, the picture's first row goes into the last line of the memory.
            const int line = bottomUp ? pixels.height - 1 - y : y;
            for (int x = 0; x < pixels.width; ++x)
                for (int c = 0; c < bytesPerPixel; ++c)
                    bytes[static_cast<std::size_t>(line * stride + x * bytesPerPixel + c)] =
                        static_cast<std::uint8_t>(Channel(pixels.bgra[static_cast<std::size_t>(y * pixels.width + x)], c));
        }
        // The pointer names the picture's top row in both layouts. For 3 rows of 26 bytes stored
        // bottom up it starts at offset 52, and the negative stride leads on to 26 and 0.
        const std::uint8_t* top = bytes.data() + (bottomUp ? (pixels.height - 1) * stride : 0);
        rows = PixelRows{pixels.width, pixels.height, top, bottomUp ? -stride : stride, bytesPerPixel};
    }
};

// One case of the scale table: the source size followed by the target size.
struct Scale {
    int fromWidth, fromHeight, toWidth, toHeight;
};

// Enlarging, reducing, both at once, uneven ratios and one pixel wide or high.
constexpr Scale kScales[] = {
    {8, 6, 16, 12}, {8, 6, 12, 9}, {7, 5, 23, 17}, {20, 16, 10, 8}, {21, 17, 8, 5},
    {9, 12, 20, 5}, {16, 3, 5, 11}, {5, 5, 5, 5}, {1, 1, 6, 4}, {13, 9, 1, 1}, {6, 1, 9, 1},
};

// The pixels of `area` cut out of a whole result.
std::vector<std::uint32_t> Cut(const Pixels& whole, PixelArea area) {
    // right and bottom are exclusive. The area must lie inside the picture, so callers clip it
    // first.
    std::vector<std::uint32_t> part;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) part.push_back(whole.bgra[static_cast<std::size_t>(y * whole.width + x)]);
    return part;
}

// A pixel's value must not depend on the area it was asked for with, or pictures painted in bands
// would show seams. Each area is therefore made in three ways: alone, in the reused memory of the
// area before, and from a shared Resampler. All three must agree exactly with the part cut from
// the whole.
TEST(ResampleArea, EveryAreaEqualsTheSamePixelsOfTheWhole) {
    for (const Scale& scale : kScales) {
        const int w = scale.toWidth, h = scale.toHeight;
        // Bands as painting asks for them, single pixels at the corners and inside,
        // odd rectangles, and areas reaching over the edges (clipped).
        const PixelArea areas[] = {
            {0, 0, w, 1}, {0, h / 3, w, h / 3 + 2}, {0, h - 1, w, h}, {0, h / 2, w, h},
            {0, 0, 1, 1}, {w - 1, h - 1, w, h}, {w / 2, h / 2, w / 2 + 1, h / 2 + 1}, {w - 1, 0, w, 1},
            {1, 1, w - 1, h - 1}, {w / 3, 0, w / 3 + 2, h}, {w / 2, h / 3, w, h / 3 + 3},
            {-5, -3, 2, 2}, {w - 2, h - 2, w + 9, h + 9}, {-1, -1, w + 1, h + 1},
        };
        for (const bool opaque : {false, true}) {
            for (const int bytes : {3, 4}) {
                // Three bytes have no room for alpha, so only opaque pixels can be stored that
                // way.
                if (bytes == 3 && !opaque) continue;
                const Pixels pixels{scale.fromWidth, scale.fromHeight,
                                    RandomPixels(scale.fromWidth * scale.fromHeight, opaque, 7)};
                // The 5 bytes of padding make the row length differ from the pixels' own, so a row
                // step computed from the width alone would be noticed.
                const Bitmap source(pixels, bytes, 5);
                const Pixels whole = ResampleArea(source.rows, w, h, {0, 0, w, h});
                ASSERT_EQ(whole.width, w);
                ASSERT_EQ(whole.height, h);
                Pixels reused;  // each area made in the memory of the one before, as painting does
                const Resampler resampler(source.rows, w, h);  // the columns' weights made once for all areas
                ASSERT_TRUE(resampler.Resamples(source.rows, w, h));
                for (const PixelArea& asked : areas) {
                    // Clips the area here independently of the code under test; this gives the
                    // size the result must have.
                    const PixelArea area{std::max(asked.left, 0), std::max(asked.top, 0), std::min(asked.right, w),
                                         std::min(asked.bottom, h)};
                    // Small targets leave some areas empty: for a target one pixel wide, {1, 1, w
                    // - 1, h - 1} runs from 1 to 0.
                    if (area.left >= area.right || area.top >= area.bottom) continue;
                    const Pixels part = ResampleArea(source.rows, w, h, asked);
                    const auto where = ::testing::Message()
                                       << scale.fromWidth << 'x' << scale.fromHeight << " to " << w << 'x' << h << ", "
                                       << bytes << " bytes, area " << asked.left << ',' << asked.top << ' '
                                       << asked.right << ',' << asked.bottom;
                    ASSERT_EQ(part.width, area.right - area.left) << where;
                    ASSERT_EQ(part.height, area.bottom - area.top) << where;
                    ASSERT_EQ(part.bgra, Cut(whole, area)) << where;
                    // The old pixels are moved in and the result takes their place. As the areas
                    // grow and shrink from one to the next, size and contents must follow the new
                    // one and keep nothing of the old.
                    reused = ResampleArea(source.rows, w, h, asked, std::move(reused));
                    ASSERT_EQ(reused.width, part.width) << where;
                    ASSERT_EQ(reused.height, part.height) << where;
                    ASSERT_EQ(reused.bgra, part.bgra) << where << ", in the memory of the area before";
                    // The same Resampler serves all areas, so this also shows that one call leaves
                    // nothing behind that changes the next.
                    const Pixels planned = resampler.Area(asked);
                    ASSERT_EQ(planned.width, part.width) << where;
                    ASSERT_EQ(planned.height, part.height) << where;
                    ASSERT_EQ(planned.bgra, part.bgra) << where << ", with the columns' weights made for the whole";
                }
            }
        }
    }
}

// The expected pixels come from the four-byte path, and the same picture is then read from
// three-byte rows with and without padding, top down and bottom up. None of the layouts may change
// a bit of the result.
TEST(ResampleArea, ThreeBytePixelsAreTheSameAsOpaqueFourBytePixels) {
    for (const Scale& scale : kScales) {
        const int w = scale.toWidth, h = scale.toHeight;
        const Pixels pixels{scale.fromWidth, scale.fromHeight, RandomPixels(scale.fromWidth * scale.fromHeight, true, 11)};
        const Pixels expected = ResamplePremultiplied(pixels, w, h);
        // Opaque pixels must stay fully opaque: a three-byte source counts as alpha 255, so
        // rounding must not take any of it away.
        for (std::uint32_t pixel : expected.bgra) ASSERT_EQ(Channel(pixel, 3), 255);
        const struct {
            int pad;
            bool bottomUp;
        } layouts[] = {{0, false}, {3, false}, {0, true}, {7, true}};
        for (const auto& layout : layouts) {
            const Bitmap source(pixels, 3, layout.pad, layout.bottomUp);
            EXPECT_EQ(ResampleArea(source.rows, w, h, {0, 0, w, h}).bgra, expected.bgra)
                << scale.fromWidth << 'x' << scale.fromHeight << " to " << w << 'x' << h << ", pad " << layout.pad
                << (layout.bottomUp ? ", bottom up" : "");
        }
    }
}

// The tent filter's weights of one axis, straight from its definition, in doubles.
std::vector<double> TentWeights(int from, int to, int i) {
    // scale is the number of source pixels per target pixel. When enlarging the radius stays at 1,
    // so that neighbours are still blended; when reducing it grows with the scale, so that no
    // source pixel is passed over.
    const double scale = static_cast<double>(from) / to, radius = std::max(1.0, scale);
    // Maps the centre of target pixel i to the source, where pixel centres have whole numbers:
    // from 8 to 16 pixels, i = 0 lies at -0.25 and i = 1 at 0.25.
    const double centre = (i + 0.5) * scale - 0.5;
    std::vector<double> weights(static_cast<std::size_t>(from), 0.0);
    double sum = 0;
    for (int s = static_cast<int>(std::floor(centre - radius)); s <= centre + radius; ++s) {
        const double w = std::max(0.0, 1.0 - std::abs(s - centre) / radius);
        // Positions outside the picture count for the edge pixel, hence the clamp and the sum in
        // place of an assignment. At -0.25 the positions -1 and 0 weigh 0.25 and 0.75, and both go
        // to pixel 0, which gets the full weight.
        weights[static_cast<std::size_t>(std::clamp(s, 0, from - 1))] += w;
        sum += w;
    }
    // Makes the weights add up to one; from 4 to 2 pixels, for example, the raw sum is 2.
    for (double& w : weights) w /= sum;
    return weights;
}

TEST(ResampleArea, IsWithinOneOfTheExactFilterAndStaysPremultiplied) {
    for (const Scale& scale : kScales) {
        const int w = scale.toWidth, h = scale.toHeight;
        const Pixels pixels{scale.fromWidth, scale.fromHeight, RandomPixels(scale.fromWidth * scale.fromHeight, false, 3)};
        // The temporary Bitmap lives until the end of this statement, long enough for the call
        // that reads its rows.
        const Pixels scaled = ResampleArea(Bitmap(pixels, 4).rows, w, h, {0, 0, w, h});
        ASSERT_EQ(scaled.bgra.size(), static_cast<std::size_t>(w * h));
        for (int y = 0; y < h; ++y) {
            const std::vector<double> down = TentWeights(scale.fromHeight, h, y);
            for (int x = 0; x < w; ++x) {
                const std::vector<double> across = TentWeights(scale.fromWidth, w, x);
                const std::uint32_t pixel = scaled.bgra[static_cast<std::size_t>(y * w + x)];
                for (int c = 0; c < 4; ++c) {
                    // The filter is separable: a source pixel's weight is its row weight times its
                    // column weight. Summing over the whole source is slow but needs no knowledge
                    // of which pixels matter, as the others weigh 0.
                    double exact = 0;
                    for (int sy = 0; sy < scale.fromHeight; ++sy)
                        for (int sx = 0; sx < scale.fromWidth; ++sx)
                            exact += down[static_cast<std::size_t>(sy)] * across[static_cast<std::size_t>(sx)] *
                                     Channel(pixels.bgra[static_cast<std::size_t>(sy * scale.fromWidth + sx)], c);
                    // One step of tolerance leaves room for rounding in the scaler.
                    ASSERT_NEAR(Channel(pixel, c), exact, 1.0)
                        << scale.fromWidth << 'x' << scale.fromHeight << " to " << w << 'x' << h << " at " << x
                        << ',' << y << " channel " << c;
                }
                // Being close to the exact value is not enough: colour and alpha could be rounded
                // apart, and a colour above its alpha would no longer be premultiplied.
                for (int c = 0; c < 3; ++c) ASSERT_LE(Channel(pixel, c), Channel(pixel, 3)) << x << ',' << y;
            }
        }
    }
}

TEST(ResampleArea, NothingToDoGivesEmptyPixels) {
    const Pixels pixels{4, 3, RandomPixels(12, false, 5)};
    const Bitmap source(pixels, 4);
    // Each faulty source is a copy of the good one with a single field changed, so that field
    // alone can cause the empty result.
    PixelRows noBits = source.rows;
    noBits.bits = nullptr;
    PixelRows twoBytes = source.rows;
    twoBytes.bytesPerPixel = 2;
    PixelRows noRows = source.rows;
    noRows.height = 0;
    const struct {
        const char* what;
        PixelRows rows;
        int width, height;
        PixelArea area;
    } cases[] = {
        {"no bits", noBits, 8, 6, {0, 0, 8, 6}},
        {"2 bytes a pixel", twoBytes, 8, 6, {0, 0, 8, 6}},
        {"no source rows", noRows, 8, 6, {0, 0, 8, 6}},
        {"no target width", source.rows, 0, 6, {0, 0, 8, 6}},
        {"negative target height", source.rows, 8, -6, {0, 0, 8, 6}},
        {"empty area", source.rows, 8, 6, {3, 2, 3, 5}},
        {"upside-down area", source.rows, 8, 6, {0, 4, 8, 2}},
        {"area beside the target", source.rows, 8, 6, {8, 0, 12, 6}},
        {"area above the target", source.rows, 8, 6, {0, -4, 8, 0}},
    };
    for (const auto& c : cases) {
        // The function and the Resampler must treat bad input alike, and a Resampler can be
        // constructed from it and asked without harm.
        for (const Pixels& result :
             {ResampleArea(c.rows, c.width, c.height, c.area), Resampler(c.rows, c.width, c.height).Area(c.area)}) {
            EXPECT_EQ(result.width, 0) << c.what;
            EXPECT_EQ(result.height, 0) << c.what;
            EXPECT_TRUE(result.bgra.empty()) << c.what;
        }
    }
    const Resampler resampler(source.rows, 8, 6);
    // The Resampler holds weights for one target size and one source, so a caller that keeps it
    // must ask this before using it again. A height of 7 in place of 6 is enough for a no.
    EXPECT_FALSE(resampler.Resamples(source.rows, 8, 7)) << "another size";
    // These rows differ from the original ones in the bits pointer alone, so the pointer is part
    // of the comparison.
    EXPECT_FALSE(resampler.Resamples(noBits, 8, 6)) << "other pixels";
}

}  // namespace
}  // namespace kestrix
