// The picture button's looks and events, driven through real window messages.
#include <gtest/gtest.h>
#include <windows.h>

#include "assets/resource.h"
#include "ui/Application.h"
#include "ui/PictureButton.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "winapi/Scoped.h"

namespace kestrix::ui {
namespace {

// Sends mouse and character messages to a real form holding one picture button over a background
// image, then checks the events raised and the pixels painted. Handlers append a letter to one
// shared string: E for enter, X for leave, C for click and D for a press on the background. An
// expected value such as ECX therefore fixes the order as well as the number of events. Looks are
// checked by letting the form paint into an off-screen bitmap and reading it back.
constexpr RECT kButton{40, 124, 340, 176};

class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() : form("TestFrm", 800, 600) {
        ui::Font font;
        font.height = -21;
        font.bold = font.italic = true;
        button = &form.Add<PictureButton>("Btn", kButton, "Install ", font);
        const HINSTANCE module = Application::Instance().Module();
        button->LitLook = Glyph::FromResource(module, IDB_INSTALL_HOT);
        button->RestingLook = Glyph::FromResource(module, IDB_INSTALL_COLD);
        button->OnPointedAt = [this](Component&) { events += 'E'; };
        button->OnLeft = [this](Component&) { events += 'X'; };
        button->OnClick = [this](Component&) { events += 'C'; };
        background = &form.Add<Image>("Bg", RECT{0, 0, 800, 600});
        // The background is added after the button and covers the whole form, so the order is set
        // explicitly, with the button last. The tests rely on presses over the button reaching it
        // and not the image.
        form.SetStackingOrder({background, button});
        background->OnMouseDown = [this](MouseButton, ShiftState, int, int) { events += 'D'; };
    }

    // SendMessage returns only after the window has handled the message, so a test can check the
    // result on its next line. Coordinates are relative to the form's client area.
    void Send(UINT message, int x, int y, WPARAM keys = 0) {
        ::SendMessageA(form.Handle(), message, keys, MAKELPARAM(x, y));
    }
    // Carries the left button flag between Press and Release, as Windows does for a real drag.
    void MoveTo(int x, int y) { Send(WM_MOUSEMOVE, x, y, capturing ? MK_LBUTTON : 0); }
    void Press(int x, int y) {
        capturing = true;
        Send(WM_LBUTTONDOWN, x, y, MK_LBUTTON);
    }
    void Release(int x, int y) {
        // Cleared first, and the message is sent without MK_LBUTTON, because the button is already
        // up when Windows reports a release.
        capturing = false;
        Send(WM_LBUTTONUP, x, y);
    }

    // Counts pixels of the button's caption area that are (nearly) pure red.
    int RedCaptionPixels() {
        winapi::ScopedGetDc screen(nullptr);
        winapi::UniqueMemoryDc dc(::CreateCompatibleDC(screen.Get()));
        winapi::UniqueBitmap bitmap(::CreateCompatibleBitmap(screen.Get(), 800, 600));
        winapi::ScopedSelect select(dc.Get(), bitmap.Get());
        const RECT all{0, 0, 800, 600};
        form.PaintTo(dc.Get(), all);
        int red = 0;
        for (int y = kButton.top; y < kButton.bottom; ++y)
            for (int x = kButton.left + 60; x < kButton.right; ++x) {
                const COLORREF c = ::GetPixel(dc.Get(), x, y);
                if (GetRValue(c) > 200 && GetGValue(c) < 60 && GetBValue(c) < 60) ++red;
            }
        return red;
    }

    Form form;
    // Both pointers come from the references that Add returns; the fixture never deletes them.
    PictureButton* button = nullptr;
    Image* background = nullptr;
    std::string events;
    // Tracks only what the test itself holds down, not the state of the button under test.
    bool capturing = false;
};

TEST_F(ButtonTest, EnterAndExitFollowThePointer) {
    // The first move lands outside the button and must add nothing, so the E can come only from
    // the second.
    MoveTo(10, 10);
    MoveTo(100, 150);
    EXPECT_TRUE(button->IsPointedAt());
    MoveTo(100, 300);
    EXPECT_FALSE(button->IsPointedAt());
    EXPECT_EQ(events, "EX");
}

TEST_F(ButtonTest, RedCaptionShowsOnlyWhileHovered) {
    button->SetFontColor(kRed);
    EXPECT_EQ(RedCaptionPixels(), 0) << "the resting look ignores the font colour";
    MoveTo(100, 150);
    // Only a lower bound, since font smoothing changes how many pixels come out nearly pure red.
    EXPECT_GT(RedCaptionPixels(), 20);
    MoveTo(100, 300);
    EXPECT_EQ(RedCaptionPixels(), 0);
}

// A held press keeps the pointer tied to the button: the move to x = 600, well past its right edge
// at 340, adds no X. The release raises the click and drops the hovered look at once, while the
// leave event waits for another move.
TEST_F(ButtonTest, ReleaseAnywhereAfterAPressClicks) {
    MoveTo(100, 150);
    Press(100, 150);
    EXPECT_TRUE(button->IsPressed());
    MoveTo(600, 500);  // off the button while held: no exit, still pressed
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(events, "E");
    Release(600, 500);
    EXPECT_EQ(events, "EC");
    EXPECT_FALSE(button->IsPointedAt()) << "released outside: resting look";
    MoveTo(601, 500);
    EXPECT_EQ(events, "ECX") << "exit follows with the next movement";
}

// Sends two plain press and release pairs, not WM_LBUTTONDBLCLK. There is a single E because the
// pointer stays over the button between them.
TEST_F(ButtonTest, DoubleClickCountsAsTwoClicks) {
    MoveTo(100, 150);
    for (int i = 0; i < 2; ++i) {
        Press(100, 150);
        Release(100, 150);
    }
    EXPECT_EQ(events, "ECC");
}

TEST_F(ButtonTest, RightAndMiddleButtonsDoNothing) {
    MoveTo(100, 150);
    Send(WM_RBUTTONDOWN, 100, 150, MK_RBUTTON);
    Send(WM_RBUTTONUP, 100, 150);
    Send(WM_MBUTTONDOWN, 100, 150, MK_MBUTTON);
    Send(WM_MBUTTONUP, 100, 150);
    EXPECT_FALSE(button->IsPressed());
    // A lone E also shows that these presses did not fall through to the background, which would
    // have added a D.
    EXPECT_EQ(events, "E");
}

// Enter and leave events are separate from the look: both are raised here although IsPointedAt
// stays false.
TEST_F(ButtonTest, DisabledButtonRaisesEnterAndExitButIgnoresPresses) {
    button->SetEnabled(false);
    MoveTo(100, 150);
    EXPECT_FALSE(button->IsPointedAt()) << "a disabled button keeps its look";
    Press(100, 150);
    Release(100, 150);
    MoveTo(100, 300);
    EXPECT_EQ(events, "EX") << "no click, and the press does not reach the background either";
}

TEST_F(ButtonTest, ChangingEnabledEndsTheHoveredLook) {
    MoveTo(100, 150);
    ASSERT_TRUE(button->IsPointedAt());
    button->SetEnabled(false);
    button->SetEnabled(true);
    EXPECT_FALSE(button->IsPointedAt());
    MoveTo(101, 150);  // still over it: no new enter until it leaves and comes back
    EXPECT_FALSE(button->IsPointedAt());
    // The look was reset, but the button still counts the pointer as inside. That is why the move
    // away raises an X before the next E, giving EXE.
    EXPECT_EQ(events, "E");
    MoveTo(100, 300);
    MoveTo(100, 150);
    EXPECT_TRUE(button->IsPointedAt());
    EXPECT_EQ(events, "EXE");
}

TEST_F(ButtonTest, PressOnTheBackgroundGoesToItsHandler) {
    Press(600, 20);
    Release(600, 20);
    EXPECT_EQ(events, "D");
}

TEST_F(ButtonTest, AcceleratorKeyClicks) {
    // A single ampersand marks the next letter as the key, matched in either case. A doubled one
    // stands for a literal ampersand and marks nothing, so neither b nor & clicks A&&B.
    const struct {
        const char* caption;
        char key;
        bool clicks;
    } cases[] = {
        {"&Install", 'i', true}, {"&Install", 'I', true}, {"In&stall", 's', true},
        {"A&&B", 'b', false},    {"A&&B", '&', false},    {"Install", 'i', false},
    };
    for (const auto& c : cases) {
        // Events pile up across cases, and the check expects exactly one C.
        events.clear();
        button->SetCaption(c.caption);
        ::SendMessageA(form.Handle(), WM_CHAR, static_cast<unsigned char>(c.key), 0);
        EXPECT_EQ(events == "C", c.clicks) << c.caption << " key " << c.key;
    }
}

TEST_F(ButtonTest, PressedLookShiftsTheGlyphByOnePixel) {
    winapi::ScopedGetDc screen(nullptr);
    winapi::UniqueMemoryDc dc(::CreateCompatibleDC(screen.Get()));
    winapi::UniqueBitmap bitmap(::CreateCompatibleBitmap(screen.Get(), 800, 600));
    winapi::ScopedSelect select(dc.Get(), bitmap.Get());
    const RECT all{0, 0, 800, 600};
    // The glyph's leftmost opaque column: 3 px from the edge at rest, 4 px when pressed.
    const auto firstOpaqueColumn = [&] {
        form.PaintTo(dc.Get(), all);
        // No picture is loaded into the background, so the corner shows the form's plain colour
        // and any other colour near the button's left edge belongs to the glyph.
        const COLORREF face = ::GetPixel(dc.Get(), 0, 0);
        // Goes column by column, so the first hit is the leftmost painted column; -1 means nothing
        // was painted in the first 20.
        for (int x = kButton.left; x < kButton.left + 20; ++x)
            for (int y = kButton.top; y < kButton.bottom; ++y)
                if (::GetPixel(dc.Get(), x, y) != face) return x;
        return -1;
    };
    // Hovering first makes this a comparison of the hovered and the pressed look, without the
    // change from the resting glyph mixed in.
    MoveTo(100, 150);
    const int hovered = firstOpaqueColumn();
    Press(100, 150);
    EXPECT_EQ(firstOpaqueColumn(), hovered + 1);
    Release(100, 150);
}

TEST_F(ButtonTest, CaptionTallerThanTheButtonStaysInsideIt) {
    button->SetCaption("One\r\nTwo\r\nThree\r\nFour");  // four lines of 24 px on a 52 px button
    winapi::ScopedGetDc screen(nullptr);
    winapi::UniqueMemoryDc dc(::CreateCompatibleDC(screen.Get()));
    winapi::UniqueBitmap bitmap(::CreateCompatibleBitmap(screen.Get(), 800, 600));
    winapi::ScopedSelect select(dc.Get(), bitmap.Get());
    form.PaintTo(dc.Get(), RECT{0, 0, 800, 600});
    const COLORREF face = ::GetPixel(dc.Get(), 5, 5);  // no picture: the form's own colour
    int outside = 0, inside = 0;
    for (int x = kButton.left; x < kButton.right; ++x) {
        // Four lines take 96 px, 44 more than the button has. Centred, they would stick out 22 px
        // above and below, which the 30 px strips scanned here and below the button would catch.
        for (int y = kButton.top - 30; y < kButton.top; ++y) outside += ::GetPixel(dc.Get(), x, y) != face;
        for (int y = kButton.bottom; y < kButton.bottom + 30; ++y) outside += ::GetPixel(dc.Get(), x, y) != face;
        for (int y = kButton.top; y < kButton.bottom; ++y) inside += ::GetPixel(dc.Get(), x, y) != face;
    }
    EXPECT_EQ(outside, 0) << "caption drawn into the gaps between buttons";
    EXPECT_GT(inside, 0) << "the caption's middle lines are drawn";
}

}  // namespace
}  // namespace kestrix::ui
