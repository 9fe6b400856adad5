/*
 * Pins down how INI text is parsed and looked up, mostly through tables of small files with one
 * question each. Each table row is parsed afresh and asked through both ReadString and Find, which
 * must agree on what is present. Further tests look at the parsed sections directly, because
 * lookups hide some of what the parser keeps, such as earlier sections of the same name and lines
 * without a key. The last two use a very long line and very many sections.
 */
#include "core/MemIniFile.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrix {
namespace {

// Stands for "not found" in the tables. No file in them contains this text, so getting it back can
// only mean the fallback.
constexpr std::string_view kMissing = "<missing>";

struct LookupCase {
    const char* what;
    // A std::string and not a char pointer, so that a file can contain NUL bytes and keep its full
    // length.
    std::string file;
    const char* section;
    const char* key;
    std::string expected;  // kMissing: the fallback comes back
};

// Checks the rows from begin up to, but not including, end. A failure names the row by its what
// text and does not stop the others.
void ExpectLookups(const LookupCase* begin, const LookupCase* end) {
    for (const LookupCase* c = begin; c != end; ++c) {
        const MemIniFile ini = MemIniFile::Parse(c->file);
        EXPECT_EQ(ini.ReadString(c->section, c->key, kMissing), c->expected) << c->what;
        // Find answers the same, with null where the fallback comes back.
        const std::string* found = ini.Find(c->section, c->key);
        // Null becomes kMissing, so one expected value serves both calls. An entry with an empty
        // value must give a pointer to an empty string, not null, or the row "empty value is
        // present" fails here.
        EXPECT_EQ(found ? *found : std::string(kMissing), c->expected) << c->what;
    }
}

// The rules for one line: CR, LF and CR LF each end it, bytes up to 0x20 are trimmed at both ends
// of key and value, and the first = splits it. 0x7F and the high bytes are no blanks, so
// "A\x7F=\x02v\x1F\x20" gives the key "A\x7F" and the value "v".
TEST(MemIniFile, LineFormat) {
    using namespace std::string_literals;
    // The rows with a NUL need the s suffix: without it the string would be built from a char
    // pointer and end at the NUL, and the parser would never see what follows.
    const LookupCase cases[] = {
        {"CR LF", "[Misc]\r\nAppTitel=Demo\r\nAppName=X\r\n", "Misc", "AppTitel", "Demo"},
        {"LF alone", "[Misc]\nAppTitel=Demo\nAppName=X", "Misc", "AppName", "X"},
        {"CR alone", "[Misc]\rAppTitel=Demo\rAppName=X\r", "Misc", "AppTitel", "Demo"},
        {"LF CR is two line ends", "[Misc]\n\rA=1\n\rB=2", "Misc", "B", "2"},
        {"no final line end", "[Misc]\nA=1", "Misc", "A", "1"},
        {"blanks around everything", "  [ Misc ]  \n \t AppTitel  =  Demo Box \t\n", "Misc",
         "AppTitel", "Demo Box"},
        {"control bytes trimmed", "[Misc]\n\x01\x1F" "A\x7F=\x02v\x1F\x20", "Misc", "A\x7F", "v"},
        {"high bytes are no blanks", "[Misc]\nA=\xA0v\xFF", "Misc", "A", "\xA0v\xFF"},
        {"split at the first =", "[Misc]\nShopLnk = http://x/?a=1&b=2", "Misc", "ShopLnk",
         "http://x/?a=1&b=2"},
        {"empty value is present", "[Misc]\nA=\nA2= \t", "Misc", "A", ""},
        {"semicolon inside a value", "[Misc]\nA=b;c", "Misc", "A", "b;c"},
        {"comment line", "[Misc]\n;A=1", "Misc", "A", std::string(kMissing)},
        {"comment after blanks", "[Misc]\n   ;A=1", "Misc", "A", std::string(kMissing)},
        {"key starting with a semicolon is a comment", "[Misc]\n;A=1", "Misc", ";A",
         std::string(kMissing)},
        {"NUL ends the text", "[Misc]\nA=1\n\0\nB=2"s, "Misc", "B", std::string(kMissing)},
        {"NUL ends a value", "[Misc]\nA=x\0y"s, "Misc", "A", "x"},
        {"line without = matches no key", "[Misc]\nAppTitel\n", "Misc", "AppTitel",
         std::string(kMissing)},
        {"=value has an empty key", "[Misc]\n=v\n", "Misc", "", "v"},
        {"=value answers no named key", "[Misc]\n=v\n", "Misc", "v", std::string(kMissing)},
    };
    ExpectLookups(std::begin(cases), std::end(cases));
}

// Names compare without regard to case, and of several sections with one name the last alone
// answers, with no merging. A line is a header only if it starts with [ and ends with ] after
// trimming, which is decided before any = is looked for: "[a=b]" is a header, "[Misc] ; texts" an
// entry of the section before. Lines before the first header are dropped, and so a byte-order mark
// costs the first section its entries.
TEST(MemIniFile, Sections) {
    const LookupCase cases[] = {
        {"key case ignored", "[Misc]\napptitel=Demo", "Misc", "AppTitel", "Demo"},
        {"section case ignored", "[MISC]\nAppTitel=Demo", "misc", "APPTITEL", "Demo"},
        {"missing section", "[Misc]\nA=1", "Other", "A", std::string(kMissing)},
        {"missing key", "[Misc]\nA=1", "Misc", "B", std::string(kMissing)},
        {"key in another section", "[Misc]\n[Other]\nA=1", "Misc", "A", std::string(kMissing)},
        {"last key wins", "[Misc]\nA=1\na=2\nB=3", "Misc", "A", "2"},
        {"last section hides the first", "[Misc]\nA=1\nB=1\n[misc]\nB=2", "Misc", "A",
         std::string(kMissing)},
        {"last section answers", "[Misc]\nA=1\nB=1\n[misc]\nB=2\n[Other]\n", "Misc", "B", "2"},
        {"lines before the first section", "A=1\n[Misc]\nB=2", "Misc", "A", std::string(kMissing)},
        {"header with a remark is an entry", "[Other]\n[Misc] ; texts\nA=1", "Misc", "A",
         std::string(kMissing)},
        {"... of the section before", "[Other]\n[Misc] ; texts\nA=1", "Other", "A", "1"},
        {"byte-order mark hides the first header", "\xEF\xBB\xBF[Misc]\nA=1", "Misc", "A",
         std::string(kMissing)},
        {"only the first header", "\xEF\xBB\xBF[Misc]\nA=1\n[Other]\nA=2", "Other", "A", "2"},
        {"empty section name", "[]\nA=1", "", "A", "1"},
        {"blank section name", "[   ]\nA=1", "", "A", "1"},
        {"bracket inside the name", "[Misc]]\nA=1", "Misc]", "A", "1"},
        {"[a=b] is a header", "[Misc]\n[a=b]\nA=1", "a=b", "A", "1"},
        {"[ alone is an entry", "[Misc]\n[\nA=1", "Misc", "A", "1"},
    };
    ExpectLookups(std::begin(cases), std::end(cases));
}

TEST(MemIniFile, KeepsSectionsAndEntriesInFileOrder) {
    // "junk" precedes every header and disappears. The second "misc" stays a section of its own,
    // although lookups treat both names as equal.
    const MemIniFile ini = MemIniFile::Parse(
        "junk\n[Misc]\nA = 1\n  loose line  \n=e\n[Other]\n[misc]\nA=2\n");
    const auto& s = ini.Sections();
    // ASSERT and not EXPECT, since the lines below index into the list and must not run when it is
    // shorter.
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].name, "Misc");
    EXPECT_EQ(s[1].name, "Other");
    EXPECT_EQ(s[2].name, "misc");
    ASSERT_EQ(s[0].entries.size(), 3u);
    EXPECT_TRUE(s[0].entries[0].hasKey);
    EXPECT_EQ(s[0].entries[0].key, "A");
    EXPECT_EQ(s[0].entries[0].value, "1");
    // hasKey tells a line without = from one that starts with =. Both have an empty key, but only
    // the second may answer a lookup for the key "".
    EXPECT_FALSE(s[0].entries[1].hasKey);
    EXPECT_EQ(s[0].entries[1].key, "");
    EXPECT_EQ(s[0].entries[1].value, "loose line");
    EXPECT_TRUE(s[0].entries[2].hasKey);
    EXPECT_EQ(s[0].entries[2].key, "");
    EXPECT_EQ(s[0].entries[2].value, "e");
    EXPECT_TRUE(s[1].entries.empty());
    ASSERT_EQ(s[2].entries.size(), 1u);
}

TEST(MemIniFile, EmptyAndBlankTexts) {
    // Without a header there is no section to hold an entry, so even "no section=1" leaves the
    // list empty.
    for (std::string_view text : {"", "\r\n\r\n", " \t ", ";only a comment", "no section=1"}) {
        const MemIniFile ini = MemIniFile::Parse(text);
        EXPECT_TRUE(ini.Sections().empty()) << text;
        EXPECT_EQ(ini.ReadString("Misc", "A", "d"), "d") << text;
    }
}

TEST(MemIniFile, LongLine) {
    // 1 << 20 is 1048576 characters. A line buffer of fixed size would cut the value, or turn its
    // rest into further lines; Short shows that parsing goes on correctly afterwards.
    const std::string value(1 << 20, 'v');
    const MemIniFile ini = MemIniFile::Parse("[Misc]\nLong=" + value + "\nShort=s\n");
    EXPECT_EQ(ini.ReadString("Misc", "Long", ""), value);
    EXPECT_EQ(ini.ReadString("Misc", "Short", ""), "s");
}

TEST(MemIniFile, ManySections) {
    std::string text;
    constexpr int kSections = 100000;
    for (int i = 0; i < kSections; ++i) {
        text += "[S" + std::to_string(i) + "]\nK=" + std::to_string(i) + "\n";
    }
    // Repeats the name of the very first section, so the last section in the file has to hide one
    // 100000 places before it.
    text += "[S0]\nOther=x\n";
    const MemIniFile ini = MemIniFile::Parse(text);
    // The repeated S0 counts as a section too: 100001 in all.
    EXPECT_EQ(ini.Sections().size(), kSections + 1u);
    EXPECT_EQ(ini.ReadString("S99999", "K", ""), "99999");
    EXPECT_EQ(ini.ReadString("s50000", "k", ""), "50000");
    // K stands only in the first S0, which the later one hides, so the fallback comes back.
    EXPECT_EQ(ini.ReadString("S0", "K", "hidden"), "hidden");
    EXPECT_EQ(ini.ReadString("S0", "Other", ""), "x");
}

}  // namespace
}  // namespace kestrix
