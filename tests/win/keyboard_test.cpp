// The screens without a mouse: the focus among the buttons, what it shows, the keys
// that press a button or leave a screen, and the pointer taking the feedback back.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "ui/Application.h"
#include "winapi/Scoped.h"
#include "ScreensFixture.h"

namespace kestrix {
namespace {

using namespace kestrix::test;

bool TakeQuitRequest() {
    MSG msg;
    return ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

class KeyboardTest : public ScreensTest {
protected:
    void SetUp() override {
        UseSettings("CaptionSize=16\nProduktregistrieren=Register now\nSoftwareinstallieren=Install it all\nProgrammetesten=Try\n"
                    "SupportServiceCo=Help\nOnlineShop=Buy\nGAZETTA=Catalogue\nPRGTestBtnFontSize=16\n"
                    "SWTestBtn1=One\nSWTestBtn2=Two\nSWTestBtn3=\nSWTestBtn4=Four\nSWTestBtn5=\nSWTestBtn6=Six");
        main.ShowRestingPicture();
    }
    void TearDown() override {
        SetShift(false);
        TakeQuitRequest();
    }

    // A key as the system delivers it to the screen that has the focus.
    static void Key(ui::Form& form, WPARAM key, bool held = false) {
        ::SendMessageW(form.Handle(), WM_KEYDOWN, key, held ? (LPARAM{1} << 30) | 1 : 1);
    }
    // Shift as GetKeyState sees it on this thread.
    static void SetShift(bool down) {
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_SHIFT] = down ? 0x80 : 0;
        ::SetKeyboardState(keys);
    }
    // The focus after each of count presses of key.
    static std::vector<const ui::Control*> FocusAfterEach(ui::Form& form, WPARAM key, int count) {
        std::vector<const ui::Control*> seen;
        for (int i = 0; i < count; ++i) {
            Key(form, key);
            seen.push_back(form.FocusedControl());
        }
        return seen;
    }
};

TEST_F(KeyboardTest, NothingHasTheFocusBeforeTheFirstKey) {
    for (ui::Form* screen : menu.Screens()) {
        EXPECT_EQ(screen->FocusedControl(), nullptr) << screen->Name();
        EXPECT_FALSE(screen->ShowsFocusCues()) << screen->Name();
    }
}

TEST_F(KeyboardTest, TabAndArrowsVisitTheEnabledShownButtonsTopToBottomAndWrap) {
    // Reg is disabled until the product is installed; Support hidden by its switch moves Shop up.
    using Seen = std::vector<const ui::Control*>;
    EXPECT_EQ(FocusAfterEach(main, VK_TAB, 6),
              (Seen{&main.installButton, &main.trialsButton, &main.serviceButton, &main.shopButton, &main.exitButton,
                    &main.installButton}));
    EXPECT_EQ(FocusAfterEach(main, VK_UP, 2), (Seen{&main.exitButton, &main.shopButton}));
    SetShift(true);
    EXPECT_EQ(FocusAfterEach(main, VK_TAB, 1), (Seen{&main.serviceButton}));
    SetShift(false);
    main.registerButton.SetEnabled(true);
    main.serviceButton.SetVisible(false);
    main.shopButton.SetTop(298);
    // From Support, now hidden: Shop at the same place comes before it in design order.
    EXPECT_EQ(
        FocusAfterEach(main, VK_DOWN, 5),
        (Seen{&main.exitButton, &main.installButton, &main.registerButton, &main.trialsButton, &main.shopButton}));

    // The trial screen with slots 3 and 5 empty: Back comes last although it is second in design order.
    tb.OnActivated();
    EXPECT_EQ(FocusAfterEach(tb, VK_TAB, 5),
              (Seen{&tb.trialButton1, &tb.trialButton2, &tb.trialButton4, &tb.trialButton6, &tb.backButton}));
    SetShift(true);
    EXPECT_EQ(FocusAfterEach(tb, VK_TAB, 2), (Seen{&tb.trialButton6, &tb.trialButton4}));
}

TEST_F(KeyboardTest, TheFocusGivesThePointedAtFeedbackAndTheFrameShowsAfterTheFirstKey) {
    main.registerButton.SetEnabled(true);
    Key(main, VK_TAB);
    Key(main, VK_TAB);
    ASSERT_EQ(main.FocusedControl(), &main.registerButton);
    EXPECT_TRUE(main.ShowsFocusCues()) << "the keyboard was used: the system clears UISF_HIDEFOCUS";
    EXPECT_EQ(main.LitControl(), &main.registerButton);
    EXPECT_TRUE(main.registerButton.IsPointedAt()) << "the hovered glyph and caption colour";
    EXPECT_FALSE(main.installButton.IsPointedAt());
    EXPECT_EQ(main.infoText.Caption(), "Register now");
    EXPECT_EQ(main.registerButton.GetFont().color, ui::kRed);

    Key(main, VK_DOWN);  // Reg's leave, then Test's enter
    EXPECT_EQ(main.infoText.Caption(), "Try");
    EXPECT_FALSE(main.registerButton.IsPointedAt());
    EXPECT_TRUE(main.trialsButton.IsPointedAt());
}

// The rows of the button's rectangle that differ between two paintings of the form.
std::vector<int> ChangedRows(ui::Form& form, const ui::Control& button, const std::function<void()>& change) {
    winapi::ScopedGetDc screen(nullptr);
    const auto paint = [&] {
        winapi::UniqueMemoryDc dc(::CreateCompatibleDC(screen.Get()));
        winapi::UniqueBitmap bitmap(::CreateCompatibleBitmap(screen.Get(), 800, 600));
        winapi::ScopedSelect select(dc.Get(), bitmap.Get());
        form.PaintTo(dc.Get(), RECT{0, 0, 800, 600});
        std::vector<COLORREF> pixels;
        for (int y = button.Top(); y < button.Top() + button.Height(); ++y)
            for (int x = button.Left(); x < button.Left() + button.Width(); ++x) pixels.push_back(::GetPixel(dc.Get(), x, y));
        return pixels;
    };
    const std::vector<COLORREF> before = paint();
    change();
    const std::vector<COLORREF> after = paint();
    std::vector<int> rows;
    for (int y = 0; y < button.Height(); ++y)
        for (int x = 0; x < button.Width(); ++x)
            if (before[y * button.Width() + x] != after[y * button.Width() + x]) {
                rows.push_back(y);
                break;
            }
    return rows;
}

TEST_F(KeyboardTest, TheFocusFrameRunsAlongTheButtonsTopAndBottomRows) {
    Key(main, VK_TAB);
    ASSERT_EQ(main.FocusedControl(), &main.installButton);
    // Only the frame differs between the focused button with and without the cues.
    const std::vector<int> rows = ChangedRows(main, main.installButton, [&] {
        ::SendMessageW(main.Handle(), WM_UPDATEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS), 0);
        ASSERT_FALSE(main.ShowsFocusCues());
    });
    ASSERT_FALSE(rows.empty()) << "no frame drawn";
    EXPECT_EQ(rows.front(), 0);
    EXPECT_EQ(rows.back(), main.installButton.Height() - 1);
}

TEST_F(KeyboardTest, ThePointerComingToAnotherButtonWinsTheFocusStays) {
    ::SendMessageW(main.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(200, 560));  // the background
    Key(main, VK_TAB);
    ASSERT_EQ(main.LitControl(), &main.installButton);
    // Over the background, or out of the window, the pointer leaves the focus lit.
    ::SendMessageW(main.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(600, 100));
    ::SendMessageW(main.Handle(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(main.LitControl(), &main.installButton);
    EXPECT_EQ(main.infoText.Caption(), "Install it all");
    ::SendMessageW(main.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(200, 240 + 26));
    EXPECT_EQ(main.LitControl(), &main.trialsButton);
    EXPECT_FALSE(main.installButton.IsPointedAt());
    EXPECT_EQ(main.infoText.Caption(), "Try");
    EXPECT_EQ(main.FocusedControl(), &main.installButton);
    // Moving on over the same button changes nothing; the next key takes the feedback back.
    ::SendMessageW(main.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(210, 240 + 20));
    EXPECT_EQ(main.LitControl(), &main.trialsButton);
    Key(main, VK_TAB);
    EXPECT_EQ(main.FocusedControl(), &main.trialsButton) << "Reg is disabled";
    Key(main, VK_TAB);
    EXPECT_EQ(main.LitControl(), &main.serviceButton);
    EXPECT_FALSE(main.trialsButton.IsPointedAt());
}

TEST_F(KeyboardTest, EnterAndSpacePressTheFocusedButtonEscapeGoesBackOrOut) {
    main.Show();
    Key(main, VK_DOWN);
    Key(main, VK_DOWN);
    ASSERT_EQ(main.FocusedControl(), &main.trialsButton);
    Key(main, VK_RETURN);
    EXPECT_TRUE(tb.Visible());
    EXPECT_FALSE(main.Visible());
    Key(tb, VK_ESCAPE);
    EXPECT_TRUE(main.Visible());
    EXPECT_FALSE(tb.Visible());

    Key(main, VK_DOWN);
    ASSERT_EQ(main.FocusedControl(), &main.serviceButton);
    Key(main, VK_SPACE);
    EXPECT_TRUE(ss.Visible());
    Key(ss, VK_ESCAPE);
    EXPECT_TRUE(main.Visible());
    EXPECT_FALSE(ss.Visible());
    EXPECT_FALSE(TakeQuitRequest());

    Key(main, VK_ESCAPE);
    EXPECT_TRUE(TakeQuitRequest()) << "Escape on the main screen acts as its exit button";
}

TEST_F(KeyboardTest, AHeldKeyPressesOnceAndADisabledScreenTakesNoKeys) {
    main.Show();
    Key(main, VK_DOWN);
    Key(main, VK_DOWN);
    ASSERT_EQ(main.FocusedControl(), &main.trialsButton);
    Key(main, VK_RETURN, true);
    EXPECT_FALSE(tb.Visible()) << "a repeat of a held Enter";
    Key(main, VK_ESCAPE, true);
    EXPECT_FALSE(TakeQuitRequest());

    main.SetEnabled(false);
    Key(main, VK_TAB);
    Key(main, VK_RETURN);
    Key(main, VK_ESCAPE);
    EXPECT_EQ(main.FocusedControl(), &main.trialsButton);
    EXPECT_FALSE(tb.Visible());
    EXPECT_FALSE(TakeQuitRequest());
    main.SetEnabled(true);
}

TEST_F(KeyboardTest, EnterOnAButtonDisabledSinceItGotTheFocusDoesNothing) {
    main.registerButton.SetEnabled(true);
    settings.Use(TestSettings("RegBtnFunc=" + HelperPath("launch_recorder")));
    Key(main, VK_TAB);
    Key(main, VK_TAB);
    ASSERT_EQ(main.FocusedControl(), &main.registerButton);
    main.registerButton.SetEnabled(false);
    const std::string record = ProgramFolder() + "keyboard_test.record";
    ::DeleteFileA(record.c_str());
    ScopedEnvironmentVariable recordTo("KESTRIX_RECORD", record);
    Key(main, VK_RETURN);
    EXPECT_EQ(::GetFileAttributesA(record.c_str()), INVALID_FILE_ATTRIBUTES) << "the registration program started";
}

TEST_F(KeyboardTest, AcceleratorsStillClickAndTheActingKeysAreNoAccelerators) {
    main.trialsButton.SetCaption("&Test");
    main.serviceButton.SetCaption("& Blank");  // a blank marked: only its character, never the Space key, clicks it
    ::SendMessageW(main.Handle(), WM_CHAR, L' ', 0);
    EXPECT_FALSE(ss.Visible());
    ::SendMessageW(main.Handle(), WM_CHAR, L't', 0);
    EXPECT_TRUE(tb.Visible());
    EXPECT_EQ(main.FocusedControl(), nullptr);
    tb.OnBackClicked();
}

}  // namespace
}  // namespace kestrix
