// Text widths and word wrapping in the menu's font. At a height of 2048 pixels a
// character's advance is its width in font units, which makes the sums exact.
#include "core/TextWidth.h"

#include <gtest/gtest.h>

namespace kestrix::text {
namespace {

constexpr int kUnits = 2048;

TEST(TextWidth, AddsTheCharactersAdvances) {
    EXPECT_EQ(Width("", 21), 0);
    EXPECT_EQ(Width("Wi", kUnits), 1933 + 569);
    EXPECT_EQ(Width("\xC3\xA4\xE2\x82\xAC", kUnits), 1139 + 1139);  // ä €, from UTF-8
    EXPECT_EQ(Width("\xE6\x97\xA5", kUnits), 1139);                 // others: an average letter
    EXPECT_EQ(Width("\xFF", kUnits), 1139);                         // a stray byte is one character
    // Each advance is rounded to whole pixels on its own: "i" is 5.99 at 21 pixels.
    EXPECT_EQ(Width("iiii", 21), 4 * 6);
}

TEST(TextWidth, AcceleratorsAreNotDrawn) {
    EXPECT_EQ(Width("&Install", kUnits, true), Width("Install", kUnits));
    EXPECT_EQ(Width("a&&b", kUnits, true), Width("a&b", kUnits));
    EXPECT_EQ(Width("a&&b", kUnits), Width("a&&b", kUnits, false));
    EXPECT_EQ(Width("end&", kUnits, true), Width("end", kUnits));
}

TEST(TextWidth, WrapsAtBlanksAsWindowsDoes) {
    const int word = Width("word", kUnits), blank = Width(" ", kUnits);
    struct Case {
        const char* what;
        const char* text;
        int box;
        int lines;
    };
    const Case cases[] = {
        {"nothing", "", 1000, 0},
        {"one word", "word", word, 1},
        {"two words that just fit", "word word", 2 * word + blank, 1},
        {"one pixel short", "word word", 2 * word + blank - 1, 2},
        {"a word wider than the box keeps its own line", "word wordwordword word", word + 10, 3},
        {"line breaks", "word\r\nword\nword\rword", 10 * word, 4},
        {"the blank first line of a leading \\n", " \r\nword", 10 * word, 2},
        {"an empty line between", "word\r\n\r\nword", 10 * word, 3},
        {"blanks at the end wrap nothing", "word      ", word, 1},
        {"five words, two to a line", "word word word word word", 2 * word + blank, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(WrappedLines(c.text, kUnits, c.box), c.lines) << c.what;
}

TEST(TextWidth, LineHeightIsAscentAndDescent) {
    EXPECT_EQ(LineHeight(13), 15);  // the info boxes: four lines in 65 pixels
    EXPECT_EQ(LineHeight(kUnits), 1854 + 434);
}

}  // namespace
}  // namespace kestrix::text
