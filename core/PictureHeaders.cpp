/*
 * Reads the size and layout fields of bitmap, icon and metafile headers straight from the bytes in
 * memory. Each reader first proves that the file is long enough for the offsets it uses, then
 * tests the fields against each other and the file's length, and gives nullopt at the first
 * contradiction. The small number readers check no bounds themselves, so the order of those tests
 * matters.
 */
#include "core/PictureHeaders.h"

#include <cstdlib>

namespace kestrix::headers {

namespace {

// The caller must have made sure that at + 1 lies within the file; the wider readers below build
// on this one.
std::uint32_t U16le(Bytes b, std::size_t at) { return b[at] | b[at + 1] << 8; }
std::uint32_t U32le(Bytes b, std::size_t at) { return U16le(b, at) | U16le(b, at + 2) << 16; }
std::int32_t S32le(Bytes b, std::size_t at) { return static_cast<std::int32_t>(U32le(b, at)); }
// The cast brings back the sign: the bytes FE FF are read as 65534 and become -2.
std::int16_t S16le(Bytes b, std::size_t at) { return static_cast<std::int16_t>(U16le(b, at)); }

// ---- BMP

bool ValidDepth(std::uint32_t bits, bool core) {
    switch (bits) {
        case 1: case 4: case 8: case 24: return true;
        case 16: case 32: return !core;
        default: return false;
    }
}

bool ValidCompression(std::uint32_t compression, std::uint32_t bits, std::int32_t height) {
    switch (compression) {
        case 0: return true;                       // BI_RGB
        case 1: return bits == 8 && height > 0;    // BI_RLE8, bottom-up only
        case 2: return bits == 4 && height > 0;    // BI_RLE4, bottom-up only
        case 3: return bits == 16 || bits == 32;   // BI_BITFIELDS
        default: return false;                     // embedded JPEG or PNG
    }
}

}  // namespace

bool TooBig(std::uint64_t width, std::uint64_t height) {
    // The sides are tested first, so the product is at most 16384 * 16384 and cannot overflow.
    // 16384 by 1536 is exactly the limit and passes; one more row does not.
    return width > kMaxSide || height > kMaxSide || width * height > kMaxPixels;
}

std::optional<BitmapHeader> ReadBitmapHeader(Bytes b) {
    // 26 bytes are the 14 of the file header and the 12 of the shortest bitmap header.
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    const std::uint32_t dataOffset = U32le(b, 10), headerSize = U32le(b, 14);
    const bool core = headerSize == 12;
    // Must stay ahead of the reads below: a longer header has at least 40 bytes and lies wholly in
    // the file, which covers the fields up to byte 49. The upper limit is tested before the sum,
    // so the sum cannot wrap.
    if (!core && (headerSize < 40 || headerSize > 124 || 14 + headerSize > b.size())) return std::nullopt;
    const std::int32_t width = core ? U16le(b, 18) : S32le(b, 18);
    const std::int32_t height = core ? S16le(b, 20) : S32le(b, 22);
    const std::uint32_t planes = U16le(b, core ? 22 : 26), bits = U16le(b, core ? 24 : 28);
    const std::uint32_t compression = core ? 0 : U32le(b, 30), colours = core ? 0 : U32le(b, 46);
    // A negative height is allowed and means rows stored from the top down. INT32_MIN has no
    // positive counterpart in 32 bits.
    if (planes != 1 || width <= 0 || height == 0 || height == INT32_MIN) return std::nullopt;
    const std::uint64_t rows = static_cast<std::uint64_t>(std::llabs(height));
    if (TooBig(static_cast<std::uint64_t>(width), rows)) return std::nullopt;
    if (!ValidDepth(bits, core) || !ValidCompression(compression, bits, height)) return std::nullopt;
    // The colour table cannot hold more entries than a pixel can name, 256 at 8 bits; a count of 0
    // passes.
    if (bits <= 8 && colours > (1u << bits)) return std::nullopt;
    if (dataOffset < 14 + headerSize || dataOffset >= b.size()) return std::nullopt;
    const BitmapHeader header{width, static_cast<int>(rows)};
    if (compression == 1 || compression == 2) return header;  // run lengths: the decoder bounds them
    // Rows are padded to whole 32-bit units: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
    // units, so 16 bytes.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    if (dataOffset + stride * rows > b.size()) return std::nullopt;
    return header;
}

std::optional<IconImage> PickIconImage(Bytes b, int preferredSize) {
    if (b.size() < 6 || U16le(b, 0) != 0 || U16le(b, 2) != 1) return std::nullopt;
    const std::size_t count = U16le(b, 4);
    // The whole directory of 16-byte entries must fit, which keeps the entry reads in the loop
    // within the file.
    if (count == 0 || 6 + 16 * count > b.size()) return std::nullopt;
    std::optional<IconImage> best;
    std::uint32_t bestBits = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = 6 + 16 * i;
        // A side is stored in one byte, which cannot hold 256; 0 stands for it.
        const IconImage image{b[entry] ? b[entry] : 256, b[entry + 1] ? b[entry + 1] : 256,
                              U32le(b, entry + 12), U32le(b, entry + 8)};
        // One bad entry refuses the whole file, even when another image would do. The size is
        // compared with what remains after the offset, so no sum can overflow.
        if (image.size < 40 || image.offset > b.size() || image.size > b.size() - image.offset) return std::nullopt;
        const std::uint32_t bits = U16le(b, entry + 6);
        const bool preferred = image.width == preferredSize && image.height == preferredSize;
        const bool bestPreferred = best && best->width == preferredSize && best->height == preferredSize;
        // With 32 preferred and entries of 16 pixels, 32 at 4 bits, 32 at 8 bits and again 32 at 8
        // bits, the third wins: the first only holds the place, and a tie keeps the earlier one.
        if (!best || (preferred && (!bestPreferred || bits > bestBits))) {
            best = image;
            bestBits = bits;
        }
    }
    return best;
}

std::optional<PlaceableMetafile> ReadPlaceableMetafile(Bytes b) {
    constexpr std::size_t kMetaHeaderSize = 18;
    if (b.size() < PlaceableMetafile::kHeaderSize + kMetaHeaderSize || U32le(b, 0) != 0x9AC6CDD7u)
        return std::nullopt;
    std::uint32_t checksum = 0;
    // The checksum is the exclusive or of the ten 16-bit words before it.
    for (std::size_t at = 0; at < 20; at += 2) checksum ^= U16le(b, at);
    if (checksum != U16le(b, 20)) return std::nullopt;
    const int width = S16le(b, 10) - S16le(b, 6), height = S16le(b, 12) - S16le(b, 8);
    const int inch = static_cast<int>(U16le(b, 14));
    const std::uint32_t type = U16le(b, 22), headerWords = U16le(b, 24);
    const std::uint64_t fileWords = U32le(b, 28);
    if (width <= 0 || height <= 0 || inch == 0 || (type != 1 && type != 2) || headerWords != 9) return std::nullopt;
    // The metafile counts its length in 16-bit words and leaves out the placeable header. Held in
    // 64 bits, the doubled count cannot wrap; bytes after the end are tolerated.
    if (fileWords * 2 > b.size() - PlaceableMetafile::kHeaderSize) return std::nullopt;
    return PlaceableMetafile{width, height, inch};
}

std::optional<EnhancedMetafile> ReadEnhancedMetafile(Bytes b) {
    constexpr std::size_t kMinHeader = 88;
    constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
    if (b.size() < kMinHeader || U32le(b, 0) != 1 || U32le(b, 40) != kSignature) return std::nullopt;
    const std::uint32_t headerSize = U32le(b, 4), bytes = U32le(b, 48);
    // The recorded length may be shorter than the file but not longer, so whoever uses it stays
    // within the bytes.
    if (headerSize < kMinHeader || bytes < headerSize || bytes > b.size()) return std::nullopt;
    // The frame's corners are any 32-bit numbers: their difference needs 64 bits.
    const std::int64_t frameWidth = std::int64_t{S32le(b, 32)} - S32le(b, 24);
    const std::int64_t frameHeight = std::int64_t{S32le(b, 36)} - S32le(b, 28);
    // The differences go back into int, so a frame wider or higher than that can hold is refused.
    if (frameWidth <= 0 || frameHeight <= 0 || frameWidth > INT32_MAX || frameHeight > INT32_MAX)
        return std::nullopt;
    return EnhancedMetafile{static_cast<int>(frameWidth), static_cast<int>(frameHeight), bytes};
}

}  // namespace kestrix::headers
