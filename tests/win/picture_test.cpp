// Picture loading and drawing on real files in a temporary folder: every kind of
// picture, broken and hostile files, and the glyphs' transparency.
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
#include "ui/Scoped.h"

namespace kestrix::ui {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr COLORREF kGround = RGB(0, 128, 0);
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(220, 30, 30), kBlue = RGB(31, 60, 200);
constexpr COLORREF kGreen = RGB(40, 160, 60), kYellow = RGB(240, 200, 40);

std::string SourcePath(const std::string& rest) {
    const char* base = std::getenv("KESTRIX_SOURCE");
    std::string path = std::string("Z:") + (base ? base : "") + "/" + rest;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

Bytes ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

class TempFolder {
public:
    TempFolder() {
        char temp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, temp);
        path_ = std::string(temp) + "kestrix-picture-" + std::to_string(::GetCurrentProcessId());
        std::filesystem::remove_all(path_);
        ::CreateDirectoryA(path_.c_str(), nullptr);
    }
    ~TempFolder() {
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
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        bitmap_.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        bits_ = static_cast<std::uint32_t*>(bits);
        select_.emplace(dc_.Get(), bitmap_.Get());
        for (int i = 0; i < width * height; ++i)
            bits_[i] = GetRValue(ground) << 16 | GetGValue(ground) << 8 | GetBValue(ground);
    }
    HDC Dc() const { return dc_.Get(); }
    COLORREF At(int x, int y) const {
        ::GdiFlush();
        const std::uint32_t p = bits_[y * width_ + x];
        return RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
    }

private:
    int width_;
    UniqueMemoryDc dc_;
    UniqueBitmap bitmap_;
    std::uint32_t* bits_ = nullptr;
    std::optional<ScopedSelect> select_;
};

testing::AssertionResult ColourNear(COLORREF actual, COLORREF expected, int tolerance) {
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
Bytes ThreeRowBitmap(bool topDown) {
    const COLORREF rows[3][4] = {{kBlue, kKey, RGB(255, 255, 255), kRed},
                                 {kRed, kRed, kKey, kBlue},
                                 {kKey, kBlue, kRed, RGB(255, 255, 255)}};
    const int stride = 12;
    Bytes pixels;
    for (int i = 0; i < 3; ++i) {
        const auto& row = rows[topDown ? i : 2 - i];
        for (COLORREF c : row) pixels.insert(pixels.end(), {GetBValue(c), GetGValue(c), GetRValue(c)});
        pixels.resize(pixels.size() + stride - 12);
    }
    Bytes file(54 + pixels.size(), 0);
    std::copy(pixels.begin(), pixels.end(), file.begin() + 54);
    auto put32 = [&](std::size_t at, std::uint32_t v) { for (int i = 0; i < 4; ++i) file[at + i] = v >> (8 * i) & 0xFF; };
    file[0] = 'B', file[1] = 'M';
    put32(2, 54 + pixels.size());
    put32(10, 54);
    put32(14, 40);
    put32(18, 4);
    put32(22, topDown ? static_cast<std::uint32_t>(-3) : 3u);
    file[26] = 1, file[28] = 24;
    put32(34, pixels.size());
    return file;
}

Bytes WithBitmapSize(Bytes bmp, std::int32_t width, std::int32_t height) {
    for (int i = 0; i < 4; ++i) {
        bmp[18 + i] = static_cast<std::uint32_t>(width) >> (8 * i) & 0xFF;
        bmp[22 + i] = static_cast<std::uint32_t>(height) >> (8 * i) & 0xFF;
    }
    return bmp;
}

// Blue left half, red right half, 1440 units per inch: 96 x 48 pixels.
Bytes PlaceableMetafile(bool withPlaceableHeader = true) {
    HDC dc = ::CreateMetaFileA(nullptr);
    ::SetWindowOrgEx(dc, 0, 0, nullptr);
    ::SetWindowExtEx(dc, 1440, 720, nullptr);
    ::SelectObject(dc, ::GetStockObject(NULL_PEN));
    UniqueBrush blue(::CreateSolidBrush(kBlue)), red(::CreateSolidBrush(kRed));
    ::SelectObject(dc, blue.Get());
    ::Rectangle(dc, 0, 0, 721, 721);
    ::SelectObject(dc, red.Get());
    ::Rectangle(dc, 720, 0, 1441, 721);
    HMETAFILE metafile = ::CloseMetaFile(dc);
    Bytes records(::GetMetaFileBitsEx(metafile, 0, nullptr));
    ::GetMetaFileBitsEx(metafile, static_cast<UINT>(records.size()), records.data());
    ::DeleteMetaFile(metafile);
    if (!withPlaceableHeader) return records;

    const std::uint16_t words[10] = {0xCDD7, 0x9AC6, 0, 0, 0, 1440, 720, 1440, 0, 0};
    Bytes file;
    std::uint16_t checksum = 0;
    for (std::uint16_t w : words) {
        file.insert(file.end(), {static_cast<std::uint8_t>(w & 0xFF), static_cast<std::uint8_t>(w >> 8)});
        checksum ^= w;
    }
    file.insert(file.end(), {static_cast<std::uint8_t>(checksum & 0xFF), static_cast<std::uint8_t>(checksum >> 8)});
    file.insert(file.end(), records.begin(), records.end());
    return file;
}

// Blue left half, red right half, a frame of 25.4 x 12.7 mm: 96 x 48 pixels.
Bytes EnhancedMetafile(const TempFolder& temp) {
    const std::string path = temp / "made.emf";
    const RECT frame{0, 0, 2540, 1270};
    HDC dc = ::CreateEnhMetaFileA(nullptr, path.c_str(), &frame, nullptr);
    UniqueBrush blue(::CreateSolidBrush(kBlue)), red(::CreateSolidBrush(kRed));
    const RECT left{0, 0, 48, 48}, right{48, 0, 96, 48};
    ::FillRect(dc, &left, blue.Get());
    ::FillRect(dc, &right, red.Get());
    ::DeleteEnhMetaFile(::CloseEnhMetaFile(dc));
    return ReadBytes(path);
}

// ---- JPEG surgery

std::size_t MarkerOffset(const Bytes& jpeg, std::uint8_t marker) {
    for (std::size_t i = 2; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == marker) return i;
    ADD_FAILURE() << "no marker " << int(marker);
    return 0;
}

// The frame header with another marker, precision, height or width.
Bytes WithFrame(Bytes jpeg, std::uint8_t marker, int precision, int height, int width) {
    const std::size_t at = MarkerOffset(jpeg, 0xC0);
    jpeg[at + 1] = marker;
    jpeg[at + 4] = static_cast<std::uint8_t>(precision);
    jpeg[at + 5] = static_cast<std::uint8_t>(height >> 8), jpeg[at + 6] = static_cast<std::uint8_t>(height);
    jpeg[at + 7] = static_cast<std::uint8_t>(width >> 8), jpeg[at + 8] = static_cast<std::uint8_t>(width);
    return jpeg;
}

Bytes Prefix(const Bytes& bytes, std::size_t length) { return Bytes(bytes.begin(), bytes.begin() + length); }

// Code counts that add up to more codes than a table can hold: the header walk
// passes, the decoder refuses.
Bytes WithBrokenHuffmanTable(Bytes jpeg) {
    const std::size_t at = MarkerOffset(jpeg, 0xC4);
    std::fill(jpeg.begin() + at + 5, jpeg.begin() + at + 21, 0xFF);
    return jpeg;
}

// ---- errors

std::string Reason(DWORD error) {
    char text[512] = {};
    ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                     sizeof text, nullptr);
    std::string reason = text;
    while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == '.'))
        reason.pop_back();
    return reason;
}

std::string OpenError(const std::string& path, DWORD error) {
    return "Datei " + path + " kann nicht ge\xF6\x66\x66net werden. " + Reason(error);
}

enum class Kind { Open, Graphic, Jpeg };

// The kind and message of the error a load raises, or nothing when it loads.
std::optional<std::pair<Kind, std::string>> LoadError(const std::string& path) {
    try {
        Picture::LoadFromFile(path);
        return std::nullopt;
    } catch (const EFOpenError& e) {
        return std::pair{Kind::Open, std::string(e.what())};
    } catch (const EInvalidGraphic& e) {
        return std::pair{Kind::Graphic, std::string(e.what())};
    } catch (const EJPEG& e) {
        return std::pair{Kind::Jpeg, std::string(e.what())};
    }
}

class PictureTest : public testing::Test {
protected:
    TempFolder temp;
    const Bytes jpeg = ReadBytes(SourcePath("tests/data/quadrants.jpg"));
};

TEST_F(PictureTest, BrokenFilesRaiseTheRuntimesMessages) {
    ASSERT_GT(jpeg.size(), 300u) << "test picture missing; KESTRIX_SOURCE set?";
    const std::size_t scan = MarkerOffset(jpeg, 0xDA);
    ::CreateDirectoryA((temp / "folder.jpg").c_str(), nullptr);
    const std::string jpegError = "JPEG-Fehler #";
    const struct {
        std::string name;
        std::optional<Bytes> content;  // nothing: the file is not written
        Kind kind;
        std::string message;
    } cases[] = {
        {"missing.jpg", std::nullopt, Kind::Open, OpenError(temp / "missing.jpg", ERROR_FILE_NOT_FOUND)},
        {"no-folder\\x.jpg", std::nullopt, Kind::Open, OpenError(temp / "no-folder\\x.jpg", ERROR_PATH_NOT_FOUND)},
        {"folder.jpg", std::nullopt, Kind::Open, OpenError(temp / "folder.jpg", ERROR_ACCESS_DENIED)},
        {"picture.png", jpeg, Kind::Graphic, "Unbekannte Bilddateierweiterung (.png)"},
        {"missing.Gif", std::nullopt, Kind::Graphic, "Unbekannte Bilddateierweiterung (.Gif)"},
        {"no-extension", jpeg, Kind::Graphic, "Unbekannte Bilddateierweiterung (.)"},
        {"dotted.jpg\\inside", std::nullopt, Kind::Graphic, "Unbekannte Bilddateierweiterung (.)"},
        {"empty.jpg", Bytes{}, Kind::Jpeg, jpegError + "42"},
        {"text.jpg", Text("This is not a picture.\r\n"), Kind::Jpeg, jpegError + "53"},
        {"header-cut.jpg", Prefix(jpeg, 40), Kind::Jpeg, jpegError + "51"},
        {"no-scan.jpg", Prefix(jpeg, scan), Kind::Jpeg, jpegError + "51"},
        {"scan-cut.jpg", Prefix(jpeg, (scan + jpeg.size()) / 2), Kind::Jpeg, jpegError + "43"},
        {"bad-table.jpg", WithBrokenHuffmanTable(jpeg), Kind::Jpeg, jpegError + "47"},
        {"huge.jpg", WithFrame(jpeg, 0xC0, 8, 30000, 30000), Kind::Jpeg, jpegError + "41"},
        {"too-wide.jpg", WithFrame(jpeg, 0xC0, 8, 1, 16385), Kind::Jpeg, jpegError + "41"},
        {"too-many-pixels.jpg", WithFrame(jpeg, 0xC0, 8, 5200, 5200), Kind::Jpeg, jpegError + "41"},
        {"no-width.jpg", WithFrame(jpeg, 0xC0, 8, 48, 0), Kind::Jpeg, jpegError + "32"},
        {"twelve-bit.jpg", WithFrame(jpeg, 0xC0, 12, 48, 64), Kind::Jpeg, jpegError + "15"},
        {"lossless.jpg", WithFrame(jpeg, 0xC3, 8, 48, 64), Kind::Jpeg, jpegError + "60"},
        {"empty.bmp", Bytes{}, Kind::Graphic, "Bitmap ist ung\xFCltig"},
        {"text.bmp", Text("BM but nothing else"), Kind::Graphic, "Bitmap ist ung\xFCltig"},
        {"lying.bmp", WithBitmapSize(ThreeRowBitmap(false), 1000, 1000), Kind::Graphic, "Bitmap ist ung\xFCltig"},
        {"huge.bmp", WithBitmapSize(ThreeRowBitmap(false), 30000, 30000), Kind::Graphic, "Bitmap ist ung\xFCltig"},
        {"cut.bmp", Prefix(ThreeRowBitmap(false), 60), Kind::Graphic, "Bitmap ist ung\xFCltig"},
        {"text.ico", Text("not an icon at all"), Kind::Graphic, "Symbol ist ung\xFCltig"},
        {"plain.wmf", PlaceableMetafile(false), Kind::Graphic, "Metadatei ist ung\xFCltig"},
        {"text.emf", Text("not a metafile"), Kind::Graphic, "Metadatei ist ung\xFCltig"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.content) temp.Write(c.name, *c.content);
        const auto error = LoadError(temp / c.name);
        ASSERT_TRUE(error.has_value()) << "loaded";
        EXPECT_EQ(error->first, c.kind);
        EXPECT_EQ(error->second, c.message);
        EXPECT_EQ(messages::WithFullStop(error->second).find(".."), std::string::npos);
    }
}

// Whatever the cut, a file either loads or raises its kind's error.
TEST_F(PictureTest, EveryPrefixOfAFileLoadsOrRaisesItsKindsError) {
    const struct { std::string name; Bytes bytes; Kind kind; } files[] = {
        {"prefix.jpg", jpeg, Kind::Jpeg},
        {"prefix.bmp", ThreeRowBitmap(false), Kind::Graphic},
        {"prefix.ico", ReadBytes(SourcePath("tests/data/dot.ico")), Kind::Graphic},
        {"prefix.wmf", PlaceableMetafile(), Kind::Graphic},
        {"prefix.emf", EnhancedMetafile(temp), Kind::Graphic},
    };
    for (const auto& f : files) {
        ASSERT_FALSE(f.bytes.empty()) << f.name;
        int loaded = 0;
        for (std::size_t length = 0; length < f.bytes.size(); length += 1 + length / 32) {
            const std::string path = temp.Write(f.name, Prefix(f.bytes, length));
            const auto error = LoadError(path);
            if (!error) { ++loaded; continue; }
            EXPECT_EQ(error->first, f.kind) << f.name << " cut at " << length << ": " << error->second;
        }
        EXPECT_FALSE(LoadError(temp.Write(f.name, f.bytes))) << f.name << " whole";
        EXPECT_EQ(loaded, 0) << f.name << ": a cut file decoded";
    }
}

struct Expected {
    int x, y;
    std::optional<COLORREF> colour;  // nothing: the ground shows through
};

void ExpectPixels(const Canvas& canvas, const std::vector<Expected>& pixels, int tolerance) {
    for (const auto& p : pixels) {
        const COLORREF want = p.colour.value_or(kGround);
        EXPECT_TRUE(ColourNear(canvas.At(p.x, p.y), want, p.colour ? tolerance : 0)) << "at " << p.x << "," << p.y;
    }
}

TEST_F(PictureTest, EveryKindLoadsWithItsSizeAndDraws) {
    const Bytes bitmap = ThreeRowBitmap(false);
    // Bitmaps: magenta, the bottom-left colour, is left out wherever it is.
    const std::vector<Expected> bitmapPixels = {{0, 0, kBlue}, {1, 0, {}}, {2, 0, RGB(255, 255, 255)}, {3, 0, kRed},
                                                {2, 1, {}}, {0, 2, {}}, {1, 2, kBlue}};
    const std::vector<Expected> quadrants = {{8, 6, kRed}, {56, 6, kBlue}, {8, 42, kGreen}, {56, 42, kYellow}};
    const std::vector<Expected> halves = {{10, 24, kBlue}, {86, 24, kRed}};
    const struct {
        std::string name;
        Bytes bytes;
        int width, height;
        std::vector<Expected> pixels;
        int tolerance;
    } cases[] = {
        {"quadrants.jpg", jpeg, 64, 48, quadrants, 12},
        {"QUADRANTS.JPG", jpeg, 64, 48, quadrants, 12},
        {"quadrants.Jpeg", jpeg, 64, 48, quadrants, 12},
        {"progressive.jpeg", ReadBytes(SourcePath("tests/data/quadrants-progressive.jpg")), 64, 48, quadrants, 12},
        {"bottom-up.bmp", bitmap, 4, 3, bitmapPixels, 0},
        {"top-down.BMP", ThreeRowBitmap(true), 4, 3, bitmapPixels, 0},
        {"dot.ico", ReadBytes(SourcePath("tests/data/dot.ico")), 32, 32,
         {{16, 16, RGB(0xD0, 0x10, 0x20)}, {0, 0, {}}, {31, 31, {}}}, 2},
        {"halves.wmf", PlaceableMetafile(), 96, 48, halves, 0},
        {"halves.EMF", EnhancedMetafile(temp), 96, 48, halves, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = Picture::LoadFromFile(temp.Write(c.name, c.bytes));
        ASSERT_EQ(picture->Width(), c.width);
        ASSERT_EQ(picture->Height(), c.height);
        Canvas canvas(c.width, c.height);
        picture->Draw(canvas.Dc(), {0, 0, c.width, c.height});
        ExpectPixels(canvas, c.pixels, c.tolerance);
    }
}

TEST_F(PictureTest, JpegIsDrawnOpaqueAndOnlyInsideItsRectangle) {
    const auto picture = Picture::LoadFromFile(temp.Write("q.jpg", jpeg));
    Canvas canvas(100, 80);
    picture->Draw(canvas.Dc(), {10, 5, 74, 53});
    for (int y = 5; y < 53; ++y)
        for (int x = 10; x < 74; ++x)
            ASSERT_NE(canvas.At(x, y), kGround) << x << "," << y;
    ExpectPixels(canvas, {{9, 20, {}}, {74, 20, {}}, {40, 4, {}}, {40, 53, {}}, {12, 7, kRed}, {71, 50, kYellow}}, 12);
}

TEST_F(PictureTest, ScaledDrawingKeepsLayoutAndTransparency) {
    const auto jpegPicture = Picture::LoadFromFile(temp.Write("q.jpg", jpeg));
    Canvas small(32, 24);
    jpegPicture->Draw(small.Dc(), {0, 0, 32, 24});
    ExpectPixels(small, {{4, 3, kRed}, {28, 3, kBlue}, {4, 21, kGreen}, {28, 21, kYellow}}, 16);

    const auto bitmap = Picture::LoadFromFile(temp.Write("b.bmp", ThreeRowBitmap(false)));
    Canvas large(8, 6);
    bitmap->Draw(large.Dc(), {0, 0, 8, 6});
    ExpectPixels(large, {{1, 1, kBlue}, {2, 0, {}}, {3, 1, {}}, {5, 1, RGB(255, 255, 255)}, {0, 5, {}}, {3, 4, kBlue}}, 0);
}

TEST_F(PictureTest, EveryLoadReadsTheFileAgainAndLetsItGo) {
    const std::string path = temp.Write("changing.jpg", jpeg);
    const auto first = Picture::LoadFromFile(path);
    EXPECT_TRUE(::DeleteFileA(path.c_str())) << "the file stays open after loading";
    temp.Write("changing.jpg", WithFrame(jpeg, 0xC0, 8, 48, 0));
    EXPECT_EQ(LoadError(path)->second, "JPEG-Fehler #32");
    ::DeleteFileA(path.c_str());
    EXPECT_EQ(LoadError(path)->first, Kind::Open);
    EXPECT_EQ(first->Width(), 64) << "a loaded picture keeps its pixels";
}

// ---- glyphs

UniqueBitmap TwoColourBitmap(COLORREF corner, COLORREF rest) {
    HDC screen = ::GetDC(nullptr);
    UniqueBitmap bitmap(::CreateCompatibleBitmap(screen, 4, 4));
    ::ReleaseDC(nullptr, screen);
    UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    ScopedSelect select(dc.Get(), bitmap.Get());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) ::SetPixel(dc.Get(), x, y, (x + y) % 3 == 0 ? corner : rest);
    return bitmap;
}

TEST(GlyphTest, TheTopLeftColourIsLeftOut) {
    const Glyph glyph(TwoColourBitmap(kBlue, RGB(255, 255, 255)).Release());
    EXPECT_EQ(glyph.Width(), 4);
    Canvas canvas(8, 8);
    glyph.Draw(canvas.Dc(), 2, 3);
    // Blue where (x + y) % 3 == 0, drawn at 2,3.
    ExpectPixels(canvas, {{2, 3, {}}, {4, 4, {}}, {5, 3, {}}, {5, 6, {}}, {3, 3, RGB(255, 255, 255)},
                          {3, 4, RGB(255, 255, 255)}, {5, 5, RGB(255, 255, 255)}, {1, 3, {}}, {6, 3, {}}},
                 0);
}

TEST(GlyphTest, AnEmptyGlyphDrawsNothing) {
    const Glyph glyph;
    EXPECT_TRUE(glyph.Empty());
    Canvas canvas(4, 4);
    glyph.Draw(canvas.Dc(), 0, 0);
    EXPECT_EQ(canvas.At(1, 1), kGround);
}

}  // namespace
}  // namespace kestrix::ui
