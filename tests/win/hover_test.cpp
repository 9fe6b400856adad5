// Hover feedback of the three screens: the steps, their order where a failing
// picture shows it, and what each variant leaves alone.
#include <gtest/gtest.h>
#include <windows.h>

#include "core/Errors.h"
#include "ui/Scoped.h"
#include "ScreensFixture.h"

namespace kestrix {
namespace {

using namespace kestrix::test;

// True when the form's bubble area shows the picture of path, compared on a grid.
bool BubbleShows(const ui::Form& form, const ui::Image& bubble, const std::string& path) {
    ui::ScopedGetDc screen(nullptr);
    ui::UniqueMemoryDc formDc(::CreateCompatibleDC(screen.Get()));
    ui::UniqueMemoryDc pictureDc(::CreateCompatibleDC(screen.Get()));
    ui::UniqueBitmap formBitmap(::CreateCompatibleBitmap(screen.Get(), 800, 600));
    ui::UniqueBitmap pictureBitmap(::CreateCompatibleBitmap(screen.Get(), bubble.Width(), bubble.Height()));
    ui::ScopedSelect selectForm(formDc.Get(), formBitmap.Get());
    ui::ScopedSelect selectPicture(pictureDc.Get(), pictureBitmap.Get());
    form.PaintTo(formDc.Get(), RECT{0, 0, 800, 600});
    const auto picture = ui::Picture::LoadFromFile(path);
    picture->Draw(pictureDc.Get(), RECT{0, 0, picture->Width(), picture->Height()});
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
        main.ShopBtnExit();
    }
    std::string Picture(const char* name) { return ProgramFolder() + kPictures + "\\" + name; }
};

TEST_F(HoverTest, EnterShowsTextPictureAndRedCaptionLeaveRestores) {
    main.RegrBtnEnter();
    EXPECT_EQ(main.InfoLb.Caption(), "Register now");
    EXPECT_TRUE(BubbleShows(main, main.BubbleImage, Picture("registry.jpg")));
    EXPECT_EQ(main.RegrBtn.GetFont().color, ui::kRed);
    main.RegrBtnExit();
    EXPECT_EQ(main.InfoLb.Caption(), "");
    EXPECT_TRUE(BubbleShows(main, main.BubbleImage, Picture("product.jpg")));
    EXPECT_EQ(main.RegrBtn.GetFont().color, ui::kRed) << "leaving does not touch the colour";
}

TEST_F(HoverTest, MissingPictureStopsBeforeTheColour) {
    const std::string moved = Picture("shop.jpg") + ".away";
    ASSERT_TRUE(::MoveFileA(Picture("shop.jpg").c_str(), moved.c_str()));
    main.ShopBtn.SetFontColor(CLR_INVALID);
    SettingsIni = std::make_unique<const MemIniFile>(MemIniFile::Parse(
        "[Misc]\nBrowserStdImagePath=" + std::string(kPictures) + "\nOnlineShop=Shop text"));
    EXPECT_THROW(main.ShopBtnEnter(), EFOpenError);
    EXPECT_EQ(main.InfoLb.Caption(), "Shop text") << "the text step ran before the picture";
    EXPECT_NE(main.ShopBtn.GetFont().color, ui::kRed);
    EXPECT_TRUE(BubbleShows(main, main.BubbleImage, Picture("product.jpg"))) << "the bubble keeps its picture";
    ::MoveFileA(moved.c_str(), Picture("shop.jpg").c_str());
}

TEST_F(HoverTest, InstallAndAbortLeaveTheBubbleAlone) {
    main.InfoLb.SetCaption("before");
    main.AbortBtnEnter();
    EXPECT_EQ(main.InfoLb.Caption(), "before");
    EXPECT_EQ(main.AbortBtn.GetFont().color, ui::kRed);
    main.InstallBtnEnter();
    EXPECT_EQ(main.InfoLb.Caption(), "Install it all");
    EXPECT_TRUE(BubbleShows(main, main.BubbleImage, Picture("product.jpg")));
    EXPECT_EQ(main.InstallBtn.GetFont().color, ui::kRed);
}

TEST_F(HoverTest, BackButtonFeedbackGoesToTheHiddenMainScreen) {
    ss.InfoLb.SetCaption("service text");
    main.InfoLb.SetCaption("");
    main.InstallBtn.SetFontColor(CLR_INVALID);
    ss.BackBtnEnter();
    EXPECT_EQ(ss.InfoLb.Caption(), "service text");
    EXPECT_EQ(main.InfoLb.Caption(), "Install it all");
    EXPECT_EQ(main.InstallBtn.GetFont().color, ui::kRed);
    EXPECT_EQ(ss.BackBtn.GetFont().color, ui::kRed);
}

TEST_F(HoverTest, UpdateButtonTurnsTheOptionLabelBlack) {
    ss.UpdateOptionLbMouseMove();
    EXPECT_EQ(ss.UpdateOptionLb.GetFont().color, ui::kRed);
    ss.UpdateBtnEnter();
    EXPECT_EQ(ss.UpdateOptionLb.GetFont().color, ui::kBlack);
    EXPECT_EQ(ss.InfoLb.Caption(), "Updates");
    EXPECT_TRUE(BubbleShows(ss, ss.BubbleImage, Picture("update_checker.jpg")));
    ss.UpdateOptionLbMouseMove();
    ss.SSBGImageMouseMove();
    EXPECT_EQ(ss.UpdateOptionLb.GetFont().color, ui::kBlack);
    ss.CatalogBtnExit();
    EXPECT_TRUE(BubbleShows(ss, ss.BubbleImage, Picture("support.jpg")));
}

TEST_F(HoverTest, TrialSlotLoadsItsOwnPictureOnlyWhenConfigured) {
    tb.Test1BtnExit();
    tb.TestBtnEnter(2);
    EXPECT_EQ(tb.InfoLb.Caption(), "Second");
    EXPECT_TRUE(BubbleShows(tb, tb.BubbleImage, Picture("prgtest.jpg")));
    EXPECT_EQ(tb.Slot(2).GetFont().color, ui::kRed);
    tb.TestBtnEnter(5);
    EXPECT_EQ(tb.InfoLb.Caption(), "Fifth");
    EXPECT_TRUE(BubbleShows(tb, tb.BubbleImage, Picture("shop.jpg")));
}

}  // namespace
}  // namespace kestrix
