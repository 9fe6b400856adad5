// What the menu will make of a picture file: whether it shows it, the message of
// its error box when not, and the picture's size on the screen. Decided from the
// file name and the header checks the menu itself makes before decoding.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kestrix {

struct PictureInfo {
    bool shown = false;     // the menu decodes it (as far as its headers tell)
    std::string failure;    // the error box's text when not shown (UTF-8, full stop added)
    std::string format;     // "JPEG", "Windows bitmap", ... ("" for an unknown extension)
    int width = 0, height = 0;  // size in pixels at 96 dots per inch, when shown
    bool jpegCutOff = false;    // a JPEG file that does not end with its end marker
};

// Files larger than this are refused by the menu before reading them.
inline constexpr std::uintmax_t kMaxPictureFileSize = 64u * 1024 * 1024;

// path: as the menu builds it (only its extension counts); bytes: the whole file.
// The icon the menu takes is the one of the system's icon size, 32 pixels.
PictureInfo InspectPicture(std::string_view path, std::span<const std::uint8_t> bytes);

}  // namespace kestrix
