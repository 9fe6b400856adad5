// Label layout: sizing to the text, the fixed right edge, wrapping and "&".
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <windows.h>

#include "ui/Form.h"
#include "ui/Label.h"
#include "winapi/Scoped.h"

namespace kestrix::ui {
namespace {

Font Arial(int height) {
    Font font;
    font.height = -height;
    return font;
}

// Rows of the label's rectangle that hold any dark (text) pixel.
int TextRows(const Form& form, const Label& label) {
    winapi::ScopedGetDc screen(nullptr);
    winapi::UniqueMemoryDc dc(::CreateCompatibleDC(screen.Get()));
    winapi::UniqueBitmap bitmap(::CreateCompatibleBitmap(screen.Get(), 800, 600));
    winapi::ScopedSelect select(dc.Get(), bitmap.Get());
    form.PaintTo(dc.Get(), RECT{0, 0, 800, 600});
    int rows = 0;
    bool inRow = false;
    for (int y = label.Top(); y < label.Top() + label.Height(); ++y) {
        bool dark = false;
        for (int x = label.Left(); x < label.Left() + label.Width() && !dark; ++x)
            dark = GetRValue(::GetPixel(dc.Get(), x, y)) < 100;
        if (dark && !inRow) ++rows;
        inRow = dark;
    }
    return rows;
}

// The box around every pixel the form's paint gives another colour than its face.
RECT InkBox(const Form& form) {
    winapi::ScopedGetDc screen(nullptr);
    winapi::UniqueMemoryDc dc(::CreateCompatibleDC(screen.Get()));
    winapi::UniqueBitmap bitmap(::CreateCompatibleBitmap(screen.Get(), 800, 600));
    winapi::ScopedSelect select(dc.Get(), bitmap.Get());
    form.PaintTo(dc.Get(), RECT{0, 0, 800, 600});
    const COLORREF face = ::GetPixel(dc.Get(), 0, 0);
    RECT box{800, 600, 0, 0};
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (::GetPixel(dc.Get(), x, y) != face) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    return box;
}

TEST(LabelTest, RightAlignedAutoSizeKeepsTheRightEdge) {
    Form form("LabelFrm", 800, 600);
    LabelStyle style;
    style.alignment = Alignment::Right;
    style.fitsText = true;
    Label& label = form.Add<Label>("Lb", RECT{240, 335, 340, 349}, "Short", Arial(11), style);
    const RECT shortBounds = label.Bounds();
    label.SetCaption("A much longer caption than before");
    EXPECT_EQ(label.Bounds().right, shortBounds.right);
    EXPECT_GT(label.Width(), shortBounds.right - shortBounds.left);
    const RECT ink = InkBox(form);
    EXPECT_GE(ink.right, 338) << "the text ends at the design's edge";
    EXPECT_LE(ink.right, 341);
}

// A fitted label holds all of its ink, also the disabled look's highlight: what
// lies outside is lost to the next paint there.
TEST(LabelTest, FittedLabelHoldsAllOfItsInk) {
    for (const char* caption : {"Include beta versions", "mit Beta-Versionen", "Inclure les versions bêta", "f"}) {
        for (const Alignment alignment : {Alignment::Right, Alignment::Left}) {
            for (const bool enabled : {true, false}) {
                Form form("LabelFrm", 800, 600);
                LabelStyle style;
                style.alignment = alignment;
                style.fitsText = true;
                Font font = Arial(11);
                font.italic = true;
                Label& label = form.Add<Label>("Lb", RECT{240, 335, 340, 349}, caption, font, style);
                label.SetEnabled(enabled);
                const RECT ink = InkBox(form), bounds = label.Bounds();
                SCOPED_TRACE(std::string(caption) + (alignment == Alignment::Right ? ", right" : ", left") +
                             (enabled ? "" : ", disabled"));
                EXPECT_LT(ink.left, ink.right) << "nothing drawn";
                EXPECT_GE(ink.left, bounds.left);
                EXPECT_GE(ink.top, bounds.top);
                EXPECT_LE(ink.right, bounds.right);
                EXPECT_LE(ink.bottom, bounds.bottom);
            }
        }
    }
}

TEST(LabelTest, LeftAlignedAutoSizeGrowsToTheRight) {
    Form form("LabelFrm", 800, 600);
    LabelStyle style;
    style.fitsText = true;
    Label& label = form.Add<Label>("Lb", RECT{64, 48, 64, 48}, "Caption ", Arial(27), style);
    EXPECT_EQ(label.Left(), 64);
    EXPECT_GT(label.Width(), 50);
    EXPECT_GE(label.Height(), 27);
}

TEST(LabelTest, WrapsAtWordsAndHonoursLineBreaks) {
    Form form("LabelFrm", 800, 600);
    LabelStyle style;
    style.alignment = Alignment::Center;
    style.wordWrap = true;
    style.marksAccelerator = false;
    Label& label = form.Add<Label>("InfoLb", RECT{408, 520, 793, 585}, "One line", Arial(13), style);
    EXPECT_EQ(TextRows(form, label), 1);
    label.SetCaption("First\r\nSecond");
    EXPECT_EQ(TextRows(form, label), 2);
    label.SetCaption("words words words words words words words words words words words words words words");
    EXPECT_EQ(TextRows(form, label), 2) << "wrapped at a word boundary";
}

TEST(LabelTest, AmpersandIsShownAsTypedWhereTheStyleSaysSo) {
    Form form("LabelFrm", 800, 600);
    LabelStyle plain;
    plain.fitsText = true;
    plain.marksAccelerator = false;
    LabelStyle marked = plain;
    marked.marksAccelerator = true;
    Label& shown = form.Add<Label>("Shown", RECT{10, 10, 10, 10}, "A&B", Arial(13), plain);
    Label& hidden = form.Add<Label>("Hidden", RECT{10, 40, 10, 40}, "A&B", Arial(13), marked);
    EXPECT_GT(shown.Width(), hidden.Width()) << "the plain label draws the ampersand itself";
}

}  // namespace
}  // namespace kestrix::ui
