/*
 * Turns a picture's path and bytes into its kind, its checked header and its size at the design
 * resolution. The extension alone picks the kind, and ReadPictureHeader then runs that kind's
 * reader from core/PictureHeaders or core/JpegMarkers. Failures travel as exceptions carrying the
 * error box's text. InspectPicture runs the same steps for the checker, but catches the exception
 * and keeps its text in the result. ThrowUndecodable serves the later stage, when the headers have
 * passed and the decoder still refuses the file.
 */
#include "core/PictureFile.h"

#include <cstdlib>

#include "core/DisplayScale.h"
#include "core/Errors.h"
#include "core/Messages.h"
#include "core/TextRules.h"

namespace kestrix {

namespace {

using headers::Bytes;

constexpr int kHundredthMmPerInch = 2540;
constexpr int kCheckerIconSize = 32;  // the system's icon size the checker assumes

constexpr struct {
    const char* extension;
    PictureKind kind;
} kExtensions[] = {
    {"jpg", PictureKind::Jpeg}, {"jpeg", PictureKind::Jpeg},         {"bmp", PictureKind::Bitmap},
    {"ico", PictureKind::Icon}, {"wmf", PictureKind::WinMetafile}, {"emf", PictureKind::EnhMetafile},
};

// Windows' MulDiv: rounded to the nearest, halves away from zero; -1 for a zero
// denominator or a result beyond 32 bits.
int MulDiv(std::int64_t number, std::int64_t numerator, std::int64_t denominator) {
    if (denominator == 0) return -1;
    const std::int64_t product = number * numerator;
    // Half the denominator is added to the bare magnitude and the sign put back afterwards, so the
    // truncating division rounds. A frame of 21000 hundredths of a millimetre gives (21000 * 96 +
    // 1270) / 2540 = 794 pixels.
    const std::int64_t half = std::llabs(denominator) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(denominator);
    if (magnitude > INT32_MAX) return -1;
    return static_cast<int>(negative ? -magnitude : magnitude);
}

[[noreturn]] void ThrowJpeg(int number) {
    throw JpegError(messages::kJpegError, {std::to_string(number)});
}

// The error box of a file of that kind with broken contents (not a JPEG file).
[[noreturn]] void ThrowInvalid(PictureKind kind) {
    switch (kind) {
    case PictureKind::Bitmap: throw PictureFormatError(messages::kInvalidBitmap, {});
    case PictureKind::Icon: throw PictureFormatError(messages::kInvalidIcon, {});
    default: throw PictureFormatError(messages::kInvalidMetafile, {});
    }
}

// Turns a reader's nullopt into the kind's exception, so the code after a call works only with a
// header that passed.
template <typename T>
T Checked(std::optional<T> header, PictureKind kind) {
    if (!header) ThrowInvalid(kind);
    return *header;
}

}  // namespace

std::string_view PictureExtension(std::string_view path) {
    // The separators are searched along with the dot, so a dot in a folder's name is not taken:
    // "pics.old\logo" stops at the backslash and gives nothing. The result is a view into path and
    // lives no longer than its text.
    const std::size_t dot = path.find_last_of(".\\/:");
    return dot != std::string_view::npos && path[dot] == '.' ? path.substr(dot + 1) : std::string_view();
}

std::optional<PictureKind> PictureKindOfExtension(std::string_view extension) {
    for (const auto& known : kExtensions)
        if (SameTextAscii(extension, known.extension)) return known.kind;
    return std::nullopt;
}

PictureKind PictureKindOf(std::string_view path) {
    const std::string_view extension = PictureExtension(path);
    if (const auto kind = PictureKindOfExtension(extension)) return *kind;
    // The message gets the extension as written, without its dot; it is empty for a name that has
    // none.
    throw PictureFormatError(messages::kUnknownPictureExt, {std::string(extension)});
}

const char* PictureFormatName(PictureKind kind) {
    switch (kind) {
    case PictureKind::Jpeg: return "JPEG";
    case PictureKind::Bitmap: return "Windows bitmap";
    case PictureKind::Icon: return "icon";
    case PictureKind::WinMetafile: return "Windows metafile";
    case PictureKind::EnhMetafile: return "enhanced metafile";
    }
    return "";
}

// Only the member belonging to the kind is filled; the others keep their defaults.
PictureHeader ReadPictureHeader(PictureKind kind, Bytes bytes, int iconSize) {
    PictureHeader header;
    header.kind = kind;
    switch (kind) {
    case PictureKind::Jpeg:
        header.jpeg = jpeg::ReadMarkers(bytes);
        if (header.jpeg.fault != jpeg::kOk) ThrowJpeg(header.jpeg.fault);
        header.width = header.jpeg.width;
        header.height = header.jpeg.height;
        break;
    case PictureKind::Bitmap: {
        const headers::BitmapHeader bitmap = Checked(headers::ReadBitmapHeader(bytes), kind);
        // The height comes without its sign here: ReadBitmapHeader has already turned a top-down
        // bitmap's negative height into a row count.
        header.width = bitmap.width;
        header.height = bitmap.height;
        break;
    }
    case PictureKind::Icon:
        header.icon = Checked(headers::PickIconImage(bytes, iconSize), kind);
        header.width = header.icon.width;
        header.height = header.icon.height;
        break;
    case PictureKind::WinMetafile: {
        // Sizes are given for the screens' design resolution.
        const headers::PlaceableMetafile& m = header.placeable = Checked(headers::ReadPlaceableMetafile(bytes), kind);
        // The reader refuses zero units per inch, so MulDiv's -1 cannot come up. 2000 units at
        // 1000 per inch give 192 pixels.
        header.width = MulDiv(m.width, kDesignDpi, m.unitsPerInch);
        header.height = MulDiv(m.height, kDesignDpi, m.unitsPerInch);
        break;
    }
    case PictureKind::EnhMetafile: {
        const headers::EnhancedMetafile& m = header.enhanced = Checked(headers::ReadEnhancedMetafile(bytes), kind);
        header.width = MulDiv(m.frameWidth, kDesignDpi, kHundredthMmPerInch);
        header.height = MulDiv(m.frameHeight, kDesignDpi, kHundredthMmPerInch);
        break;
    }
    }
    return header;
}

void ThrowUndecodable(PictureKind kind, Bytes bytes) {
    // ThrowJpeg does not return, so ThrowInvalid below is reached only for the other kinds.
    if (kind == PictureKind::Jpeg) ThrowJpeg(jpeg::DecodeFailure(bytes));
    ThrowInvalid(kind);
}

MetafileExtent HundredthsOfMm(const headers::PlaceableMetafile& header) {
    // The same 2000 units at 1000 per inch come to 5080 here, which is 50.8 mm.
    return {MulDiv(header.width, kHundredthMmPerInch, header.unitsPerInch),
            MulDiv(header.height, kHundredthMmPerInch, header.unitsPerInch)};
}

PictureInfo InspectPicture(std::string_view path, Bytes bytes) {
    PictureInfo info;
    try {
        const PictureKind kind = PictureKindOf(path);
        // Set before the headers are read, so that a broken file still reports its format; an
        // unknown extension has thrown by then and leaves it empty.
        info.format = PictureFormatName(kind);
        const PictureHeader header = ReadPictureHeader(kind, bytes, kCheckerIconSize);
        info.shown = true;
        info.width = header.width;
        info.height = header.height;
        // A cut-off JPEG file still counts as shown; this only adds a remark to it.
        info.jpegCutOff = kind == PictureKind::Jpeg && jpeg::CutOff(bytes);
    } catch (const Exception& e) {
        info.failure = messages::WithFullStop(e.what());
    }
    return info;
}

}  // namespace kestrix
