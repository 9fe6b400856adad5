// Any part of a resampled picture must be exactly the same pixels of the whole,
// for any small picture, size, layout and part, and stay premultiplied.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/Resample.h"

using namespace kestrix;

namespace {

// The next byte of the input, 0 when it is used up.
struct Input {
    const std::uint8_t* data;
    std::size_t size;
    // The size is counted down before the byte is read. Zeros after the end mean that even an
    // empty input yields a complete set of parameters and pixels.
    int Next() { return size ? (--size, *data++) : 0; }
};

bool Premultiplied(std::uint32_t pixel) {
    const std::uint32_t alpha = pixel >> 24;
    // The shift binds tighter than the "&", so each term picks out one colour byte and compares it
    // with the alpha in the top byte.
    return (pixel & 0xFF) <= alpha && (pixel >> 8 & 0xFF) <= alpha && (pixel >> 16 & 0xFF) <= alpha;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in{data, size};
    const int bytes = in.Next() % 2 ? 4 : 3;
    const int fromWidth = in.Next() % 12 + 1, fromHeight = in.Next() % 12 + 1;
    const int width = in.Next() % 40 + 1, height = in.Next() % 40 + 1;
    const int pad = in.Next() % 5;
    // Braces evaluate from left to right, so left takes its byte before top. Both run from -4 to
    // 43 while the picture is at most 40 wide and high, so the part may be empty, stick out or
    // miss it entirely.
    PixelArea area{in.Next() % 48 - 4, in.Next() % 48 - 4, 0, 0};
    area.right = area.left + in.Next() % 44;
    area.bottom = area.top + in.Next() % 44;

    // The padding makes rows longer than their pixels, so code that mistakes width times bytes for
    // the stride reads wrong pixels.
    const std::ptrdiff_t stride = fromWidth * bytes + pad;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride * fromHeight));
    for (int y = 0; y < fromHeight; ++y) {
        for (int x = 0; x < fromWidth; ++x) {
            std::uint8_t* pixel = &bits[static_cast<std::size_t>(y * stride + x * bytes)];
            const int alpha = bytes == 4 ? in.Next() : 255;
            // The remainder keeps each colour at or below alpha, so the source is premultiplied:
            // alpha 100 allows 0 to 100, alpha 0 only 0.
            for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>(in.Next() % (alpha + 1));
            if (bytes == 4) pixel[3] = static_cast<std::uint8_t>(alpha);
        }
    }
    const PixelRows source{fromWidth, fromHeight, bits.data(), stride, bytes};
    const Pixels whole = ResampleArea(source, width, height, {0, 0, width, height});
    const Pixels part = ResampleArea(source, width, height, area);
    // The same part with the columns' weights made once for the whole width.
    if (Resampler(source, width, height).Area(area).bgra != part.bgra) std::abort();

    const PixelArea clipped{std::max(area.left, 0), std::max(area.top, 0), std::min(area.right, width),
                            std::min(area.bottom, height)};
    // A part without any overlap must come back with zero sizes and no pixels.
    if (clipped.left >= clipped.right || clipped.top >= clipped.bottom) {
        if (part.width || part.height || !part.bgra.empty()) std::abort();
        return 0;
    }
    if (part.width != clipped.right - clipped.left || part.height != clipped.bottom - clipped.top) std::abort();
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        for (int x = clipped.left; x < clipped.right; ++x) {
            // The part is indexed from its clipped corner, the whole from 0: with a clipped left
            // of 5, x = 7 is column 2 of the part.
            const std::uint32_t pixel = part.bgra[static_cast<std::size_t>((y - clipped.top) * part.width + x - clipped.left)];
            if (pixel != whole.bgra[static_cast<std::size_t>(y * width + x)]) std::abort();
            if (!Premultiplied(pixel) || (bytes == 3 && pixel >> 24 != 255)) std::abort();
        }
    }
    return 0;
}
