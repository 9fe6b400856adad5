// Checks of picture file headers, made on the bytes in memory before a decoder
// sees them: they turn broken or hostile files into the menu's picture messages and
// keep absurd dimensions from reaching an allocation. What a file of each kind
// gives the menu is decided from these in one place, core/PictureFile.h.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace kestrix::headers {

using Bytes = std::span<const std::uint8_t>;

// Larger pictures are refused before decoding: a side of up to 16384 pixels and
// 24 megapixels in all (72 MB as a 24-bit bitmap) leave room for any photo a
// disc would carry.
inline constexpr std::uint32_t kMaxSide = 16384;
inline constexpr std::uint64_t kMaxPixels = 24u * 1024 * 1024;
// True for a size beyond those limits.
bool TooBig(std::uint64_t width, std::uint64_t height);

// A JPEG file's markers are checked by their one reader, core/JpegMarkers.h.

// A BMP file's size in pixels, when its headers are consistent and its pixel data
// fits in the file.
struct BitmapHeader {
    int width = 0, height = 0;
};
std::optional<BitmapHeader> ReadBitmapHeader(Bytes file);

// The image of an .ico file to show: the one of the preferred size with the most
// colours, else the first.
struct IconImage {
    int width = 0, height = 0;
    std::size_t offset = 0, size = 0;
};
std::optional<IconImage> PickIconImage(Bytes file, int preferredSize);

// A Windows metafile with the placeable header (the only kind the menu reads).
struct PlaceableMetafile {
    int width = 0, height = 0;  // in metafile units
    int unitsPerInch = 0;
    static constexpr std::size_t kHeaderSize = 22;
};
std::optional<PlaceableMetafile> ReadPlaceableMetafile(Bytes file);

// An enhanced metafile's frame in 0.01 mm and its length in bytes.
struct EnhancedMetafile {
    int frameWidth = 0, frameHeight = 0;
    std::size_t bytes = 0;
};
std::optional<EnhancedMetafile> ReadEnhancedMetafile(Bytes file);

}  // namespace kestrix::headers
