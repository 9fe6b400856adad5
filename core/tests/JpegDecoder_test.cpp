/*
 * Checks the baseline JPEG decoder against the system's JPEG library and against files it must
 * refuse. Pictures are encoded with the library under varied options, decoded by both, and
 * compared channel by channel. DecodeOurs is the common path for nearly all tests: it asks for the
 * size, decodes into a buffer surrounded by guard bytes, and checks that these are unchanged. The
 * later tests cut, flip or replace bytes of small files, where a refusal is fine but a write
 * outside the rows is not.
 */
#include "core/JpegDecoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <tuple>

#include "core/tests/LibJpeg.h"

namespace kestrix::jpeg {
namespace {

using File = std::vector<std::uint8_t>;

// Every channel of every pixel is this close to the system's decoder (today it is
// exact: the transform, the interpolation and the colour rounding are the same).
constexpr int kTolerance = 1;
// Catches a systematic shift that the limit per channel lets through: one off everywhere would be
// a mean of 1. With differences of at most 1, no more than a tenth of the channel values may
// differ.
constexpr double kMeanTolerance = 0.1;
constexpr std::uint8_t kGuard = 0xA5;
constexpr int kGuardBytes = 13;  // past each row, and one row below the picture

// Our decoding in a buffer with guard bytes around the picture, which must stay.
struct Decoded {
    // False both when the size is refused and when the decoding fails. In the first case the
    // buffer stays empty, in the second it is allocated and may be partly written.
    bool ok = false;
    Size size;
    std::vector<std::uint8_t> buffer;
    std::ptrdiff_t stride = 0;
};

// The size has to come first, since the buffer and the stride depend on it. The guard bytes are
// checked after a failed decoding too, which is what the tests with damaged files rely on.
Decoded DecodeOurs(const File& file) {
    Decoded d;
    const std::optional<Size> size = BaselineSize(file);
    // A copy of exactly the file's size, so that a read past it is caught.
    const File exact(file);
    if (!size) {
        // The null buffer is acceptable only because the decoder has to refuse before it writes a
        // pixel.
        EXPECT_FALSE(DecodeBaseline(exact, nullptr, 0)) << "a file refused by its size is not decoded";
        return d;
    }
    d.size = *size;
    d.stride = d.size.width * 3 + kGuardBytes;
    // For 24 by 20 pixels the stride is 72 + 13 = 85 bytes, and 21 rows make 1785 bytes.
    d.buffer.assign(static_cast<std::size_t>(d.stride) * (d.size.height + 1), kGuard);
    d.ok = DecodeBaseline(exact, d.buffer.data(), d.stride);
    // Runs one row past the picture; that last row consists of guard bytes alone. The loop ends at
    // the first broken row, so one overrun doesn't flood the log.
    for (int y = 0; y <= d.size.height; ++y) {
        const auto row = d.buffer.begin() + y * d.stride;
        const auto guardStart = y < d.size.height ? row + d.size.width * 3 : row;
        const bool intact = std::all_of(guardStart, row + d.stride, [](std::uint8_t b) { return b == kGuard; });
        EXPECT_TRUE(intact) << "bytes written outside row " << y;
        if (!intact) break;
    }
    return d;
}

struct Difference {
    int max = 0;
    double mean = 0;
};

// Both pictures must have the same size, which the caller asserts first. The reference rows are
// packed, while ours are a stride apart.
Difference Compare(const libjpeg::Rgb& reference, const Decoded& ours) {
    Difference diff;
    long long total = 0;
    for (int y = 0; y < reference.height; ++y) {
        for (int x = 0; x < reference.width; ++x) {
            const std::uint8_t* want = &reference.pixels[(static_cast<std::size_t>(y) * reference.width + x) * 3];
            const std::uint8_t* got = &ours.buffer[static_cast<std::size_t>(y * ours.stride + x * 3)];
            for (int c = 0; c < 3; ++c) {
                // The library gives red, green, blue and our decoder blue, green, red, hence the
                // mirrored index.
                const int d = std::abs(want[c] - got[2 - c]);
                diff.max = std::max(diff.max, d);
                total += d;
            }
        }
    }
    diff.mean = static_cast<double>(total) / (3.0 * reference.width * reference.height);
    return diff;
}

// Decodes with both and compares every pixel.
void ExpectLikeTheSystemDecoder(const File& file, const std::string& what) {
    const Decoded ours = DecodeOurs(file);
    // These assertions leave the function before Compare could index a buffer that is empty or of
    // another size.
    ASSERT_TRUE(ours.ok) << what;
    const libjpeg::Rgb reference = libjpeg::Decode(file);
    ASSERT_EQ(ours.size.width, reference.width) << what;
    ASSERT_EQ(ours.size.height, reference.height) << what;
    const Difference diff = Compare(reference, ours);
    EXPECT_LE(diff.max, kTolerance) << what << ": mean difference " << diff.mean;
    EXPECT_LE(diff.mean, kMeanTolerance) << what << ": largest difference " << diff.max;
}

// CaseName uses these values as indices into its list of names, so both must keep the same order.
enum class Sampling { k444, k422, k420, k1x2, kGrey };

libjpeg::EncodeOptions Options(Sampling sampling, int quality, int restart) {
    libjpeg::EncodeOptions o;
    o.quality = quality;
    o.restartInterval = restart;
    o.grey = sampling == Sampling::kGrey;
    // k420 gets 2 in both directions, k422 only in this one and k1x2 only in the next. Grey keeps
    // 1 in both.
    o.h = sampling == Sampling::k422 || sampling == Sampling::k420 ? 2 : 1;
    o.v = sampling == Sampling::k420 || sampling == Sampling::k1x2 ? 2 : 1;
    return o;
}

using Case = std::tuple<std::pair<int, int>, Sampling, int, int>;

// "801x601_420_q95_restart3"
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    // GoogleTest needs the names to be unique and free of characters such as spaces or dashes, so
    // all four parameters go in, joined by underscores.
    static const char* const kSampling[] = {"444", "422", "420", "1x2", "grey"};
    const auto& [size, sampling, quality, restart] = info.param;
    return std::to_string(size.first) + "x" + std::to_string(size.second) + "_" + kSampling[static_cast<int>(sampling)] +
           "_q" + std::to_string(quality) + "_restart" + std::to_string(restart);
}

class JpegDecoderMatchesLibrary : public ::testing::TestWithParam<Case> {};

TEST_P(JpegDecoderMatchesLibrary, EveryPixelWithinTolerance) {
    const auto [size, sampling, quality, restart] = GetParam();
    const File file = libjpeg::Encode(libjpeg::Pattern(size.first, size.second), Options(sampling, quality, restart));
    const std::optional<Size> taken = BaselineSize(file);
    // Must hold before the size is read through the optional below.
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->width, size.first);
    EXPECT_EQ(taken->height, size.second);
    ExpectLikeTheSystemDecoder(file, "");
}

// Five sizes, five samplings, two qualities and two restart intervals make 100 cases. 1x1 and 7x3
// are smaller than one 8x8 block, 16x16 fills a 4:2:0 unit exactly, and 17x9 needs a second unit
// for a single column. Interval 0 means no restart markers.
INSTANTIATE_TEST_SUITE_P(
    Table, JpegDecoderMatchesLibrary,
    ::testing::Combine(::testing::Values(std::pair{1, 1}, std::pair{7, 3}, std::pair{16, 16}, std::pair{17, 9},
                                         std::pair{801, 601}),
                       ::testing::Values(Sampling::k444, Sampling::k422, Sampling::k420, Sampling::k1x2,
                                         Sampling::kGrey),
                       ::testing::Values(50, 95), ::testing::Values(0, 3)),
    CaseName);

File ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return File(std::istreambuf_iterator<char>(in), {});
}

TEST(JpegDecoder, TheMenusOwnPicturesAreTakenAndMatch) {
    const std::filesystem::path source = KESTRIX_SOURCE_DIR;
    std::vector<std::filesystem::path> files = {source / "assets" / "background.jpg"};
    for (const auto& entry : std::filesystem::directory_iterator(source / "sample" / "disc" / "pictures"))
        if (entry.path().extension() == ".jpg") files.push_back(entry.path());
    // The background alone makes one file, so this fails if the folder holds no pictures, instead
    // of passing without testing them.
    ASSERT_GE(files.size(), 2u);
    for (const auto& path : files) {
        const File file = ReadFile(path);
        // A stream that can't be opened reads as empty without an exception, so this tells a
        // missing file from a decoder error.
        ASSERT_FALSE(file.empty()) << path;
        ExpectLikeTheSystemDecoder(file, path.filename().string());
    }
}

// A file of the usual kind, small enough to be cut and damaged everywhere.
File SmallFile(int restart = 2) {
    libjpeg::EncodeOptions o;
    o.restartInterval = restart;
    o.quality = 75;
    return libjpeg::Encode(libjpeg::Pattern(24, 20), o);
}

// Gives the offset of the 0xFF byte of the first match, or the file's size if there is none. It
// compares plain bytes and doesn't step from segment to segment.
std::size_t FindMarker(const File& file, std::uint8_t marker) {
    for (std::size_t i = 0; i + 1 < file.size(); ++i)
        if (file[i] == 0xFF && file[i + 1] == marker) return i;
    return file.size();
}

TEST(JpegDecoder, RefusesWhatItDoesNotDecode) {
    const libjpeg::Rgb picture = libjpeg::Pattern(40, 24);
    auto with = [&](auto change) {
        libjpeg::EncodeOptions o;
        change(o);
        return libjpeg::Encode(picture, o);
    };
    File twelveBit = with([](auto&) {});
    // The marker and the segment length take two bytes each, so the sample precision is at offset
    // 4.
    twelveBit[FindMarker(twelveBit, 0xC0) + 4] = 12;
    const File small = SmallFile();
    File noEnd = small;
    // Takes off the two bytes of the end marker and leaves the scan complete.
    noEnd.resize(noEnd.size() - 2);
    File twoFrames = small;
    twoFrames.insert(twoFrames.end() - 2, twoFrames.begin() + 2, twoFrames.end() - 2);
    const std::pair<const char*, File> cases[] = {
        {"progressive", with([](auto& o) { o.progressive = true; })},
        {"arithmetic coding", with([](auto& o) { o.arithmetic = true; })},
        {"CMYK", with([](auto& o) { o.cmyk = true; })},
        {"RGB without transform", with([](auto& o) { o.rgb = true; })},
        {"a scan per component", with([](auto& o) { o.scanPerComponent = true; })},
        {"3x1 sampling", with([](auto& o) { o.h = 3, o.v = 1; })},
        {"2x4 sampling", with([](auto& o) { o.h = 2, o.v = 4; })},
        {"12-bit samples", twelveBit},
        {"no end-of-image marker", noEnd},
        {"a second frame after the scan", twoFrames},
        {"no start-of-image marker", File(small.begin() + 2, small.end())},
        {"empty", File{}},
    };
    for (const auto& [what, file] : cases) {
        EXPECT_FALSE(BaselineSize(file)) << what;
        // Large enough for the 40 by 24 picture, so a file wrongly accepted is reported as a
        // failure and not as an overrun.
        std::vector<std::uint8_t> pixels(40 * 24 * 3);
        EXPECT_FALSE(DecodeBaseline(file, pixels.data(), 40 * 3)) << what;
    }
}

TEST(JpegDecoder, EveryCutOffFileIsRefused) {
    // Once with restart markers and once without, where nothing but the coded data itself can show
    // that the scan is short.
    for (const File& whole : {SmallFile(), SmallFile(0)}) {
        ASSERT_TRUE(DecodeOurs(whole).ok);
        // The longest cut lacks the end marker and one byte more. Cutting off just the marker is
        // left out, because putting it back would restore the whole file, which does decode.
        for (std::size_t length = 0; length + 2 < whole.size(); ++length) {
            File cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_FALSE(DecodeOurs(cut).ok) << "cut at " << length;
            // With the end marker put back, the headers pass and the scan comes up short.
            cut.insert(cut.end(), {0xFF, 0xD9});
            EXPECT_FALSE(DecodeOurs(cut).ok) << "cut at " << length << ", end marker added";
        }
    }
    libjpeg::EncodeOptions o;
    o.restartInterval = 7;
    const File middle = libjpeg::Encode(libjpeg::Pattern(203, 157), o);
    ASSERT_TRUE(DecodeOurs(middle).ok);
    // A larger file with more restart intervals, tried only at every 37th length to limit the
    // work.
    for (std::size_t length = 0; length + 2 < middle.size(); length += 37) {
        File cut(middle.begin(), middle.begin() + static_cast<std::ptrdiff_t>(length));
        cut.insert(cut.end(), {0xFF, 0xD9});
        EXPECT_FALSE(DecodeOurs(cut).ok) << "cut at " << length;
    }
}

TEST(JpegDecoder, DamagedScansDecodeOrFailWithinTheRows) {
    const File whole = SmallFile();
    const std::size_t scan = FindMarker(whole, 0xDA);
    ASSERT_LT(scan, whole.size());
    int refused = 0;
    // The scan header of a three-component file takes 14 bytes: marker 2, length 2, count 1,
    // components 6 and parameters 3. The damage thus starts at the first coded byte and stops
    // before the end marker.
    for (std::size_t at = scan + 14; at + 2 < whole.size(); ++at) {
        // Flips the lowest bit, a middle one, the highest, and then all eight.
        for (std::uint8_t flip : {0x01, 0x10, 0x80, 0xFF}) {
            File damaged = whole;
            damaged[at] ^= flip;
            // A refusal isn't required each time, since changed bits may still form valid codes
            // and just give another picture.
            refused += !DecodeOurs(damaged).ok;  // the guard bytes are checked in there
        }
    }
    EXPECT_GT(refused, 0) << "some damage must be noticed";
}

TEST(JpegDecoder, AWrongRestartMarkerIsRefused) {
    // An interval of 1 puts a marker after each unit but the last, which gives even this small
    // file the markers looked for below.
    const File whole = SmallFile(1);
    ASSERT_TRUE(DecodeOurs(whole).ok);
    for (const std::uint8_t first : {0xD0, 0xD2}) {
        const std::size_t at = FindMarker(whole, first);
        ASSERT_LT(at, whole.size()) << "restart marker " << int(first);
        // The markers count from 0xD0 to 0xD7 and start over. The wrong ones are the next and the
        // previous in that cycle: 0xD1 and 0xD7 for 0xD0, 0xD3 and 0xD1 for 0xD2.
        for (std::uint8_t wrong : {std::uint8_t(first + 1), std::uint8_t(0xD0 + (first - 0xD0 + 7) % 8)}) {
            File damaged = whole;
            damaged[at + 1] = wrong;
            EXPECT_FALSE(DecodeOurs(damaged).ok) << std::hex << int(first) << " made " << int(wrong);
        }
        // Without the two marker bytes the decoder meets coded data where a marker is due, and it
        // must not simply read on.
        File dropped = whole;
        dropped.erase(dropped.begin() + static_cast<std::ptrdiff_t>(at), dropped.begin() + static_cast<std::ptrdiff_t>(at) + 2);
        EXPECT_FALSE(DecodeOurs(dropped).ok) << "restart marker " << std::hex << int(first) << " left out";
    }
}

}  // namespace
}  // namespace kestrix::jpeg
