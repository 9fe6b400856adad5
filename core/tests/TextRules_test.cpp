/*
 * Checks the text helpers with tables of inputs and expected results: turning a written backslash
 * and n into CR LF, comparing texts without regard to ASCII case, and reading integers. Integers
 * are read in two ways from the same rows, once through a bool with an output value and once
 * through an exception, so both must accept and reject the same texts. The tests share no state,
 * and a new case is one more row.
 */
#include "core/TextRules.h"

#include <gtest/gtest.h>

#include "core/Errors.h"

namespace kestrix {
namespace {

// Both members are C++ literals: "a\\nb" holds four characters, a, backslash, n and b.
struct LineBreakCase {
    const char* value;
    const char* expected;
};

TEST(ConvertLineBreaks, TurnsBackslashNIntoCrLf) {
    // An empty first piece becomes one blank, later empty pieces stay empty: "\\n\\n" gives a
    // blank and two CR LF, not two blanks.
    const LineBreakCase cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"a\\nb", "a\r\nb"},
        {"\\nb", " \r\nb"},
        {"a\\n", "a\r\n"},
        {"\\n", " \r\n"},
        {"\\n\\n", " \r\n\r\n"},
        {"a\\n\\nb", "a\r\n\r\nb"},
        {"a\\\\nb", "a\\\r\nb"},   // no escape: the backslash before stays
        {"a\\Nb", "a\\Nb"},        // upper-case N is no break
        {"C:\\new\\setup.exe", "C:\r\new\\setup.exe"},
        {"a\r\nb\\nc", "a\r\nb\r\nc"},  // breaks already there are kept
        {"\\\\n", "\\\r\n"},       // the first piece is one backslash, not empty
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConvertLineBreaks(c.value), c.expected) << "value: " << c.value;
    }
}

TEST(SameTextAscii, FoldsOnlyAsciiLetters) {
    struct Case { const char* a; const char* b; bool same; };
    const Case cases[] = {
        {"AppTitel", "apptitel", true},
        {"MISC", "misc", true},
        {"", "", true},
        {"Misc", "Misc ", false},
        {"Misc", "Mist", false},
        {"@", "`", false},   // 0x40 and 0x60 differ only in the case bit but are no letters
        {"[", "{", false},
        {"\xC4", "\xE4", false},  // Windows-1252 umlauts are left alone
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameTextAscii(c.a, c.b), c.same) << c.a << " vs " << c.b;
        // The swapped call makes sure that the comparison is symmetric.
        EXPECT_EQ(SameTextAscii(c.b, c.a), c.same) << c.b << " vs " << c.a;
    }
}

TEST(StrToInt, AcceptsDecimalAndHexadecimal) {
    struct Case { const char* text; int value; };
    // Hexadecimal values fill all 32 bits and are read as signed, so $FFFFFFFF is -1; the minus
    // comes after that, which makes -$FFFFFFFF 1. Leading zeros never count as overflow.
    const Case cases[] = {
        {"0", 0},
        {"12", 12},
        {"+7", 7},
        {"-7", -7},
        {"   42", 42},
        {"0000000000000000012", 12},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$1F", 31},
        {"$1f", 31},
        {"0x1f", 31},
        {"0X1F", 31},
        {"x10", 16},
        {"X10", 16},
        {"-$10", -16},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", -2147483647 - 1},
        {"$FFFFFFFF", -1},
        {"-$FFFFFFFF", 1},
        {"$000000000FF", 255},
    };
    for (const auto& c : cases) {
        // No row expects 12345, so a call that returns true without storing a value fails the next
        // check.
        int value = 12345;
        EXPECT_TRUE(TryStrToInt(c.text, value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
    }
}

TEST(StrToInt, RejectsEverythingElse) {
    // Blanks may lead but not trail, and a sign belongs before the prefix: "-$10" is read, "0x-1"
    // is not. $100000000 needs a 33rd bit.
    const char* cases[] = {
        "", " ", "12pt", "12 ", "1 2", "+", "-", "+-1", "--1", "- 1", "$", "0x", "x",
        "$G", "0x-1", "1.5", "1e3", "\t12", "12\n",
        "2147483648", "-2147483649", "99999999999999999999999", "$100000000",
        "0x1FFFFFFFF",
    };
    for (const char* text : cases) {
        int value = 12345;
        EXPECT_FALSE(TryStrToInt(text, value)) << '"' << text << '"';
        EXPECT_EQ(value, 12345) << "a failed conversion leaves the target alone: " << text;
        EXPECT_THROW(StrToInt(text), ConversionError) << '"' << text << '"';
    }
}

TEST(StrToInt, ErrorNamesTheText) {
    // The "%s" row shows that the text reaches the message as it is and is not taken as a format.
    struct Case { std::string_view text; const char* message; };
    const Case cases[] = {
        {"12pt", "'12pt' ist kein gültiger Integerwert"},
        {"", "'' ist kein gültiger Integerwert"},
        {"%s", "'%s' ist kein gültiger Integerwert"},
    };
    for (const auto& c : cases) {
        try {
            StrToInt(c.text);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ConversionError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace kestrix
