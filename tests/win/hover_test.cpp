// Hover feedback of the three screens: the steps, their order where a failing
// picture shows it, and what each variant leaves alone.
#include <gtest/gtest.h>
#include <windows.h>

#include "core/Errors.h"
#include "winapi/Scoped.h"
#include "ScreensFixture.h"

namespace kestrix {
namespace {

using namespace kestrix::test;

// True when the form's bubble area shows the picture of path, compared on a grid.
bool BubbleShows(const ui::Form& form, const ui::Image& bubble, const std::string& path) {
    // The bitmaps are made from the screen's DC and not from the memory DCs: a new memory DC holds
    // a one-pixel monochrome bitmap, and a bitmap compatible with it would have no colours to
    // compare.
    winapi::ScopedGetDc screen(nullptr);
    winapi::UniqueMemoryDc formDc(::CreateCompatibleDC(screen.Get()));
    winapi::UniqueMemoryDc pictureDc(::CreateCompatibleDC(screen.Get()));
    winapi::UniqueBitmap formBitmap(::CreateCompatibleBitmap(screen.Get(), 800, 600));
    winapi::UniqueBitmap pictureBitmap(::CreateCompatibleBitmap(screen.Get(), bubble.Width(), bubble.Height()));
    // Declared after the DCs and bitmaps, so the selections end first; GDI does not delete a
    // bitmap that is still selected into a DC.
    winapi::ScopedSelect selectForm(formDc.Get(), formBitmap.Get());
    winapi::ScopedSelect selectPicture(pictureDc.Get(), pictureBitmap.Get());
    // The form paints into memory, so the check needs no shown window and nothing lying over the
    // screen can change the pixels.
    form.PaintTo(formDc.Get(), RECT{0, 0, 800, 600});
    const auto picture = ui::Picture::LoadFromFile(path);
    // Drawn unscaled from the corner, so the comparison holds only for a bubble that shows its
    // picture at that size and place.
    picture->Draw(pictureDc.Get(), RECT{0, 0, picture->Width(), picture->Height()});
    // In a bubble 100 pixels high the rows 10, 47 and 84 are compared; a difference between grid
    // points goes unnoticed, and a bubble of 10 pixels or less either way compares nothing and
    // gives true.
    for (int y = 10; y < bubble.Height(); y += 37)
        for (int x = 10; x < bubble.Width(); x += 41)
            if (::GetPixel(formDc.Get(), bubble.Left() + x, bubble.Top() + y) != ::GetPixel(pictureDc.Get(), x, y))
                return false;
    return true;
}

class HoverTest : public ScreensTest {
protected:
    void SetUp() override {
        UseSettings("Produktregistrieren=Register now\nSoftwareinstallieren=Install it all\nGAZETTA=Catalogue\n"
                    "UpdateChecker=Updates\nInfoTXT2=Second\nSWTestBMP2=\nInfoTXT5=Fifth\nSWTestBMP5=shop.jpg\n"
                    "BrowserTBImagePath=" + std::string(kPictures));
        // Puts product.jpg in the bubble, which the tests that expect an untouched bubble rely on.
        main.ShowRestingPicture();
    }
    std::string Picture(const char* name) { return ProgramFolder() + kPictures + "\\" + name; }
};

TEST_F(HoverTest, EnterShowsTextPictureAndRedCaptionLeaveRestores) {
    main.OnPointedAt(main.registerButton);
    EXPECT_EQ(main.infoText.Caption(), "Register now");
    EXPECT_TRUE(BubbleShows(main, main.bubble, Picture("registry.jpg")));
    EXPECT_EQ(main.registerButton.GetFont().color, ui::kRed);
    main.ShowRestingPicture();
    EXPECT_EQ(main.infoText.Caption(), "");
    EXPECT_TRUE(BubbleShows(main, main.bubble, Picture("product.jpg")));
    EXPECT_EQ(main.registerButton.GetFont().color, ui::kRed) << "leaving does not touch the colour";
}

TEST_F(HoverTest, MissingPictureStopsBeforeTheColour) {
    const std::string moved = Picture("shop.jpg") + ".away";
    // Renamed, so that it can be put back at the end. The checks in between are EXPECTs: a failed
    // one does not end the test and leave the file away from the trial slot test, which needs it.
    ASSERT_TRUE(::MoveFileA(Picture("shop.jpg").c_str(), moved.c_str()));
    // A colour that is not red, so a red caption after the throw could only come from this hover.
    main.shopButton.SetFontColor(CLR_INVALID);
    settings.Use(MemIniFile::Parse("[Misc]\nBrowserStdImagePath=" + std::string(kPictures) + "\nOnlineShop=Shop text"));
    EXPECT_THROW(main.OnPointedAt(main.shopButton), FileOpenError);
    EXPECT_EQ(main.infoText.Caption(), "Shop text") << "the text step ran before the picture";
    EXPECT_NE(main.shopButton.GetFont().color, ui::kRed);
    EXPECT_TRUE(BubbleShows(main, main.bubble, Picture("product.jpg"))) << "the bubble keeps its picture";
    ::MoveFileA(moved.c_str(), Picture("shop.jpg").c_str());
}

TEST_F(HoverTest, InstallAndAbortLeaveTheBubbleAlone) {
    // A marker text shows that the exit button leaves the caption alone; an empty caption could
    // not be told from one that was cleared.
    main.infoText.SetCaption("before");
    main.OnPointedAt(main.exitButton);
    EXPECT_EQ(main.infoText.Caption(), "before");
    EXPECT_EQ(main.exitButton.GetFont().color, ui::kRed);
    main.OnPointedAt(main.installButton);
    EXPECT_EQ(main.infoText.Caption(), "Install it all");
    EXPECT_TRUE(BubbleShows(main, main.bubble, Picture("product.jpg")));
    EXPECT_EQ(main.installButton.GetFont().color, ui::kRed);
}

TEST_F(HoverTest, BackButtonFeedbackGoesToTheHiddenMainScreen) {
    ss.infoText.SetCaption("service text");
    // Emptied, so the install text found below must have come from the Back button's hover.
    main.infoText.SetCaption("");
    main.installButton.SetFontColor(CLR_INVALID);
    ss.OnPointedAtBack();
    EXPECT_EQ(ss.infoText.Caption(), "service text");
    EXPECT_EQ(main.infoText.Caption(), "Install it all");
    EXPECT_EQ(main.installButton.GetFont().color, ui::kRed);
    EXPECT_EQ(ss.backButton.GetFont().color, ui::kRed);
}

TEST_F(HoverTest, UpdateButtonTurnsTheOptionLabelBlack) {
    // Red first, so the black checked below is a change and not the colour the label started with.
    ss.HighlightUpdateOption();
    EXPECT_EQ(ss.updateOption.GetFont().color, ui::kRed);
    ss.OnPointedAt(ss.updateButton);
    EXPECT_EQ(ss.updateOption.GetFont().color, ui::kBlack);
    EXPECT_EQ(ss.infoText.Caption(), "Updates");
    EXPECT_TRUE(BubbleShows(ss, ss.bubble, Picture("update_checker.jpg")));
    // The label is black by now; without red again, dimming it would prove nothing.
    ss.HighlightUpdateOption();
    ss.DimUpdateOption();
    EXPECT_EQ(ss.updateOption.GetFont().color, ui::kBlack);
    ss.ShowRestingPicture();
    EXPECT_TRUE(BubbleShows(ss, ss.bubble, Picture("support.jpg")));
}

TEST_F(HoverTest, TrialSlotLoadsItsOwnPictureOnlyWhenConfigured) {
    tb.ShowRestingPicture();
    tb.OnPointedAt(tb.Slot(2));
    EXPECT_EQ(tb.infoText.Caption(), "Second");
    EXPECT_TRUE(BubbleShows(tb, tb.bubble, Picture("prgtest.jpg")));
    EXPECT_EQ(tb.Slot(2).GetFont().color, ui::kRed);
    // SetUp names shop.jpg for this slot, so the bubble must change from the prgtest.jpg checked
    // just above.
    tb.OnPointedAt(tb.Slot(5));
    EXPECT_EQ(tb.infoText.Caption(), "Fifth");
    EXPECT_TRUE(BubbleShows(tb, tb.bubble, Picture("shop.jpg")));
}

}  // namespace
}  // namespace kestrix
