// The screens at a display scale: the design's places, sizes and fonts multiplied
// by dpi / 96, the service screen's layout pass and the trial slots at their scaled
// places, glyphs smoothed without a fringe, and a move to a monitor of another
// scale (WM_DPICHANGED), which resizes the screen and draws it anew.
#include <gtest/gtest.h>
#include <windows.h>

#include "ui/Application.h"
#include "winapi/Scoped.h"
#include "PictureTesting.h"
#include "ScreensFixture.h"

namespace kestrix {
namespace {

using namespace kestrix::test;

SIZE ClientSize(const ui::Form& form) {
    RECT r{};
    ::GetClientRect(form.Handle(), &r);
    return SIZE{r.right, r.bottom};
}

// The character height a control's font is made with at its form's dpi.
int CharacterHeight(const ui::TextControl& control) {
    LOGFONTW made{};
    ::GetObjectW(control.CaptionFont(), sizeof made, &made);
    return -made.lfHeight;
}

void ExpectBounds(const ui::Control& control, RECT expected, int dpi) {
    const RECT& b = control.Bounds();
    EXPECT_TRUE(::EqualRect(&b, &expected)) << control.Name() << " at " << dpi << " dpi: " << b.left << ',' << b.top
                                            << ',' << b.right << ',' << b.bottom;
}

class DisplayScaleTest : public ScreensTest {
protected:
    void SetUp() override {
        UseSettings("CatalogBtnEnable=0\nSWTestBtn1=One\nSWTestBtn2=\nSWTestBtn6=Six\nPRGTestBtnFontSize=16\n"
                    "CaptionSize=20\nBrowserTBImagePath=" + std::string(kPictures));
    }
    void AllAt(int dpi) {
        for (ui::Form* form : menu.Screens()) form->SetDpi(dpi);
    }
};

TEST_F(DisplayScaleTest, TheDesignScalesWithTheDpi) {
    main.caption.SetFontSize(20);
    ss.LayOut();  // Catalog switched off: the rest moves up by one place
    tb.OnActivated();
    const struct {
        int dpi;
        SIZE client;
        RECT install, bubble, info, newsletter, update, slot6;
        int optionTop, optionRight, buttonFont, captionFont, infoFont;
    } cases[] = {
        {96, {800, 600}, {40, 124, 340, 176}, {386, 115, 800, 519}, {408, 520, 793, 585}, {40, 128, 340, 180},
         {40, 240, 340, 292}, {40, 408, 340, 460}, 279, 340, 21, 27, 13},
        {120, {1000, 750}, {50, 155, 425, 220}, {483, 144, 1001, 649}, {510, 650, 991, 731}, {50, 160, 425, 225},
         {50, 300, 425, 365}, {50, 510, 425, 575}, 349, 425, 26, 34, 16},
        {144, {1200, 900}, {60, 186, 510, 264}, {579, 173, 1200, 779}, {612, 780, 1190, 878}, {60, 192, 510, 270},
         {60, 360, 510, 438}, {60, 612, 510, 690}, 419, 510, 32, 41, 20},
        {168, {1400, 1050}, {70, 217, 595, 308}, {676, 201, 1401, 908}, {714, 910, 1388, 1024}, {70, 224, 595, 315},
         {70, 420, 595, 511}, {70, 714, 595, 805}, 488, 595, 37, 47, 23},
        {192, {1600, 1200}, {80, 248, 680, 352}, {772, 230, 1600, 1038}, {816, 1040, 1586, 1170}, {80, 256, 680, 360},
         {80, 480, 680, 584}, {80, 816, 680, 920}, 558, 680, 42, 54, 26},
    };
    for (const auto& c : cases) {
        AllAt(c.dpi);
        for (ui::Form* form : menu.Screens()) {
            const SIZE client = ClientSize(*form);
            EXPECT_EQ(client.cx, c.client.cx) << form->Name() << " at " << c.dpi;
            EXPECT_EQ(client.cy, c.client.cy) << form->Name() << " at " << c.dpi;
        }
        ExpectBounds(main.installButton, c.install, c.dpi);
        ExpectBounds(main.bubble, c.bubble, c.dpi);
        ExpectBounds(tb.bubble, c.bubble, c.dpi);
        ExpectBounds(ss.infoText, c.info, c.dpi);
        ExpectBounds(ss.newsletterButton, c.newsletter, c.dpi);
        ExpectBounds(ss.updateButton, c.update, c.dpi);
        ExpectBounds(tb.Slot(6), c.slot6, c.dpi);
        EXPECT_FALSE(tb.Slot(2).Visible());
        EXPECT_EQ(ss.updateOption.Top(), c.optionTop) << c.dpi;
        EXPECT_EQ(ss.updateOption.Bounds().right, c.optionRight) << "the label's fixed right edge at " << c.dpi;
        EXPECT_EQ(CharacterHeight(main.shopButton), c.buttonFont) << c.dpi;
        EXPECT_EQ(CharacterHeight(tb.Slot(1)), c.buttonFont) << "PRGTestBtnFontSize in the design's units at " << c.dpi;
        EXPECT_EQ(CharacterHeight(main.caption), c.captionFont) << "CaptionSize at " << c.dpi;
        EXPECT_EQ(CharacterHeight(main.infoText), c.infoFont) << c.dpi;
        EXPECT_EQ(main.caption.GetFont().Size(), 20) << "the settings' size stays in the design's units";
    }
    main.caption.SetFontSize(10);  // a kept font gives way to the new size
    EXPECT_EQ(CharacterHeight(main.caption), 26);
}

TEST_F(DisplayScaleTest, LabelsSizedToTheirTextGrowWithTheirFont) {
    ss.updateOption.SetCaption("Check for updates now");
    const int width = ss.updateOption.Width(), height = tb.caption.Height();
    AllAt(192);
    EXPECT_NEAR(ss.updateOption.Width(), 2 * width, 6);
    EXPECT_NEAR(tb.caption.Height(), 2 * height, 3);
    EXPECT_EQ(tb.caption.Left(), 128) << "its place scales, its size is its text's";
    AllAt(96);
    EXPECT_EQ(ss.updateOption.Width(), width) << "back at the design's dpi, the design's size";
    EXPECT_EQ(ss.updateOption.Bounds().right, 340);
}

TEST_F(DisplayScaleTest, TheLayoutPassPlacesInTheDesignsUnits) {
    AllAt(144);
    ss.LayOut();
    EXPECT_EQ(ss.newsletterButton.Design().top, 128);
    EXPECT_EQ(ss.newsletterButton.Top(), 192);
    UseSettings("SupportBtnEnable=0\nCaptionSize=20");
    main.OnFirstActivation();
    EXPECT_EQ(main.shopButton.Design().top, 298) << "the Shop button takes the Support button's design place";
    EXPECT_EQ(main.shopButton.Top(), 447);
}

// The window's own pixels, as shown.
COLORREF ShownPixel(const ui::Form& form, int x, int y) {
    winapi::ScopedGetDc dc(form.Handle());
    return ::GetPixel(dc.Get(), x, y);
}

TEST_F(DisplayScaleTest, MovingToAMonitorOfAnotherScaleResizesAndRedraws) {
    main.Show();
    main.OnFirstActivation();
    ProcessAppMessages();
    RECT suggested{100, 50, 100 + 1200, 50 + 900};
    ::SendMessageW(main.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
    RECT shown{};
    ::GetWindowRect(main.Handle(), &shown);
    EXPECT_TRUE(::EqualRect(&shown, &suggested)) << shown.left << ',' << shown.top << ',' << shown.right << ','
                                                 << shown.bottom;
    EXPECT_EQ(main.Dpi(), 144);
    ExpectBounds(main.exitButton, RECT{60, 696, 510, 774}, 144);
    ::UpdateWindow(main.Handle());
    // The background's red band along the bottom, below the design's 600 rows.
    const COLORREF band = ShownPixel(main, 600, 885);
    EXPECT_TRUE(GetRValue(band) > 150 && GetGValue(band) < 80) << std::hex << band;
    // The resting Abort glyph's grey disc at its scaled place: the glyph's point
    // 8,26 is 12,39 at 150 %, the glyph 5 right of the button's left and filling
    // its height.
    const COLORREF glyph = ShownPixel(main, 60 + 5 + 12, 696 + 39);
    EXPECT_TRUE(GetRValue(glyph) < 235 && GetRValue(glyph) == GetBValue(glyph)) << std::hex << glyph;

    RECT back{100, 50, 100 + 800, 50 + 600};
    ::SendMessageW(main.Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&back));
    const SIZE client = ClientSize(main);
    EXPECT_EQ(client.cx, 800);
    EXPECT_EQ(client.cy, 600);
    ExpectBounds(main.exitButton, RECT{40, 464, 340, 516}, 96);
}

// Every pixel of two canvases of the same size that differs.
int DifferingPixels(const ui::picture_testing::Canvas& a, const ui::picture_testing::Canvas& b, SIZE size) {
    int differing = 0;
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) differing += a.At(x, y) != b.At(x, y);
    return differing;
}

TEST_F(DisplayScaleTest, PaintingInBandsGivesThePictureDrawnWhole) {
    main.ShowRestingPicture();  // a picture scaled into the bubble, glyphs, captions
    for (int dpi : {96, 120, 144, 192}) {
        AllAt(dpi);
        for (ui::Form* form : menu.Screens()) {
            const SIZE size = ClientSize(*form);
            const RECT all{0, 0, size.cx, size.cy};
            ui::picture_testing::Canvas whole(size.cx, size.cy), banded(size.cx, size.cy);
            form->PaintTo(whole.Dc(), all);
            form->PaintInBands(banded.Dc(), all);
            EXPECT_EQ(DifferingPixels(whole, banded, size), 0) << form->Name() << " at " << dpi << " dpi";
            // A part painted again, as a hover does, leaves the picture as it was.
            const RECT part{size.cx / 3 + 1, size.cy / 5 + 3, size.cx - 7, size.cy * 4 / 5};
            form->PaintInBands(banded.Dc(), part);
            EXPECT_EQ(DifferingPixels(whole, banded, size), 0) << form->Name() << " at " << dpi << " dpi, a part";
        }
    }
}

TEST_F(DisplayScaleTest, TheSystemAsksTheSizeAtAnotherScale) {
    SIZE size{};
    EXPECT_TRUE(::SendMessageW(main.Handle(), 0x02E4 /* WM_GETDPISCALEDSIZE */, 120, reinterpret_cast<LPARAM>(&size)));
    EXPECT_EQ(size.cx, 1000);
    EXPECT_EQ(size.cy, 750);
}

}  // namespace
}  // namespace kestrix

namespace kestrix::ui::picture_testing {
namespace {

// A white glyph with a blue (left-out) corner colour in a diagonal pattern.
winapi::UniqueBitmap KeyedGlyph() {
    HDC screen = ::GetDC(nullptr);
    winapi::UniqueBitmap bitmap(::CreateCompatibleBitmap(screen, 8, 8));
    ::ReleaseDC(nullptr, screen);
    winapi::UniqueMemoryDc dc(::CreateCompatibleDC(nullptr));
    winapi::ScopedSelect select(dc.Get(), bitmap.Get());
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ::SetPixel(dc.Get(), x, y, (x + y) % 4 == 0 || x < 2 ? kBlue : RGB(255, 255, 255));
    return bitmap;
}

TEST(ScaledGlyphTest, SmoothedWithoutAFringeOfTheLeftOutColour) {
    const Glyph glyph(KeyedGlyph().Release());
    for (int side : {10, 12, 14, 16, 6}) {
        Canvas canvas(20, 20);
        glyph.Draw(canvas.Dc(), 2, 2, side, side);
        int blended = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const COLORREF c = canvas.At(x, y);
                // White over the green ground: red and blue stay equal; any blue of the
                // left-out colour would show as more blue than red.
                ASSERT_EQ(GetRValue(c), GetBValue(c)) << side << ": " << x << ',' << y;
                blended += GetRValue(c) > 0 && GetRValue(c) < 255;
                if (x < 2 || y < 2 || x >= 2 + side || y >= 2 + side) {
                    ASSERT_EQ(c, kGround) << "outside " << x << ',' << y;
                }
            }
        EXPECT_GT(blended, 0) << side << ": edges are blended, not cut pixel by pixel";
    }
}

TEST(ScaledGlyphTest, AtItsOwnSizeDrawnAsEver) {
    const Glyph glyph(KeyedGlyph().Release());
    Canvas direct(12, 12), sized(12, 12);
    glyph.Draw(direct.Dc(), 2, 2);
    glyph.Draw(sized.Dc(), 2, 2, 8, 8);
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) ASSERT_EQ(direct.At(x, y), sized.At(x, y)) << x << ',' << y;
}

}  // namespace
}  // namespace kestrix::ui::picture_testing
