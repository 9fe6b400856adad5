// The screens under a contrast theme: every text in the theme's text colour on its
// window colour, no background picture, the bubble pictures kept, pointed-at and
// focused buttons in the highlight colours with a frame, disabled ones in the
// disabled-text colour; and the switch while the menu runs. Read from the windows'
// pixels, in a dark and a light theme's colours.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <vector>

#include "ui/Theme.h"
#include "ScreensFixture.h"
#include "ThemeTesting.h"

namespace kestrix {
namespace {

using namespace kestrix::test;

constexpr ThemeColours kThemes[] = {kDarkTheme, kLightTheme};

// The caption's room of a button: right of its glyph.
RECT CaptionRoom(const ui::PictureButton& button) {
    RECT r = button.Bounds();
    r.left += button.Scaled(60);
    return r;
}

// Points where the background picture shows its red bands (top and bottom edges).
std::vector<POINT> BandPoints(const ui::Form& form) {
    return {{form.Scale(380), form.Scale(4)}, {form.Scale(760), form.Scale(596)}};
}

class ContrastTest : public ScreensTest {
protected:
    void SetUp() override {
        UseSettings("Programmetesten=Try them\nCaptionSize=20\nPRGTestBtnFontSize=16\nSWTestBtn1=First trial\n"
                    "SWTestBtn2=Second trial\nBrowserTBImagePath=" + std::string(kPictures));
    }
    void TearDown() override {
        for (ui::Form* form : std::initializer_list<ui::Form*>{&main, &ss, &tb}) form->Hide();
        ProcessAppMessages();
    }
    // Shows form at dpi with its resting picture and an info text, drawn.
    static void ShowWithInfo(ui::Form& form, ui::Label& info, int dpi = 96) {
        form.Show();  // at its monitor's dpi
        ProcessAppMessages();
        form.SetDpi(dpi);
        info.SetCaption("Info text");
        ProcessAppMessages();
    }
    // Every label and resting enabled button of form shows its text in the theme's
    // text colour on its window colour; the disabled ones in its disabled colour.
    static void ExpectTextsInTheme(const ui::Form& form, const ShownPixels& shown, const ThemeColours& theme) {
        std::vector<RECT> labels;  // a label lies over the service screen's Update button
        for (const ui::Control* control : form.Controls())
            if (control->Visible() && dynamic_cast<const ui::Label*>(control)) labels.push_back(control->Bounds());
        for (const ui::Control* control : form.Controls()) {
            if (!control->Visible()) continue;
            const COLORREF ink = control->Enabled() ? theme.text : theme.grayText;
            if (const auto* label = dynamic_cast<const ui::Label*>(control); label && !label->Caption().empty()) {
                EXPECT_TRUE(TextOnGround(shown, label->Bounds(), theme.window, ink))
                    << form.Name() << ' ' << label->Name() << ", " << theme.name;
            } else if (const auto* button = dynamic_cast<const ui::PictureButton*>(control)) {
                EXPECT_TRUE(TextOnGround(shown, CaptionRoom(*button), theme.window, ink, labels))
                    << form.Name() << ' ' << button->Name() << ", " << theme.name;
            }
        }
        for (const POINT p : BandPoints(form))
            EXPECT_EQ(shown.At(p.x, p.y), theme.window) << form.Name() << ": no background picture, " << theme.name;
    }
};

const ui::Image& BubbleOf(const ui::Form& form) {
    for (const ui::Control* control : form.Controls())
        if (control->Name() == "BubbleImage") return dynamic_cast<const ui::Image&>(*control);
    throw std::runtime_error(form.Name() + " has no bubble");
}

// Pixels of the bubble area in colours of the picture, not the theme's ground.
int PictureDots(const ShownPixels& shown, const ui::Image& bubble, COLORREF ground) {
    int dots = 0;
    for (int y = bubble.Top() + 5; y < bubble.Top() + bubble.Height(); y += 20)
        for (int x = bubble.Left() + 5; x < bubble.Left() + bubble.Width(); x += 20)
            if (shown.At(x, y) != ground) ++dots;
    return dots;
}

TEST_F(ContrastTest, EveryScreenShowsItsTextsInTheThemesColoursAndKeepsItsBubblePicture) {
    const GivenContrastTheme contrast(true);
    for (const ThemeColours& theme : kThemes) {
        const SystemColours colours(theme);
        const std::pair<ui::Form*, ui::Label*> screens[] = {
            {&main, &main.infoText}, {&ss, &ss.infoText}, {&tb, &tb.infoText}};
        for (const auto& [form, info] : screens) {
            ShowWithInfo(*form, *info);
            const ShownPixels shown(*form);
            ExpectTextsInTheme(*form, shown, theme);
            EXPECT_GT(PictureDots(shown, BubbleOf(*form), theme.window), 100) << form->Name() << ", " << theme.name;
            form->Hide();
        }
    }
}

// Moves the pointer over control (from a place of the background first).
void PointAt(const ui::Form& form, const ui::Control& control) {
    ::SendMessageW(form.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(form.Scale(600), form.Scale(30)));
    ::SendMessageW(form.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(control.Left() + 100, control.Top() + 20));
    ProcessAppMessages();
}

bool ShowsColour(const ShownPixels& shown, const RECT& area, COLORREF colour) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (shown.At(x, y) == colour) return true;
    return false;
}

TEST_F(ContrastTest, WithoutAThemeTheScreensLookAsDesigned) {
    const GivenContrastTheme contrast(false);
    const SystemColours colours(kDarkTheme);  // a customer's own colours, no contrast theme
    ShowWithInfo(main, main.infoText);
    PointAt(main, main.shopButton);
    const ShownPixels shown(main);
    for (const POINT p : BandPoints(main)) {
        const COLORREF c = shown.At(p.x, p.y);
        EXPECT_GT(GetRValue(c), 150) << "the background's red band";
        EXPECT_LT(GetGValue(c), 100);
    }
    EXPECT_TRUE(ShowsColour(shown, CaptionRoom(main.shopButton), ui::kRed)) << "the red caption";
    EXPECT_FALSE(ShowsColour(shown, main.shopButton.Bounds(), kDarkTheme.highlight));
    EXPECT_FALSE(ShowsColour(shown, CaptionRoom(main.registerButton), kDarkTheme.grayText)) << "embossed";
}

// The button's outer rows: the frame of a lit button under a theme.
bool FramedIn(const ShownPixels& shown, const ui::PictureButton& button, COLORREF frame) {
    for (int x = button.Left(); x < button.Bounds().right; ++x)
        for (int y : {button.Top(), button.Top() + 1, static_cast<int>(button.Bounds().bottom) - 1})
            if (shown.At(x, y) != frame) return false;
    return true;
}

// A row inside the frame, across the caption: the focus cue's dots, or the highlight.
bool DottedRow(const ShownPixels& shown, const ui::PictureButton& button, COLORREF ground, COLORREF ink) {
    const RECT room = CaptionRoom(button);
    const int y = button.Top() + button.Scaled(3);
    for (int x = room.left; x < room.left + button.Scaled(40); ++x)
        if (!IsBlend(shown.At(x, y), ground, ink)) return true;
    return false;
}

TEST_F(ContrastTest, APointedAtOrFocusedButtonIsHighlightedAndFramedAndTheFocusCueAlwaysShows) {
    const GivenContrastTheme contrast(true);
    for (const ThemeColours& theme : kThemes) {
        const SystemColours colours(theme);
        ShowWithInfo(main, main.infoText);
        PointAt(main, main.shopButton);
        {
            const ShownPixels shown(main);
            EXPECT_TRUE(FramedIn(shown, main.shopButton, theme.text)) << theme.name;
            RECT inside = CaptionRoom(main.shopButton);  // within the frame
            inside.top += main.Scale(2);
            inside.right -= main.Scale(2);
            inside.bottom -= main.Scale(2);
            EXPECT_TRUE(TextOnGround(shown, inside, theme.highlight, theme.highlightText))
                << "the red caption becomes the highlight, " << theme.name;
            EXPECT_FALSE(DottedRow(shown, main.shopButton, theme.highlight, theme.highlightText)) << theme.name;
            EXPECT_TRUE(TextOnGround(shown, CaptionRoom(main.serviceButton), theme.window, theme.text)) << theme.name;
        }
        // The keyboard reaches a button without a key (a screen reader): the cue shows all the same.
        EXPECT_FALSE(main.ShowsFocusCues());
        main.SetFocusedControl(main.trialsButton);
        ProcessAppMessages();
        {
            const ShownPixels shown(main);
            EXPECT_TRUE(FramedIn(shown, main.trialsButton, theme.text)) << theme.name;
            EXPECT_TRUE(DottedRow(shown, main.trialsButton, theme.highlight, theme.highlightText)) << theme.name;
            EXPECT_TRUE(TextOnGround(shown, CaptionRoom(main.shopButton), theme.window, theme.text))
                << "left: at rest again, " << theme.name;
        }
        main.Hide();
    }
}

TEST_F(ContrastTest, DisabledButtonsAndLabelsAreDrawnFlatInTheDisabledTextColour) {
    const GivenContrastTheme contrast(true);
    for (const ThemeColours& theme : kThemes) {
        const SystemColours colours(theme);
        ShowWithInfo(main, main.infoText);
        ASSERT_FALSE(main.registerButton.Enabled()) << "before the product is installed";
        main.caption.SetEnabled(false);
        ProcessAppMessages();
        const ShownPixels shown(main);
        EXPECT_TRUE(TextOnGround(shown, CaptionRoom(main.registerButton), theme.window, theme.grayText))
            << theme.name;
        RECT caption = main.caption.Bounds();
        EXPECT_TRUE(TextOnGround(shown, caption, theme.window, theme.grayText)) << theme.name;
        main.caption.SetEnabled(true);
        main.Hide();
    }
}

TEST_F(ContrastTest, SwitchingTheThemeWhileTheMenuRunsRepaintsEveryScreenAtEveryScale) {
    GivenContrastTheme contrast(false);
    const SystemColours colours(kDarkTheme);
    for (const int dpi : {96, 144}) {
        contrast.TurnOn(false);
        ::SendMessageW(main.Handle(), WM_SYSCOLORCHANGE, 0, 0);
        ShowWithInfo(main, main.infoText, dpi);
        EXPECT_NE(ShownPixels(main).At(BandPoints(main)[0].x, BandPoints(main)[0].y), kDarkTheme.window);

        contrast.TurnOn(true);
        ::SendMessageW(main.Handle(), WM_SYSCOLORCHANGE, 0, 0);
        ProcessAppMessages();
        ExpectTextsInTheme(main, ShownPixels(main), kDarkTheme);

        // Another theme's colours, told by the settings' change.
        SystemColours light(kLightTheme);
        ::SendMessageW(main.Handle(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
        ProcessAppMessages();
        ExpectTextsInTheme(main, ShownPixels(main), kLightTheme);
        ShowWithInfo(ss, ss.infoText, dpi);  // a screen hidden while the theme changed
        ExpectTextsInTheme(ss, ShownPixels(ss), kLightTheme);
        ss.Hide();

        // The theme turned off: the design is back.
        contrast.TurnOn(false);
        main.Show();
        main.SetDpi(dpi);
        ::SendMessageW(main.Handle(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
        ProcessAppMessages();
        EXPECT_NE(ShownPixels(main).At(BandPoints(main)[0].x, BandPoints(main)[0].y), kLightTheme.window) << dpi;
        main.Hide();
    }
}

TEST(ContrastThemeQuestion, TheProofSheetsSwitchAnswersYes) {
    const ScopedEnvironmentVariable proof("KESTRIX_PROOF_CONTRAST", "1");
    EXPECT_TRUE(ui::ContrastThemeOn());
}

}  // namespace
}  // namespace kestrix
