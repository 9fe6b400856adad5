// Label layout: sizing to the text, the fixed right edge, wrapping and "&".
#include <gtest/gtest.h>
#include <windows.h>

#include "ui/Form.h"
#include "ui/Label.h"
#include "winapi/Scoped.h"

namespace kestrix::ui {
namespace {

Font Arial(int height) {
    // Only the height is set, so the face is whatever Font defaults to. In GDI's convention a
    // negative height asks for the size of the characters without the internal leading, a positive
    // one for the whole cell.
    Font font;
    font.height = -height;
    return font;
}

// Rows of the label's rectangle that hold any dark (text) pixel.
int TextRows(const Form& form, const Label& label) {
    winapi::ScopedGetDc screen(nullptr);
    winapi::UniqueMemoryDc dc(::CreateCompatibleDC(screen.Get()));
    // Made from the screen's DC, because a fresh memory DC holds a monochrome bitmap and a bitmap
    // compatible with it would lose the colours.
    winapi::UniqueBitmap bitmap(::CreateCompatibleBitmap(screen.Get(), 800, 600));
    winapi::ScopedSelect select(dc.Get(), bitmap.Get());
    form.PaintTo(dc.Get(), RECT{0, 0, 800, 600});
    int rows = 0;
    bool inRow = false;
    // Counts bands of dark scan lines, not text lines: a band starts where a dark line follows a
    // light one. Two text lines thus need a light scan line between them, and tall letters such as
    // "F" or "d" keep one line from splitting at the dot of an "i".
    for (int y = label.Top(); y < label.Top() + label.Height(); ++y) {
        bool dark = false;
        for (int x = label.Left(); x < label.Left() + label.Width() && !dark; ++x)
            dark = GetRValue(::GetPixel(dc.Get(), x, y)) < 100;
        if (dark && !inRow) ++rows;
        inRow = dark;
    }
    return rows;
}

TEST(LabelTest, RightAlignedAutoSizeKeepsTheRightEdge) {
    Form form("LabelFrm", 800, 600);
    LabelStyle style;
    style.alignment = Alignment::Right;
    style.fitsText = true;
    Label& label = form.Add<Label>("Lb", RECT{240, 335, 340, 349}, "Short", Arial(11), style);
    // Taken before SetCaption, since label is a reference and its width changes with the text.
    const int shortWidth = label.Width();
    label.SetCaption("A much longer caption than before");
    EXPECT_EQ(label.Bounds().right, 340);
    EXPECT_GT(label.Width(), shortWidth);
    EXPECT_EQ(label.Left(), 340 - label.Width());
}

TEST(LabelTest, LeftAlignedAutoSizeGrowsToTheRight) {
    Form form("LabelFrm", 800, 600);
    LabelStyle style;
    style.fitsText = true;
    // The rectangle is empty, 64 to 64 and 48 to 48, so the size checked below can come from the
    // text alone.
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
    // Copied from plain, so the two labels differ in the accelerator flag alone and a difference
    // in width must come from the "&".
    LabelStyle marked = plain;
    marked.marksAccelerator = true;
    Label& shown = form.Add<Label>("Shown", RECT{10, 10, 10, 10}, "A&B", Arial(13), plain);
    Label& hidden = form.Add<Label>("Hidden", RECT{10, 40, 10, 40}, "A&B", Arial(13), marked);
    EXPECT_GT(shown.Width(), hidden.Width()) << "the plain label draws the ampersand itself";
}

}  // namespace
}  // namespace kestrix::ui
