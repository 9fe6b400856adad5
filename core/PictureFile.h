// What a picture file is to the menu, decided in one place for the menu's loader
// (ui/Picture) and the disc checker: its kind by the file name's extension, the
// size of file the menu reads at all, the checks of its headers before any decoder
// sees it, the error box's text when they fail, and its size on the screen.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/JpegMarkers.h"
#include "core/PictureHeaders.h"

namespace kestrix {

// The kinds the menu shows, each chosen by its extensions whatever their case:
// jpg and jpeg, bmp, ico, wmf (with the placeable header), emf.
enum class PictureKind { Jpeg, Bitmap, Icon, WinMetafile, EnhMetafile };

// Files larger than this are refused before reading them: they are no pictures a
// disc menu shows, and refusing them keeps a wrong file name from reading
// gigabytes into memory.
inline constexpr std::uintmax_t kMaxPictureFileSize = 64u * 1024 * 1024;

// What follows the last dot of the file name, or nothing.
std::string_view PictureExtension(std::string_view path);
// The kind an extension (without its dot) names, or nullopt.
std::optional<PictureKind> PictureKindOfExtension(std::string_view extension);
// The kind of the path's file by its extension; throws PictureFormatError
// ("Unbekannte Bilddateierweiterung (.%s)") for any other.
PictureKind PictureKindOf(std::string_view path);
// "JPEG", "Windows bitmap", "icon", "Windows metafile", "enhanced metafile".
const char* PictureFormatName(PictureKind kind);

// What the header checks of a file found.
struct PictureHeader {
    PictureKind kind = PictureKind::Jpeg;
    int width = 0, height = 0;            // at the design's 96 dots per inch
    jpeg::Markers jpeg;                   // Jpeg: its markers up to the scan, read once
    headers::IconImage icon;              // Icon: the image the menu shows
    headers::PlaceableMetafile placeable; // WinMetafile
    headers::EnhancedMetafile enhanced;   // EnhMetafile
};

// The headers of a file of the given kind checked, as the menu checks them before
// decoding. iconSize: the system's icon size, whose image an icon file shows.
// Throws what the menu shows when they fail: JpegError ("JPEG-Fehler #%d") or
// PictureFormatError ("Bitmap ist ungültig", ...).
PictureHeader ReadPictureHeader(PictureKind kind, std::span<const std::uint8_t> bytes, int iconSize);

// Throws the error of a file whose headers passed but which its decoder refused.
[[noreturn]] void ThrowUndecodable(PictureKind kind, std::span<const std::uint8_t> bytes);

// A placeable metafile's size in 0.01 mm, as the system's metafile picture takes it.
struct MetafileExtent {
    int width = 0, height = 0;
};
MetafileExtent HundredthsOfMm(const headers::PlaceableMetafile& header);

// ---- the disc checker's view

struct PictureInfo {
    bool shown = false;     // the menu decodes it (as far as its headers tell)
    std::string failure;    // the error box's text when not shown (UTF-8, full stop added)
    std::string format;     // "JPEG", "Windows bitmap", ... ("" for an unknown extension)
    int width = 0, height = 0;  // size in pixels at 96 dots per inch, when shown
    bool jpegCutOff = false;    // a JPEG file that does not end with its end marker
};

// path: as the menu builds it (only its extension counts); bytes: the whole file.
// The icon the menu takes is the one of the system's icon size, 32 pixels.
PictureInfo InspectPicture(std::string_view path, std::span<const std::uint8_t> bytes);

}  // namespace kestrix
