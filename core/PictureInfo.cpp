/*
 * Judges a picture file by its extension and headers and reports the result in a PictureInfo.
 * InspectPicture finds the extension's row in a table and calls that row's function. Each of these
 * checks the header first: on failure it writes only the message, on success it sets shown and the
 * size. The metafile functions convert their own units to pixels through MulDiv.
 */
#include "core/PictureInfo.h"

#include <cstdlib>

#include "core/Messages.h"
#include "core/PictureHeaders.h"
#include "core/TextEncoding.h"
#include "core/TextRules.h"

namespace kestrix {

namespace {

using headers::Bytes;

constexpr int kDesignDpi = 96;
constexpr int kHundredthMmPerInch = 2540;
constexpr int kSystemIconSize = 32;

// Windows' MulDiv: rounded to the nearest, halves away from zero.
int MulDiv(std::int64_t number, std::int64_t numerator, std::int64_t denominator) {
    // A zero denominator and a magnitude beyond 32 bits both give -1, which callers cannot tell
    // from a true -1.
    if (denominator == 0) return -1;
    const std::int64_t product = number * numerator;
    // Rounding is done on the magnitude, so both signs behave alike: 5 * 1 / 2 gives 3 and -5 * 1
    // / 2 gives -3.
    const std::int64_t half = std::llabs(denominator) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(denominator);
    if (magnitude > INT32_MAX) return -1;
    return static_cast<int>(negative ? -magnitude : magnitude);
}

std::string Message(std::string_view pattern, std::initializer_list<std::string_view> args = {}) {
    // The arguments are filled in first, so the full stop is added to the finished text.
    return messages::WithFullStop(messages::Format(pattern, args));
}

// JPEG stores its numbers with the high byte first, the other formats with the low byte first.
// None of these readers checks bounds.
std::uint32_t U16be(Bytes b, std::size_t at) { return b[at] << 8 | b[at + 1]; }
std::uint32_t U16le(Bytes b, std::size_t at) { return b[at] | b[at + 1] << 8; }
std::int32_t S32le(Bytes b, std::size_t at) {
    return static_cast<std::int32_t>(U16le(b, at) | U16le(b, at + 2) << 16);
}

// Width and height from the frame header of a JPEG file that CheckJpeg passed.
void JpegSize(Bytes b, int& width, int& height) {
    // Starts behind the two bytes of the start marker.
    std::size_t pos = 2;
    while (pos + 4 <= b.size()) {
        if (b[pos] != 0xFF) { ++pos; continue; }
        const std::uint8_t marker = b[pos + 1];
        // These carry no length field. Moving on one byte is enough: a second FF is looked at
        // afresh, and any other marker byte is passed over by the line above.
        if (marker == 0xFF || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { ++pos; continue; }
        const std::size_t length = U16be(b, pos + 2);
        // C4, C8 and CC lie within the range but are no frame headers: Huffman tables, a reserved
        // code and arithmetic coding conditions.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame && pos + 9 <= b.size()) {
            // The height comes before the width, after the length and the sample precision. The
            // bytes 01 E0 02 80 mean 480 rows of 640 pixels.
            height = static_cast<int>(U16be(b, pos + 5));
            width = static_cast<int>(U16be(b, pos + 7));
            return;
        }
        // The length counts its own two bytes but not the marker's: a segment of length 16 moves
        // on by 18.
        pos += 2 + length;
    }
}

void InspectJpeg(Bytes b, PictureInfo& info) {
    if (const int fault = headers::CheckJpeg(b)) {
        // The number's temporary string lives until the whole statement ends, which the view
        // passed to Message needs.
        info.failure = Message(messages::kJpegError, {std::to_string(fault)});
        return;
    }
    info.shown = true;
    JpegSize(b, info.width, info.height);
    // The length test keeps the two indexes from wrapping. Bytes after the end marker also set the
    // flag, and the picture stays shown.
    info.jpegCutOff = b.size() < 2 || b[b.size() - 2] != 0xFF || b[b.size() - 1] != 0xD9;
}

void InspectBitmap(Bytes b, PictureInfo& info) {
    if (!headers::CheckBitmap(b)) {
        info.failure = Message(messages::kInvalidBitmap);
        return;
    }
    info.shown = true;
    // The 12-byte header holds 16-bit sides, the longer ones 32-bit sides at other offsets.
    const bool core = U16le(b, 14) == 12;
    info.width = core ? static_cast<int>(U16le(b, 18)) : S32le(b, 18);
    // Going through int16_t keeps the sign of a top-down height: FF9C becomes -100, reported as
    // 100 rows.
    const std::int32_t height = core ? static_cast<std::int16_t>(U16le(b, 20)) : S32le(b, 22);
    info.height = std::abs(height);
}

void InspectIcon(Bytes b, PictureInfo& info) {
    const auto image = headers::PickIconImage(b, kSystemIconSize);
    if (!image) {
        info.failure = Message(messages::kInvalidIcon);
        return;
    }
    info.shown = true;
    // Without a 32 by 32 image this is the size of the file's first one.
    info.width = image->width;
    info.height = image->height;
}

void InspectWinMetafile(Bytes b, PictureInfo& info) {
    const auto header = headers::ReadPlaceableMetafile(b);
    if (!header) {
        info.failure = Message(messages::kInvalidMetafile);
        return;
    }
    info.shown = true;
    // At 1440 units per inch a width of 2880 gives 192 pixels.
    info.width = MulDiv(header->width, kDesignDpi, header->unitsPerInch);
    info.height = MulDiv(header->height, kDesignDpi, header->unitsPerInch);
}

void InspectEnhMetafile(Bytes b, PictureInfo& info) {
    const auto header = headers::ReadEnhancedMetafile(b);
    if (!header) {
        info.failure = Message(messages::kInvalidMetafile);
        return;
    }
    info.shown = true;
    // A frame 100 mm wide is 10000 here and gives 378 pixels.
    info.width = MulDiv(header->frameWidth, kDesignDpi, kHundredthMmPerInch);
    info.height = MulDiv(header->frameHeight, kDesignDpi, kHundredthMmPerInch);
}

// What follows the last dot of the file name, or nothing; as the menu's loader reads it.
std::string_view Extension(std::string_view path) {
    // Stopping at separators too keeps a folder's dot out: "disc.1\logo" has no extension.
    const std::size_t dot = path.find_last_of(".\\/:");
    return dot != std::string_view::npos && path[dot] == '.' ? path.substr(dot + 1) : std::string_view();
}

}  // namespace

PictureInfo InspectPicture(std::string_view path, std::span<const std::uint8_t> bytes) {
    PictureInfo info;
    const std::string_view extension = Extension(path);
    struct Kind {
        const char* extension;
        const char* format;
        void (*inspect)(Bytes, PictureInfo&);
    };
    // A further extension needs a row here; jpg and jpeg share one function.
    static constexpr Kind kinds[] = {
        {"jpg", "JPEG", InspectJpeg},         {"jpeg", "JPEG", InspectJpeg},
        {"bmp", "Windows bitmap", InspectBitmap}, {"ico", "icon", InspectIcon},
        {"wmf", "Windows metafile", InspectWinMetafile}, {"emf", "enhanced metafile", InspectEnhMetafile},
    };
    for (const Kind& kind : kinds) {
        if (!SameTextAscii(extension, kind.extension)) continue;
        // Set before the inspection, so a refused file still names its format.
        info.format = kind.format;
        kind.inspect(bytes, info);
        return info;
    }
    // No row matched: the format stays empty and the message names the extension.
    info.failure = Message(messages::kUnknownPictureExt, {extension});
    return info;
}

}  // namespace kestrix
