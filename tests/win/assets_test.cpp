// The compiled-in assets as the program finds them in its own module.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "assets/resource.h"
#include "core/Errors.h"
#include "ui/Picture.h"
#include "winapi/Scoped.h"

namespace kestrix::ui {
namespace {

// Loads glyphs, the background picture and the hover sound by resource id from the running module
// and checks their decoded content, not only that they exist. Glyphs are drawn on a green canvas
// and their pixels read back, so green that survives marks a spot the glyph left unpainted. The
// background is drawn into a bitmap and sampled at chosen points. The sound is read straight from
// its bytes, header first, because the later reads rely on the sizes found there.
HINSTANCE Module() { return ::GetModuleHandleA(nullptr); }

bool IsRed(COLORREF c) { return GetRValue(c) > 150 && GetGValue(c) < 90 && GetBValue(c) < 90; }
// Equality is exact, so white and black count as grey too; callers that mean the darker disc add
// their own brightness limit.
bool IsGrey(COLORREF c) { return GetRValue(c) == GetGValue(c) && GetGValue(c) == GetBValue(c); }

COLORREF PixelOf(HDC dc, int x, int y) { return ::GetPixel(dc, x, y); }

// Draws onto green so that left-out pixels show.
class GlyphCanvas {
public:
    // The bitmap must be selected before anything is drawn, since a new memory DC holds only a 1
    // by 1 monochrome one. The green fill comes before the glyph, or it would cover it.
    explicit GlyphCanvas(const Glyph& glyph)
        : dc_(::CreateCompatibleDC(nullptr)), bitmap_(MakeBitmap(glyph.Width(), glyph.Height())) {
        select_ = std::make_unique<winapi::ScopedSelect>(dc_.Get(), bitmap_.Get());
        winapi::UniqueBrush green(::CreateSolidBrush(RGB(0, 128, 0)));
        const RECT all{0, 0, glyph.Width(), glyph.Height()};
        ::FillRect(dc_.Get(), &all, green.Get());
        glyph.Draw(dc_.Get(), 0, 0);
    }
    COLORREF At(int x, int y) const { return PixelOf(dc_.Get(), x, y); }

private:
    static HBITMAP MakeBitmap(int w, int h) {
        BITMAPINFO info{};
        // The negative height makes row 0 the top row. At 32 bits per pixel colours are stored
        // exactly, so tests may compare with RGB(0, 128, 0) for equality whatever the display's
        // depth.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        return ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    }
    winapi::UniqueMemoryDc dc_;
    winapi::UniqueBitmap bitmap_;
    // Declared last so that it is destroyed first, while the DC and the bitmap it refers to still
    // exist.
    std::unique_ptr<winapi::ScopedSelect> select_;
};

TEST(AssetsTest, GlyphsShowTheirSymbolAndLeaveOutTheirWhiteSurround) {
    const struct { int id; bool hot; } glyphs[] = {
        {IDB_INSTALL_HOT, true}, {IDB_INSTALL_COLD, false}, {IDB_REG_HOT, true}, {IDB_REG_COLD, false},
        {IDB_DISC_HOT, true}, {IDB_DISC_COLD, false}, {IDB_INFO_HOT, true}, {IDB_INFO_COLD, false},
        {IDB_CART_HOT, true}, {IDB_CART_COLD, false}, {IDB_CROSS_HOT, true}, {IDB_CROSS_COLD, false},
        {IDB_BACK_HOT, true}, {IDB_BACK_COLD, false}};
    for (const auto& g : glyphs) {
        SCOPED_TRACE(g.id);
        const Glyph glyph = Glyph::FromResource(Module(), g.id);
        ASSERT_EQ(glyph.Width(), 52);
        ASSERT_EQ(glyph.Height(), 52);
        const GlyphCanvas canvas(glyph);
        EXPECT_EQ(canvas.At(0, 0), RGB(0, 128, 0));
        EXPECT_EQ(canvas.At(51, 51), RGB(0, 128, 0));
        int disc = 0, symbol = 0, left = 0;
        for (int y = 0; y < 52; ++y)
            for (int x = 0; x < 52; ++x) {
                // Keeps pixels within 21 of the centre; 25.5 is the middle of 0 to 51. At x = 25,
                // y = 5 gives 420.5 and is kept, y = 4 gives 462.5, above 441, and is skipped.
                if ((x - 25.5) * (x - 25.5) + (y - 25.5) * (y - 25.5) > 21 * 21) continue;
                const COLORREF c = canvas.At(x, y);
                left += c == RGB(0, 128, 0);
                symbol += GetRValue(c) >= 250 && GetGValue(c) >= 250 && GetBValue(c) >= 250;
                // The conditional binds last, so the limit of 200 applies to cold glyphs only and
                // keeps their white symbol out of the grey count.
                disc += g.hot ? IsRed(c) : IsGrey(c) && GetRValue(c) < 200;
            }
        EXPECT_EQ(left, 0) << "a pixel inside the disc is left out";
        EXPECT_GT(symbol, 60) << "the white symbol is missing";
        EXPECT_GT(disc, 300) << (g.hot ? "red" : "grey") << " disc missing";
    }
}

TEST(AssetsTest, UpdateButtonHasItsOwnGreyDisabledGlyph) {
    const Glyph glyph = Glyph::FromResource(Module(), IDB_UPDATE_DISABLED);
    ASSERT_EQ(glyph.Width(), 51);
    ASSERT_EQ(glyph.Height(), 50);
    const GlyphCanvas canvas(glyph);
    EXPECT_EQ(canvas.At(0, 0), RGB(0, 128, 0));
    // Green is not grey, so this also proves that the middle 26 by 26 square is fully painted.
    for (int y = 12; y < 38; ++y)
        for (int x = 12; x < 38; ++x) ASSERT_TRUE(IsGrey(canvas.At(x, y))) << x << "," << y;
}

TEST(AssetsTest, BackgroundIsTheDesignedPicture) {
    const auto picture = Picture::LoadJpegResource(Module(), IDR_BACKGROUND);
    ASSERT_EQ(picture->Width(), 800);
    ASSERT_EQ(picture->Height(), 600);
    winapi::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    HDC screen = ::GetDC(nullptr);
    // Made from the screen DC because a bitmap compatible with a fresh memory DC would be
    // monochrome.
    winapi::UniqueBitmap bitmap(::CreateCompatibleBitmap(screen, 800, 600));
    ::ReleaseDC(nullptr, screen);
    winapi::ScopedSelect select(dc.Get(), bitmap.Get());
    picture->Draw(dc.Get(), {0, 0, 800, 600});
    EXPECT_TRUE(IsRed(PixelOf(dc.Get(), 100, 6))) << "red band along the top";
    EXPECT_TRUE(IsRed(PixelOf(dc.Get(), 100, 595))) << "red band along the bottom";
    for (POINT calm : {POINT{60, 140}, POINT{300, 330}, POINT{60, 490}, POINT{200, 60}}) {
        const COLORREF c = PixelOf(dc.Get(), calm.x, calm.y);
        // The lowest channel decides, so each point must be nearly white and not merely bright in
        // one colour.
        EXPECT_GE(std::min({GetRValue(c), GetGValue(c), GetBValue(c)}), 245) << "button column at " << calm.x;
    }
}

TEST(AssetsTest, AMissingResourceIsReported) {
    // The id 9999 has to stay unused among the resources for this test to mean anything.
    EXPECT_THROW(Picture::LoadJpegResource(Module(), 9999), Exception);
    EXPECT_THROW(Glyph::FromResource(Module(), 9999), Exception);
}

// RIFF WAVE, PCM, 2 channels, 44100 Hz, 16 bits, 2024 frames, fading to silence.
TEST(AssetsTest, HoverSoundIsAShortStereoPcmWave) {
    HRSRC found = ::FindResourceA(Module(), MAKEINTRESOURCEA(IDR_HOVER_SOUND), "WAVE");
    ASSERT_NE(found, nullptr);
    const auto* data = static_cast<const std::uint8_t*>(::LockResource(::LoadResource(Module(), found)));
    const DWORD size = ::SizeofResource(Module(), found);
    ASSERT_GE(size, 44u);
    // Values are little-endian: the bytes 44 AC 00 00 read as 0xAC44, which is 44100.
    auto u16 = [&](std::size_t at) { return data[at] | data[at + 1] << 8; };
    auto u32 = [&](std::size_t at) { return static_cast<std::uint32_t>(u16(at) | u16(at + 2) << 16); };
    EXPECT_EQ(std::memcmp(data, "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(data + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(u16(20), 1) << "PCM";
    EXPECT_EQ(u16(22), 2) << "channels";
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u16(34), 16) << "bits per sample";
    // Offset 36 is 12 bytes of RIFF header, 8 of chunk header and 16 of format data. The reads
    // below count on the samples starting at 44, so a mismatch stops the test.
    ASSERT_EQ(std::memcmp(data + 36, "data", 4), 0);
    const std::uint32_t bytes = u32(40);
    EXPECT_EQ(bytes, 2024u * 4);
    // Keeps the sample loop inside the resource even if the header states a wrong length.
    ASSERT_LE(44 + bytes, size);
    int peak = 0;
    // Steps through the samples of both channels; the cast restores the sign, so 0xFFFF counts as
    // -1 and not 65535.
    for (std::uint32_t i = 0; i < bytes; i += 2) peak = std::max(peak, std::abs(static_cast<std::int16_t>(u16(44 + i))));
    EXPECT_GT(peak, 8000) << "audible";
    EXPECT_EQ(u16(44 + bytes - 4), 0) << "ends in silence";
}

}  // namespace
}  // namespace kestrix::ui
