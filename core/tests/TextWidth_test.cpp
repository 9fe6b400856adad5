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
    EXPECT_EQ(Width("\xD0\x96", kUnits), 1139);                     // others (Cyrillic Zhe): an average letter
    EXPECT_EQ(Width("\xFF", kUnits), 1139);                         // a stray byte is one character
    // Each advance is rounded to whole pixels on its own: "i" is 5.99 at 21 pixels.
    EXPECT_EQ(Width("iiii", 21), 4 * 6);
}

// East Asian wide and full-width characters take a full em, as the fonts Windows
// links to Arial draw them; half-width forms and other scripts an average letter.
TEST(TextWidth, EastAsianWideCharactersAreAnEmWide) {
    struct Case {
        const char* what;
        const char* text;
        int units;
    };
    const Case cases[] = {
        {"an ideograph", "\xE6\x97\xA5", kUnits},                               // U+65E5
        {"an ideograph of extension B", "\xF0\xA0\x80\x8B", kUnits},               // U+2000B
        {"hiragana and katakana", "\xE3\x81\x82\xE3\x82\xA2", 2 * kUnits},       // U+3042 U+30A2
        {"a Hangul syllable", "\xED\x95\x9C", kUnits},                            // U+D55C
        {"a Hangul leading consonant", "\xE1\x84\x80", kUnits},                   // U+1100
        {"the ideographic space and full stop", "\xE3\x80\x80\xE3\x80\x82", 2 * kUnits},
        {"a full-width Latin letter", "\xEF\xBC\xA1", kUnits},                    // U+FF21
        {"the full-width yen sign", "\xEF\xBF\xA5", kUnits},                      // U+FFE5
        {"a half-width katakana", "\xEF\xBD\xB1", 1139},                          // U+FF71
        {"the Latin-1 yen sign", "\xC2\xA5", 1139},                                // Arial's own
        {"a Greek letter", "\xCE\xA9", 1139},
        {"Latin beside Chinese", "Kestrix \xE5\xAE\x89\xE8\xA3\x9D", 1479 + 1139 + 1139 + 682 + 797 + 569 + 1139 + 569 +
                                                                         2 * kUnits},
    };
    for (const Case& c : cases) EXPECT_EQ(Width(c.text, kUnits), c.units) << c.what;
    // 15 ideographs on a 21-pixel button: 315 pixels.
    std::string fifteen;
    for (int i = 0; i < 15; ++i) fifteen += "\xE5\xAE\x89";
    EXPECT_EQ(Width(fifteen, 21), 315);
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
        // East Asian text breaks between its characters, each an em wide here.
        {"ten ideographs, four to a line", "\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89"
                                           "\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89\xE5\xAE\x89",
         4 * kUnits, 3},
        {"a Latin word beside ideographs stays whole", "word\xE5\xAE\x89\xE5\xAE\x89", word + kUnits, 2},
        {"kana after a blank", "word \xE3\x81\x82\xE3\x81\x82", word + blank + kUnits, 2},
        {"half-width katakana do not break", "\xEF\xBD\xB1\xEF\xBD\xB1\xEF\xBD\xB1", 1139, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(WrappedLines(c.text, kUnits, c.box), c.lines) << c.what;
}

TEST(TextWidth, LineHeightIsAscentAndDescent) {
    EXPECT_EQ(LineHeight(13), 15);  // the info boxes: four lines in 65 pixels
    EXPECT_EQ(LineHeight(kUnits), 1854 + 434);
}

}  // namespace
}  // namespace kestrix::text
