// Checks of picture file headers, made on the bytes in memory before a decoder
// sees them: they turn broken or hostile files into the menu's picture messages and
// keep absurd dimensions from reaching an allocation.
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

// Error numbers of the IJG JPEG library (jerror.h of libjpeg 6.2, counted from
// JMSG_NOMESSAGE = 0), the numbers users see in "JPEG-Fehler #%d".
namespace jpeg {
inline constexpr int kOk = 0;                 // JMSG_NOMESSAGE
inline constexpr int kBadLength = 11;         // JERR_BAD_LENGTH
inline constexpr int kBadPrecision = 15;      // JERR_BAD_PRECISION
inline constexpr int kComponentCount = 26;    // JERR_COMPONENT_COUNT
inline constexpr int kEmptyImage = 32;        // JERR_EMPTY_IMAGE
inline constexpr int kImageTooBig = 41;       // JERR_IMAGE_TOO_BIG
inline constexpr int kInputEmpty = 42;        // JERR_INPUT_EMPTY
inline constexpr int kInputEof = 43;          // JERR_INPUT_EOF
inline constexpr int kNotImplemented = 47;    // JERR_NOTIMPL
inline constexpr int kNoImage = 51;           // JERR_NO_IMAGE
inline constexpr int kNoSoi = 53;             // JERR_NO_SOI
inline constexpr int kSofDuplicate = 58;      // JERR_SOF_DUPLICATE
inline constexpr int kSofUnsupported = 60;    // JERR_SOF_UNSUPPORTED
inline constexpr int kSoiDuplicate = 61;      // JERR_SOI_DUPLICATE
inline constexpr int kSosNoSof = 62;          // JERR_SOS_NO_SOF
}  // namespace jpeg

// Walks the markers up to the first scan. Returns jpeg::kOk or the number the
// IJG library gives for the same fault. The data ending before the scan gives
// kNoImage, as the library reports it when its source inserts the end marker
// at the end of the file. Only baseline, extended and progressive Huffman
// frames of 8-bit samples with 1 to 4 components pass.
int CheckJpeg(Bytes file);

// The number for a file whose header passed but which the decoder still
// rejected: a file cut off inside the scan (no end marker) gives kInputEof,
// anything else kNotImplemented.
int JpegDecodeFailure(Bytes file);

// True when a BMP file's headers are consistent and its pixel data fits in the file.
bool CheckBitmap(Bytes file);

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
