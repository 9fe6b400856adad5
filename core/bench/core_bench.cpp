// Timings of the core's hot paths. Prints figures; no pass or fail.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ExpandConstants.h"
#include "core/JpegDecoder.h"
#include "core/JpegMarkers.h"
#include "core/MemIniFile.h"
#include "core/Resample.h"
#include "core/TextEncoding.h"

#if KESTRIX_BENCH_LIBJPEG
#include <jpeglib.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;
volatile std::size_t gSink = 0;  // keeps results alive so the work is not optimised away

// Time per call in nanoseconds over one round of about the given length.
template <typename F>
double NsPerCallOnce(F& work, std::chrono::milliseconds length) {
    // The clock is read once per 16 calls, so its own cost hardly weighs on a short work. A slow
    // one still runs 16 times: at 5 ms a call and a length of 50 ms the round lasts 80 ms, and 80
    // ms / 16 gives 5 ms again.
    std::size_t calls = 0;
    const auto start = Clock::now();
    auto now = start;
    do {
        for (int i = 0; i < 16; ++i, ++calls) gSink = gSink + work();
        now = Clock::now();
    } while (now - start < length);
    return std::chrono::duration<double, std::nano>(now - start).count() / calls;
}

// Best time per call in nanoseconds over a few rounds of about 50 ms each.
template <typename F>
double NsPerCall(F&& work) {
    // Larger than any round can measure, so the first round replaces it. Other load lengthens a
    // round, which makes the smallest figure the one nearest the work's own cost.
    double best = 1e300;
    for (int round = 0; round < 5; ++round) best = std::min(best, NsPerCallOnce(work, std::chrono::milliseconds(50)));
    return best;
}

// Best times of two works measured in turns, so that a change of load on a shared
// machine falls on both alike and their ratio holds.
template <typename A, typename B>
std::pair<double, double> NsPerCallInTurns(A&& a, B&& b) {
    std::pair<double, double> best{1e300, 1e300};
    for (int round = 0; round < 12; ++round) {
        best.first = std::min(best.first, NsPerCallOnce(a, std::chrono::milliseconds(20)));
        best.second = std::min(best.second, NsPerCallOnce(b, std::chrono::milliseconds(20)));
    }
    return best;
}

// About 4 KB per copy with 50 placeholders, like a long launch command line.
std::string CommandText(int copies) {
    // An entry is 46 fixed bytes, a number and a placeholder: 50 of them make 2390 bytes without
    // the placeholders. Blanks fill this up to 4096 as long as the placeholders average no more
    // than 34 bytes.
    std::string text;
    for (int c = 0; c < copies; ++c) {
        for (int i = 0; i < 50; ++i) {
            text += "/opt";
            text += std::to_string(i % 10);
            text += ":\"";
            text += kestrix::kPlaceholders[i % 7];
            text += "\\Demo Suite\\data\\file" + std::to_string(i) + ".dat\" --quiet --x ";
        }
        while (text.size() % 4096 != 0) text += ' ';
    }
    return text;
}

// The least any expansion must do: look at every byte and write it out.
std::string CopyPass(std::string_view text) {
    std::string out;
    // With the room reserved, the loop never reallocates, and what is timed is one allocation plus
    // the work per byte. A single append would be the bulk copy that BenchExpand measures
    // separately.
    out.reserve(text.size());
    for (char c : text) out.push_back(c);
    return out;
}

void BenchExpand() {
    const kestrix::PlaceholderValue valueOf = [](std::string_view placeholder) {
        return placeholder == "{app}" ? std::string("C:\\Program Files\\Demo\\")
                                      : std::string("C:\\WINDOWS\\system32");
    };
    std::printf("ExpandConstantsWith, 50 placeholders per 4 KB\n");
    std::printf("%8s %12s %12s %12s %8s %10s\n", "size", "expand ns", "copy ns", "memcpy ns",
                "ratio", "ns/byte");
    // The text doubles from row to row. An expansion that is linear in the length keeps ns/byte
    // level, while a quadratic one would double it with each row.
    for (int copies : {1, 2, 4}) {
        const std::string text = CommandText(copies);
        const double expand = NsPerCall([&] { return kestrix::ExpandConstantsWith(text, valueOf).size(); });
        const double copy = NsPerCall([&] { return CopyPass(text).size(); });
        const double memcpyCopy = NsPerCall([&] { return std::string(text).size(); });
        std::printf("%8zu %12.0f %12.0f %12.0f %7.2fx %10.2f\n", text.size(), expand, copy,
                    memcpyCopy, expand / copy, expand / text.size());
    }
}

// The words of each [Misc] value may be given, to make the same file with umlauts.
std::string SettingsText(std::string_view words = "Some text for entry ") {
    // Gives 170 keys in [Misc] and ten in each of three screens, 200 in four sections. BenchIni
    // and BenchDecode print such counts as fixed text, so a change here needs one there.
    std::string text = "; settings of the demo disc\r\n[Misc]\r\n";
    for (int i = 0; i < 170; ++i) {
        text += "Key" + std::to_string(i) + " = " + std::string(words) + std::to_string(i) +
                "\\nwith a second line\r\n";
    }
    for (const char* screen : {"MainFrm", "SSFrm", "TBFrm"}) {
        text += std::string("\r\n[") + screen + "]\r\n";
        for (int i = 0; i < 10; ++i) text += "Button" + std::to_string(i) + ".Caption=Caption " + std::to_string(i) + "\r\n";
    }
    return text;
}

void BenchIni() {
    const std::string text = SettingsText();
    const double parse = NsPerCall([&] { return kestrix::MemIniFile::Parse(text).Sections().size(); });
    const kestrix::MemIniFile ini = kestrix::MemIniFile::Parse(text);
    std::vector<std::string> keys;
    // Ten keys, KEY0 to KEY153, made beforehand so that building them is not timed. Their capitals
    // differ from the file's spelling, so a hit depends on letter case being ignored.
    for (int i = 0; i < 170; i += 17) keys.push_back("KEY" + std::to_string(i));
    std::size_t next = 0;
    const double lookup = NsPerCall([&] {
        return ini.ReadString("misc", keys[next++ % keys.size()], "").size();
    });
    const double missing = NsPerCall([&] { return ini.ReadString("Misc", "NoSuchKey", "").size(); });
    std::printf("\nMemIniFile, 200 keys in 4 sections (%zu bytes)\n", text.size());
    std::printf("  parse                  %10.1f us\n", parse / 1000);
    std::printf("  lookup, key found      %10.0f ns\n", lookup);
    std::printf("  lookup, key missing    %10.0f ns\n", missing);

    std::string many;
    for (int i = 0; i < 100000; ++i) many += "[S" + std::to_string(i) + "]\nK=" + std::to_string(i) + "\n";
    // Timed by a single run: NsPerCall would parse this text at least 80 times, 16 calls in each
    // of five rounds. The clock is read again once big is built, so freeing it is not counted,
    // unlike in the parse figure above.
    const auto start = Clock::now();
    const kestrix::MemIniFile big = kestrix::MemIniFile::Parse(many);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("  parse 100,000 sections %10.1f ms (%zu bytes)\n", ms, many.size());
    const double far = NsPerCall([&] { return big.ReadString("S0", "K", "").size(); });
    std::printf("  lookup of the first of 100,000 sections %.0f us\n", far / 1000);
}

std::string Utf16LEBytes(std::string_view utf8) {
    // FF FE marks little-endian UTF-16, so each unit's low byte goes first: U+00F6 becomes F6 00.
    // The shifts give this order whatever the machine's own is.
    std::string bytes = "\xFF\xFE";
    for (char16_t u : kestrix::Utf8ToUtf16(utf8)) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return bytes;
}

void BenchDecode() {
    struct File {
        const char* what;
        std::string bytes;
    };
    // The literal is split after \x9F because a hexadecimal escape takes every hexadecimal digit
    // that follows: the e would join it and make a value too large for a char. The same goes for
    // \xDF below.
    const std::string umlauts = SettingsText("Sch\xC3\xB6ne Gr\xC3\xBC\xC3\x9F" "e f\xC3\xBCr ");
    // Without a mark the content decides the encoding. The byte F6 in the Windows-1252 words never
    // occurs in valid UTF-8, so that file goes through the ANSI decoder, while the ASCII one comes
    // back unchanged.
    const File files[] = {
        {"ASCII", SettingsText()},
        {"UTF-8, umlauts", umlauts},
        {"UTF-8 with mark, umlauts", "\xEF\xBB\xBF" + umlauts},
        {"Windows-1252, umlauts", SettingsText("Sch\xF6ne Gr\xFC\xDF" "e f\xFCr ")},
        {"UTF-16 LE, umlauts", Utf16LEBytes(umlauts)},
    };
    // The ratio is to parsing the decoded text alone: for ASCII and unmarked UTF-8 those
    // are the file's own bytes, which is all the menu did with them before.
    std::printf("\nDecodeSettingsText + MemIniFile::Parse, 200 keys; ratio to parsing the decoded text alone\n");
    // "sum ratio" adds the separately timed decode to the parse: steadier when other
    // work shares the machine, as the decode is short and timed on its own.
    std::printf("%-26s %8s %12s %12s %16s %8s %10s\n", "file", "bytes", "decode us", "parse us",
                "decode+parse us", "ratio", "sum ratio");
    for (const File& f : files) {
        const double decode = NsPerCall([&] {
            return kestrix::DecodeSettingsText(f.bytes, kestrix::Windows1252ToUtf8).size();
        });
        // Decoded once outside the timing, so that parse measures the parser alone while both
        // repeats the decoding in every call.
        const std::string text = kestrix::DecodeSettingsText(f.bytes, kestrix::Windows1252ToUtf8);
        const auto [parse, both] = NsPerCallInTurns(
            [&] { return kestrix::MemIniFile::Parse(text).Sections().size(); },
            [&] {
                return kestrix::MemIniFile::Parse(kestrix::DecodeSettingsText(f.bytes, kestrix::Windows1252ToUtf8))
                    .Sections()
                    .size();
            });
        // With 100 us for parse, 104 for both and 3 for decode, the two ratios print as 1.040x and
        // 1.030x.
        std::printf("%-26s %8zu %12.2f %12.2f %16.2f %7.3fx %9.3fx\n", f.what, f.bytes.size(),
                    decode / 1000, parse / 1000, both / 1000, both / parse, (parse + decode) / parse);
    }
}

// The float resampler the fixed-point one replaced, kept to print its time beside.
namespace float_resample {

// What one target pixel takes from a source row or column: weights[k] belongs to source position
// first + k.
struct Tap {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Tap> Taps(int from, int to) {
    const double scale = static_cast<double>(from) / to;
    // The reach of the triangle filter in source pixels. It stays at 1 when enlarging and grows
    // with scale when reducing, so that no source pixel is skipped. For 800 to 1600, i = 1 has its
    // centre at 0.25 and takes 0.75 of pixel 0 and 0.25 of pixel 1.
    const double radius = std::max(1.0, scale);
    std::vector<Tap> taps(static_cast<std::size_t>(to));
    for (int i = 0; i < to; ++i) {
        const double centre = (i + 0.5) * scale - 0.5;
        const int first = static_cast<int>(std::ceil(centre - radius));
        const int last = static_cast<int>(std::floor(centre + radius));
        Tap& tap = taps[static_cast<std::size_t>(i)];
        tap.first = std::clamp(first, 0, from - 1);
        std::vector<double> weights;
        double sum = 0;
        for (int s = first; s <= last; ++s) {
            const double w = std::max(0.0, 1.0 - std::abs(s - centre) / radius);
            // Positions beyond the edge fold onto the edge pixel, and their weights add up there.
            // For 800 to 1600, i = 0 has its centre at -0.25: s = -1 gives 0.25 and s = 0 gives
            // 0.75, both in slot 0. So first + k stays inside the source, which Resample's
            // unchecked reads rely on.
            const int at = std::clamp(s, 0, from - 1) - tap.first;
            if (at >= static_cast<int>(weights.size())) weights.resize(static_cast<std::size_t>(at) + 1, 0.0);
            weights[static_cast<std::size_t>(at)] += w;
            sum += w;
        }
        // Dividing by the sum makes the weights add up to 1, so an area of one colour keeps its
        // value; when reducing, the raw sum is roughly radius.
        for (double w : weights) tap.weights.push_back(static_cast<float>(sum > 0 ? w / sum : 0));
    }
    return taps;
}

std::uint32_t Pack(const float channels[4]) {
    const auto alpha = static_cast<std::uint32_t>(std::clamp(channels[3] + 0.5f, 0.0f, 255.0f));
    std::uint32_t pixel = alpha << 24;
    for (int c = 0; c < 3; ++c) {
        const auto value = static_cast<std::uint32_t>(std::clamp(channels[c] + 0.5f, 0.0f, 255.0f));
        // A premultiplied colour may not exceed its alpha. Rounding 200.6 gives 201, and with an
        // alpha of 200.4, rounded to 200, the colour is brought down to 200.
        pixel |= std::min(value, alpha) << (8 * c);
    }
    return pixel;
}

std::size_t Resample(const kestrix::Pixels& source, int width, int height) {
    const std::vector<Tap> across = Taps(source.width, width), down = Taps(source.height, height);
    // Holds the source rows already brought to the target width; the second pass then works down
    // the columns. The values stay unrounded floats until Pack, and they start at zero because the
    // loop adds to them.
    std::vector<float> rows(static_cast<std::size_t>(width) * source.height * 4);
    for (int y = 0; y < source.height; ++y) {
        const std::uint32_t* row = source.bgra.data() + static_cast<std::size_t>(y) * source.width;
        for (int x = 0; x < width; ++x) {
            float* out = &rows[(static_cast<std::size_t>(y) * width + x) * 4];
            const Tap& tap = across[static_cast<std::size_t>(x)];
            for (std::size_t k = 0; k < tap.weights.size(); ++k) {
                const std::uint32_t pixel = row[static_cast<std::size_t>(tap.first) + k];
                for (int c = 0; c < 4; ++c) out[c] += tap.weights[k] * static_cast<float>(pixel >> (8 * c) & 0xFF);
            }
        }
    }
    std::vector<std::uint32_t> target(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const Tap& tap = down[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (std::size_t k = 0; k < tap.weights.size(); ++k) {
                const float* in = &rows[((static_cast<std::size_t>(tap.first) + k) * width + x) * 4];
                for (int c = 0; c < 4; ++c) sum[c] += tap.weights[k] * in[c];
            }
            target[static_cast<std::size_t>(y) * width + x] = Pack(sum);
        }
    }
    return target.size();
}

}  // namespace float_resample

// The background at 800 x 600 with some detail, as a 24-bit bitmap holds it, and
// the same as 32-bit opaque pixels.
std::vector<std::uint8_t> BackgroundBits() {
    std::vector<std::uint8_t> bits(800 * 600 * 3);
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            // Rows follow each other without padding, 2400 bytes apart, already the multiple of
            // four that a bitmap's rows need. The bytes wrap at 256: x = 10, y = 3 gives 3, 9 and
            // 73.
            std::uint8_t* pixel = &bits[(static_cast<std::size_t>(y) * 800 + x) * 3];
            pixel[0] = static_cast<std::uint8_t>(y);
            pixel[1] = static_cast<std::uint8_t>(x ^ y);
            pixel[2] = static_cast<std::uint8_t>(x * 7 + y);
        }
    }
    return bits;
}

kestrix::Pixels AsPixels(const std::vector<std::uint8_t>& bits) {
    kestrix::Pixels pixels{800, 600, std::vector<std::uint32_t>(800 * 600)};
    // The bytes B, G, R go to bits 0, 8 and 16. With an alpha of 255, premultiplied and plain
    // colours are the same.
    for (std::size_t i = 0; i < pixels.bgra.size(); ++i)
        pixels.bgra[i] = 0xFF000000u | bits[3 * i + 2] << 16 | bits[3 * i + 1] << 8 | bits[3 * i];
    return pixels;
}

void BenchResample() {
    const std::vector<std::uint8_t> bits = BackgroundBits();
    const kestrix::PixelRows rows{800, 600, bits.data(), 800 * 3, 3};
    const kestrix::Pixels pixels = AsPixels(bits);
    // Painting asks for bands of 40 rows, each a fresh result.
    const double bands = NsPerCall([&] {
        std::size_t size = 0;
        // 40 divides 1200, so the 30 bands cover the target exactly; another height or step would
        // need the last band cut at the edge.
        for (int top = 0; top < 1200; top += 40) size += kestrix::ResampleArea(rows, 1600, 1200, {0, top, 1600, top + 40}).bgra.size();
        return size;
    });
    const double planned = NsPerCall([&] {
        const kestrix::Resampler resampler(rows, 1600, 1200);
        std::size_t size = 0;
        for (int top = 0; top < 1200; top += 40) size += resampler.Area({0, top, 1600, top + 40}).bgra.size();
        return size;
    });
    const double whole = NsPerCall([&] { return kestrix::ResampleArea(rows, 1600, 1200, {0, 0, 1600, 1200}).bgra.size(); });
    const double whole32 = NsPerCall([&] { return kestrix::ResamplePremultiplied(pixels, 1600, 1200).bgra.size(); });
    const double floats = NsPerCall([&] { return float_resample::Resample(pixels, 1600, 1200); });
    const double down = NsPerCall([&] { return kestrix::ResampleArea(rows, 600, 450, {0, 0, 600, 450}).bgra.size(); });
    std::printf("\nResampling the 800 x 600 background\n");
    std::printf("  to 1600 x 1200, 3 bytes a pixel, in 30 bands of 40 rows %8.2f ms\n", bands / 1e6);
    std::printf("  the same bands, the columns' weights made once (Resampler) %5.2f ms\n", planned / 1e6);
    std::printf("  to 1600 x 1200, 3 bytes a pixel, whole at once          %8.2f ms\n", whole / 1e6);
    std::printf("  to 1600 x 1200, 4 bytes a pixel (ResamplePremultiplied) %8.2f ms\n", whole32 / 1e6);
    std::printf("  to 1600 x 1200, 4 bytes a pixel, the float resampler    %8.2f ms\n", floats / 1e6);
    std::printf("  to 600 x 450, 3 bytes a pixel, whole at once            %8.2f ms\n", down / 1e6);
}

// Milliseconds of one call.
template <typename F>
double MsOnce(F& work) {
    const auto start = Clock::now();
    gSink = gSink + work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Taken by value because nth_element reorders the list, which must not be empty. With 51 values,
// index 25 has 25 on either side; an even count gives the upper of the middle two.
double Median(std::vector<double> times) {
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

#if KESTRIX_BENCH_LIBJPEG
// The system library's decode of the same file into memory, also as B,G,R rows.
std::size_t LibJpegDecode(const std::vector<std::uint8_t>& file, std::vector<std::uint8_t>& bgr) {
    jpeg_decompress_struct d{};
    jpeg_error_mgr errors{};
    // The error manager must be in place before the structure is created, because creating it can
    // already report errors. The standard one ends the program on a fatal error.
    d.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&d, TRUE);
    // Set after the header, as reading it fills in the default output format, and before the
    // start, which fixes it. JCS_EXT_BGR is an extension of libjpeg-turbo.
    d.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&d);
    // The output size is settled by jpeg_start_decompress. The caller's vector keeps its memory
    // from run to run, so only the first run allocates it.
    const std::size_t stride = static_cast<std::size_t>(d.output_width) * 3;
    bgr.resize(stride * d.output_height);
    while (d.output_scanline < d.output_height) {
        JSAMPROW row = bgr.data() + d.output_scanline * stride;
        jpeg_read_scanlines(&d, &row, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return bgr[stride];
}
#endif

void BenchJpeg() {
    std::ifstream in(KESTRIX_SOURCE_DIR "/assets/background.jpg", std::ios::binary);
    const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
    const auto size = kestrix::jpeg::BaselineSize(file);
    if (!size) {
        std::printf("\nJPEG: the background is not taken by our decoder\n");
        return;
    }
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(size->width) * 3;
    std::vector<std::uint8_t> ours(static_cast<std::size_t>(stride) * size->height), theirs;
    // As the menu's loader does it: the markers read once (the header check), the
    // frame from them (the size, for the buffer), then the decoding.
    auto decodeOurs = [&]() -> std::size_t {
        const kestrix::jpeg::Markers markers = kestrix::jpeg::ReadMarkers(file);
        const std::optional<kestrix::jpeg::Frame> frame = kestrix::jpeg::ReadFrame(markers, file);
        return frame && kestrix::jpeg::DecodeBaseline(*frame, file, ours.data(), stride) ? ours[1] : 0;
    };
    constexpr int kRuns = 51;
    std::vector<double> oursMs, theirsMs;
    for (int run = 0; run < kRuns; ++run) {
        oursMs.push_back(MsOnce(decodeOurs));
#if KESTRIX_BENCH_LIBJPEG
        auto decodeTheirs = [&] { return LibJpegDecode(file, theirs); };
        theirsMs.push_back(MsOnce(decodeTheirs));
#endif
    }
    std::printf("\nDecoding the %d x %d background JPEG, median of %d runs\n", size->width, size->height, kRuns);
    std::printf("  ours (markers, frame, DecodeBaseline) %8.2f ms\n", Median(oursMs));
    // Without libjpeg nothing was added to theirsMs, and Median needs at least one value.
    if (theirsMs.empty()) return;
    std::printf("  the system's libjpeg, into memory     %8.2f ms\n", Median(theirsMs));
    std::printf("  ratio ours / libjpeg                  %7.2fx\n", Median(oursMs) / Median(theirsMs));
}

}  // namespace

int main() {
    BenchExpand();
    BenchIni();
    BenchDecode();
    BenchResample();
    BenchJpeg();
    return gSink == 42 ? 1 : 0;
}
