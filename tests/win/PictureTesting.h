// Pictures made by the tests for the picture loading tests: a temporary folder,
// a memory canvas, small pictures of every kind, surgery on a JPEG's headers and
// the errors a load raises.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/Messages.h"
#include "ui/Picture.h"
#include "winapi/Scoped.h"

namespace kestrix::ui::picture_testing {

using Bytes = std::vector<std::uint8_t>;

// Builds picture files as byte vectors and carries them through a load. The makers return Bytes,
// the JPEG and BMP editors return altered copies, TempFolder::Write puts the bytes on disk and
// hands back the path, and LoadError loads that path and turns the outcome into a value a test can
// compare. Canvas gives a device context to draw on and reads single pixels back, which ColourNear
// compares with some slack. Reason and OpenError build the error text to expect.
constexpr COLORREF kGround = RGB(0, 128, 0);
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(220, 30, 30), kBlue = RGB(31, 60, 200);
constexpr COLORREF kGreen = RGB(40, 160, 60), kYellow = RGB(240, 200, 40);

// Joins the drive, the KESTRIX_SOURCE folder and rest, then turns every slash round. With
// KESTRIX_SOURCE at /src, "a/b.jpg" gives Z:\src\a\b.jpg; Z: is the drive Wine normally maps to
// the Unix root. Without the variable the path starts at that root.
inline std::string SourcePath(const std::string& rest) {
    const char* base = std::getenv("KESTRIX_SOURCE");
    std::string path = std::string("Z:") + (base ? base : "") + "/" + rest;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// A file that can't be opened reads as end of file at once, so the result is empty rather than an
// error.
inline Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
    // Binary mode keeps 0x0A bytes from growing into CR LF, which would corrupt a picture.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Takes the string's own length, so no closing NUL is added.
inline Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The folder's name depends only on the process id, so keep one TempFolder alive at a time: a
// second one in the same process would clear the files of the first.
class TempFolder {
public:
    TempFolder() {
        char temp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, temp);
        path_ = std::string(temp) + "kestrix-picture-" + std::to_string(::GetCurrentProcessId());
        // Process ids get reused, so a folder left by an earlier run may carry this name; clearing
        // it first gives each test an empty one.
        std::filesystem::remove_all(path_);
        ::CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~TempFolder() {
        // The overload with an error code doesn't throw on a file that is still open; an exception
        // leaving a destructor would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }
    std::string Write(const std::string& name, const Bytes& bytes) const {
        WriteBytes(*this / name, bytes);
        return *this / name;
    }

private:
    std::string path_;
};

// A 32-bit memory canvas filled with one colour.
class Canvas {
public:
    Canvas(int width, int height, COLORREF ground = kGround) : width_(width), dc_(::CreateCompatibleDC(nullptr)) {
        BITMAPINFO info{};
        // The negative height makes the bitmap top-down, so row 0 of bits_ is the top row and At
        // needs no flip. At 32 bits a pixel the rows have no padding either.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap_.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        bits_ = static_cast<std::uint32_t*>(bits);
        select_.emplace(dc_.Get(), bitmap_.Get());
        // The bitmap stores 0x00RRGGBB while a COLORREF is 0x00BBGGRR, so the channels are swapped
        // by hand: kBlue, RGB(31, 60, 200), is written as 0x001F3CC8.
        for (int i = 0; i < width * height; ++i)
            bits_[i] = GetRValue(ground) << 16 | GetGValue(ground) << 8 | GetBValue(ground);
    }
    HDC Dc() const { return dc_.Get(); }
    // GDI may still hold drawing calls in a batch, so they are flushed before the memory is read
    // directly. The caller keeps x and y inside the canvas.
    COLORREF At(int x, int y) const {
        ::GdiFlush();
        const std::uint32_t p = bits_[y * width_ + x];
        return RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
    }

private:
    int width_;
    winapi::UniqueMemoryDc dc_;
    winapi::UniqueBitmap bitmap_;
    std::uint32_t* bits_ = nullptr;
    // Declared last so that it is destroyed first, while the bitmap and the device context it was
    // given still exist. It is optional because the bitmap is only made in the constructor's body.
    std::optional<winapi::ScopedSelect> select_;
};

// The distance is the largest difference in one channel, not a sum, and the tolerance is
// inclusive: 220,30,30 against 210,35,30 differs by 10, which passes with 10 and fails with 9.
inline testing::AssertionResult ColourNear(COLORREF actual, COLORREF expected, int tolerance) {
    const int d = std::max({std::abs(GetRValue(actual) - GetRValue(expected)),
                            std::abs(GetGValue(actual) - GetGValue(expected)),
                            std::abs(GetBValue(actual) - GetBValue(expected))});
    if (d <= tolerance) return testing::AssertionSuccess();
    char text[80];
    std::snprintf(text, sizeof text, "colour %d,%d,%d, expected %d,%d,%d", GetRValue(actual), GetGValue(actual),
                  GetBValue(actual), GetRValue(expected), GetGValue(expected), GetBValue(expected));
    return testing::AssertionFailure() << text;
}

// ---- pictures made by the tests

// A 24-bit BMP of 4 x 3 pixels whose bottom-left colour (magenta) also appears
// inside; its top-left pixel is blue and a white pixel must stay visible.
inline Bytes ThreeRowBitmap(bool topDown) {
    const COLORREF rows[3][4] = {{kBlue, kKey, RGB(255, 255, 255), kRed},
                                 {kRed, kRed, kKey, kBlue},
                                 {kKey, kBlue, kRed, RGB(255, 255, 255)}};
    // BMP rows are padded to a multiple of 4 bytes; 4 pixels of 3 bytes make 12 already, so the
    // resize below adds nothing.
    const int stride = 12;
    Bytes pixels;
    for (int i = 0; i < 3; ++i) {
        // The table lists rows from the top. A bottom-up file stores the last one first, so its
        // first stored pixel is magenta, while a top-down file starts with blue.
        const auto& row = rows[topDown ? i : 2 - i];
        for (COLORREF c : row) pixels.insert(pixels.end(), {GetBValue(c), GetGValue(c), GetRValue(c)});
        pixels.resize(pixels.size() + stride - 12);
    }
    Bytes file(54 + pixels.size(), 0);
    std::copy(pixels.begin(), pixels.end(), file.begin() + 54);
    // Writes the value low byte first, as BMP headers need. For the height -3 that gives FD FF FF
    // FF, the mark of a top-down bitmap.
    auto put32 = [&](std::size_t at, std::uint32_t v) { for (int i = 0; i < 4; ++i) file[at + i] = v >> (8 * i) & 0xFF; };
    file[0] = 'B', file[1] = 'M';
    // 14 bytes of file header and 40 of info header come before the pixels: 54 + 36 = 90 bytes in
    // all.
    put32(2, 54 + pixels.size());
    put32(10, 54);
    put32(14, 40);
    put32(18, 4);
    put32(22, topDown ? static_cast<std::uint32_t>(-3) : 3u);
    file[26] = 1, file[28] = 24;
    put32(34, pixels.size());
    return file;
}

// Changes only the two size fields, so the header can claim more or fewer pixels than the file
// holds. The bitmap needs its first 26 bytes; the caller's copy stays as it was.
inline Bytes WithBitmapSize(Bytes bmp, std::int32_t width, std::int32_t height) {
    for (int i = 0; i < 4; ++i) {
        bmp[18 + i] = static_cast<std::uint32_t>(width) >> (8 * i) & 0xFF;
        bmp[22 + i] = static_cast<std::uint32_t>(height) >> (8 * i) & 0xFF;
    }
    return bmp;
}

// Blue left half, red right half, 1440 units per inch: 96 x 48 pixels.
inline Bytes PlaceableMetafile(bool withPlaceableHeader = true) {
    HDC dc = ::CreateMetaFileA(nullptr);
    ::SetWindowOrgEx(dc, 0, 0, nullptr);
    ::SetWindowExtEx(dc, 1440, 720, nullptr);
    ::SelectObject(dc, ::GetStockObject(NULL_PEN));
    // With a null pen, Rectangle leaves out one more unit at the right and bottom, hence 721 and
    // 1441 to fill up to 720 and 1440.
    winapi::UniqueBrush blue(::CreateSolidBrush(kBlue)), red(::CreateSolidBrush(kRed));
    ::SelectObject(dc, blue.Get());
    ::Rectangle(dc, 0, 0, 721, 721);
    ::SelectObject(dc, red.Get());
    ::Rectangle(dc, 720, 0, 1441, 721);
    HMETAFILE metafile = ::CloseMetaFile(dc);
    // The first call only asks for the size, the second copies the records; the metafile may be
    // deleted after that.
    Bytes records(::GetMetaFileBitsEx(metafile, 0, nullptr));
    ::GetMetaFileBitsEx(metafile, static_cast<UINT>(records.size()), records.data());
    ::DeleteMetaFile(metafile);
    if (!withPlaceableHeader) return records;

    // The key's low word comes first, then the handle, the box 0, 0, 1440, 720, the units per inch
    // and two reserved words. 1440 units are one inch, or 96 pixels at 96 dpi.
    const std::uint16_t words[10] = {0xCDD7, 0x9AC6, 0, 0, 0, 1440, 720, 1440, 0, 0};
    Bytes file;
    std::uint16_t checksum = 0;
    for (std::uint16_t w : words) {
        file.insert(file.end(), {static_cast<std::uint8_t>(w & 0xFF), static_cast<std::uint8_t>(w >> 8)});
        // The checksum is the XOR of the ten words before it. Here the two 1440s cancel out,
        // leaving 0x55C1, stored as C1 55.
        checksum ^= w;
    }
    file.insert(file.end(), {static_cast<std::uint8_t>(checksum & 0xFF), static_cast<std::uint8_t>(checksum >> 8)});
    file.insert(file.end(), records.begin(), records.end());
    return file;
}

// Blue left half, red right half, a frame of 25.4 x 12.7 mm: 96 x 48 pixels.
inline Bytes EnhancedMetafile(const TempFolder& temp) {
    const std::string path = temp / "made.emf";
    // The frame is in hundredths of a millimetre: 2540 is one inch.
    const RECT frame{0, 0, 2540, 1270};
    HDC dc = ::CreateEnhMetaFileA(nullptr, path.c_str(), &frame, nullptr);
    winapi::UniqueBrush blue(::CreateSolidBrush(kBlue)), red(::CreateSolidBrush(kRed));
    // FillRect leaves out the right and bottom edges, so the halves meet at x = 48 without
    // overlap.
    const RECT left{0, 0, 48, 48}, right{48, 0, 96, 48};
    ::FillRect(dc, &left, blue.Get());
    ::FillRect(dc, &right, red.Get());
    ::DeleteEnhMetaFile(::CloseEnhMetaFile(dc));
    // Read only after CloseEnhMetaFile has finished the file; deleting the handle leaves the file
    // on disk.
    return ReadBytes(path);
}

// ---- JPEG surgery

inline std::size_t MarkerOffset(const Bytes& jpeg, std::uint8_t marker) {
    // Starts behind the two-byte start marker and scans byte by byte, not by segment lengths, so
    // the first matching pair counts wherever it stands. If none is found the test is marked as
    // failed, but the caller carries on with 0.
    for (std::size_t i = 2; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return i;
    ADD_FAILURE() << "no marker " << int(marker);
    return 0;
}

// The frame header with another marker, precision, height or width.
inline Bytes WithFrame(Bytes jpeg, std::uint8_t marker, int precision, int height, int width) {
    // Needs a baseline JPEG, whose frame marker is 0xC0. The two length bytes at +2 stay as they
    // are; height and width are stored high byte first, so 300 becomes 01 2C.
    const std::size_t at = MarkerOffset(jpeg, 0xC0);
    jpeg[at + 1] = marker;
    jpeg[at + 4] = static_cast<std::uint8_t>(precision);
    jpeg[at + 5] = static_cast<std::uint8_t>(height >> 8), jpeg[at + 6] = static_cast<std::uint8_t>(height);
    jpeg[at + 7] = static_cast<std::uint8_t>(width >> 8), jpeg[at + 8] = static_cast<std::uint8_t>(width);
    return jpeg;
}

// Cuts a file short; length must not exceed the number of bytes.
inline Bytes Prefix(const Bytes& bytes, std::size_t length) { return Bytes(bytes.begin(), bytes.begin() + length); }

// Code counts that add up to more codes than a table can hold: the header walk
// passes, the decoder refuses.
inline Bytes WithBrokenHuffmanTable(Bytes jpeg) {
    const std::size_t at = MarkerOffset(jpeg, 0xC4);
    // Marker, length and table id take 5 bytes, then come 16 counts. Setting each to 255 claims
    // 4080 codes where a table holds at most 256, while the segment length stays intact.
    std::fill(jpeg.begin() + at + 5, jpeg.begin() + at + 21, 0xFF);
    return jpeg;
}

// ---- errors

// The system's text for error in UTF-8, as the program's messages carry it.
inline std::string Reason(DWORD error) {
    wchar_t wide[512] = {};
    ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, wide, 512,
                     nullptr);
    // A UTF-16 unit takes at most 3 bytes in UTF-8, so 3 x 512 is always enough.
    char text[1536] = {};
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, sizeof text, nullptr, nullptr);
    std::string reason = text;
    // System messages end in a line break, often after a full stop; "Not found.\r\n" becomes "Not
    // found". An error without a text gives an empty string.
    while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == '.'))
        reason.pop_back();
    return reason;
}

inline std::string OpenError(const std::string& path, DWORD error) {
    return "Datei " + path + " kann nicht geöffnet werden. " + Reason(error);
}

// One value for each exception type that LoadError catches, so tests can compare the type along
// with the message.
enum class Kind { Open, Graphic, Jpeg };

// The kind and message of the error a load raises, or nothing when it loads.
inline std::optional<std::pair<Kind, std::string>> LoadError(const std::string& path) {
    // The loaded picture is thrown away; only the outcome counts. An exception of another type
    // passes through to the test. The message is copied because the exception is gone once its
    // handler ends.
    try {
        Picture::LoadFromFile(path);
        return std::nullopt;
    } catch (const FileOpenError& e) {
        return std::pair{Kind::Open, std::string(e.what())};
    } catch (const PictureFormatError& e) {
        return std::pair{Kind::Graphic, std::string(e.what())};
    } catch (const JpegError& e) {
        return std::pair{Kind::Jpeg, std::string(e.what())};
    }
}

}  // namespace kestrix::ui::picture_testing
