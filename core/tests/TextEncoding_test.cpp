/*
 * Table tests for finding the encoding of settings bytes, decoding them to UTF-8 and converting
 * between UTF-8, UTF-16 and Windows-1252. The DecodeCase tables go through ExpectDecodes, which
 * checks the detected encoding and the decoded text of the same bytes; Le and Be build much of
 * their UTF-16 input. The only state that changes between cases is the pair of globals
 * RecordingDecoder writes, which must be reset before each call that is checked. One test passes
 * the decoded text on to MemIniFile, where the values are looked up as in a settings file.
 */
#include "core/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>

#include "core/MemIniFile.h"

// Narrow literals in this file are UTF-8 (the compilers' default execution character
// set); bytes of other encodings are written as escapes.
namespace kestrix {
namespace {

using namespace std::string_literals;

// The marks are std::string objects so that the tables can join them to literals with +. All three
// are U+FEFF, written in UTF-8, UTF-16 little-endian and UTF-16 big-endian.
const std::string kUtf8Mark = "\xEF\xBB\xBF";
const std::string kUtf16LEMark = "\xFF\xFE";
const std::string kUtf16BEMark = "\xFE\xFF";
const std::string kFffd = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// The bytes of text in UTF-16, with a mark in front unless mark is false.
std::string Utf16Bytes(std::u16string_view text, bool bigEndian, bool mark = true) {
    std::string out;
    for (char16_t u : (mark ? u"\uFEFF" : u"") + std::u16string(text)) {
        // The mark is split like any other unit: U+FEFF has hi FE and lo FF, so it comes out as FF
        // FE in little-endian order and as FE FF in big-endian order.
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}
// A plain literal becomes a view that ends at its first NUL. Text with a NUL inside must therefore
// be passed with the s suffix, as in u"a\0b"s, or the rest never reaches the bytes.
std::string Le(std::u16string_view text) { return Utf16Bytes(text, false); }
std::string Be(std::u16string_view text) { return Utf16Bytes(text, true); }

// One row of a decoding table. bytes holds whatever follows a NUL only if the literal has the s
// suffix; without it the row would silently test a shorter input.
struct DecodeCase {
    const char* what;
    std::string bytes;
    TextEncoding encoding;
    std::string text;  // UTF-8, as DecodeSettingsText with Windows-1252 gives it
};

// Takes a half-open pointer range, so tables of any length can share it. The checks are EXPECT,
// not ASSERT, so a failing row does not hide the ones after it; what tells them apart in the
// output.
void ExpectDecodes(const DecodeCase* begin, const DecodeCase* end) {
    for (const DecodeCase* c = begin; c != end; ++c) {
        EXPECT_EQ(DetectTextEncoding(c->bytes), c->encoding)
            << c->what << ": " << TextEncodingName(DetectTextEncoding(c->bytes));
        EXPECT_EQ(DecodeSettingsText(c->bytes, Windows1252ToUtf8), c->text) << c->what;
    }
}

// The rows fix the order of decisions: a mark wins, then valid UTF-8 with at least one non-ASCII
// character, and everything else is Ansi. Pure ASCII therefore counts as Ansi, although it is
// valid UTF-8 too.
TEST(DecodeSettingsText, EachKindOfFile) {
    // A literal is split after a hex escape when the next character is a hex digit too: unsplit,
    // "\xDC" "ber" would read as the single escape \xDCbe. In the UTF-32 row, FF FE is taken as
    // the UTF-16 mark and the next two zero bytes form the unit 0000, which ends the text before
    // the bracket.
    const DecodeCase cases[] = {
        {"empty file", "", TextEncoding::Ansi, ""},
        {"ASCII", "[Misc]\r\nA=1\r\n", TextEncoding::Ansi, "[Misc]\r\nA=1\r\n"},
        {"UTF-8 with umlauts", "A=Grüße", TextEncoding::Utf8, "A=Grüße"},
        {"UTF-8 with mark", kUtf8Mark + "A=Grüße", TextEncoding::Utf8WithMark, "A=Grüße"},
        {"ASCII with UTF-8 mark", kUtf8Mark + "[Misc]", TextEncoding::Utf8WithMark, "[Misc]"},
        {"Windows-1252 Über", "\xDC" "ber", TextEncoding::Ansi, "Über"},
        {"Windows-1252 Grüße", "A=Gr\xFC\xDF" "e", TextEncoding::Ansi, "A=Grüße"},
        {"Windows-1252 euro sign", "\x80 5", TextEncoding::Ansi, "€ 5"},
        {"UTF-16 LE", Le(u"[Misc]\r\nA=Grüße"), TextEncoding::Utf16LE, "[Misc]\r\nA=Grüße"},
        {"UTF-16 BE", Be(u"[Misc]\r\nA=Grüße"), TextEncoding::Utf16BE, "[Misc]\r\nA=Grüße"},
        {"UTF-8 mark alone", kUtf8Mark, TextEncoding::Utf8WithMark, ""},
        {"UTF-16 LE mark alone", kUtf16LEMark, TextEncoding::Utf16LE, ""},
        {"UTF-16 BE mark alone", kUtf16BEMark, TextEncoding::Utf16BE, ""},
        {"half a UTF-8 mark is no mark", "\xEF\xBB" "A", TextEncoding::Ansi, "ï»A"},
        {"only the first mark goes", kUtf8Mark + kUtf8Mark + "A", TextEncoding::Utf8WithMark,
         kUtf8Mark + "A"},
        {"a second UTF-16 mark stays", Le(u"\uFEFFA"), TextEncoding::Utf16LE, kUtf8Mark + "A"},
        {"UTF-32 LE reads as empty UTF-16", "\xFF\xFE\0\0[\0\0\0"s, TextEncoding::Utf16LE, ""},
        // The price of reading unmarked UTF-8: Windows-1252 text that happens to be valid
        // UTF-8 reads as UTF-8. Real text hardly ever looks like this.
        {"Windows-1252 that is valid UTF-8", "\xC3\xBC", TextEncoding::Utf8, "ü"},
        {"overlong UTF-8 is Windows-1252", "\xC0\xAF", TextEncoding::Ansi, "À¯"},
        {"encoded surrogate is Windows-1252", "\xED\xA0\x80", TextEncoding::Ansi, "í\xC2\xA0€"},
        {"truncated UTF-8 at the end is Windows-1252", "A=\xE6\x97", TextEncoding::Ansi, "A=æ—"},
    };
    ExpectDecodes(std::begin(cases), std::end(cases));
}

// 本 is U+672C, hence 2C 67 in the little-endian row and 67 2C in the big-endian one. The Shift-JIS
// row expects six Windows-1252 characters, not Japanese, because ExpectDecodes passes
// Windows1252ToUtf8 as the ANSI decoder: 93 gives “, FA gives ú, and so on.
TEST(DecodeSettingsText, JapaneseText) {
    // 日本語 in each encoding; Shift-JIS is no valid UTF-8, so it goes to the ANSI decoder.
    const DecodeCase cases[] = {
        {"UTF-8", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", TextEncoding::Utf8, "日本語"},
        {"UTF-8 with mark", kUtf8Mark + "日本語", TextEncoding::Utf8WithMark, "日本語"},
        {"UTF-16 LE", kUtf16LEMark + "\xE5\x65\x2C\x67\x9E\x8A", TextEncoding::Utf16LE, "日本語"},
        {"UTF-16 BE", kUtf16BEMark + "\x65\xE5\x67\x2C\x8A\x9E", TextEncoding::Utf16BE, "日本語"},
        {"Shift-JIS", "\x93\xFA\x96\x7B\x8C\xEA", TextEncoding::Ansi, "“ú–{Œê"},
    };
    ExpectDecodes(std::begin(cases), std::end(cases));
}

// U+1F600 is the pair D83D DE00. A half without its partner becomes one U+FFFD and the next unit
// is read afresh, so D83D D83D DE00 gives one U+FFFD followed by the whole character, not three
// replacements.
TEST(DecodeSettingsText, Utf16Surrogates) {
    const DecodeCase cases[] = {
        {"pair LE", Le(u"a\U0001F600b"), TextEncoding::Utf16LE, "a\xF0\x9F\x98\x80" "b"},
        {"pair BE", Be(u"a\U0001F600b"), TextEncoding::Utf16BE, "a\xF0\x9F\x98\x80" "b"},
        {"highest pair", Le(u"\U0010FFFF"), TextEncoding::Utf16LE, "\xF4\x8F\xBF\xBF"},
        {"lone high LE", Le(u"a\xD83D" "b"), TextEncoding::Utf16LE, "a" + kFffd + "b"},
        {"lone high BE", Be(u"a\xD83D" "b"), TextEncoding::Utf16BE, "a" + kFffd + "b"},
        {"lone low LE", Le(u"a\xDE00" "b"), TextEncoding::Utf16LE, "a" + kFffd + "b"},
        {"lone low BE", Be(u"a\xDE00" "b"), TextEncoding::Utf16BE, "a" + kFffd + "b"},
        {"high at the end", Le(u"a\xD83D"), TextEncoding::Utf16LE, "a" + kFffd},
        {"two highs, then a low", Le(u"\xD83D\xD83D\xDE00"), TextEncoding::Utf16LE,
         kFffd + "\xF0\x9F\x98\x80"},
        {"low before high", Be(u"\xDE00\xD83D"), TextEncoding::Utf16BE, kFffd + kFffd},
        {"high before NUL", Le(u"a\xD83D\0b"s), TextEncoding::Utf16LE, "a" + kFffd},
    };
    ExpectDecodes(std::begin(cases), std::end(cases));
}

// A last byte that fills no unit counts as one U+FFFD. It does not merge with a lone high
// surrogate before it: D83D and a stray byte give two. If a NUL unit comes earlier, the text has
// already ended and the byte leaves no trace.
TEST(DecodeSettingsText, OddByteAtTheEndOfUtf16) {
    const DecodeCase cases[] = {
        {"LE", Le(u"ab") + "c", TextEncoding::Utf16LE, "ab" + kFffd},
        {"BE", Be(u"ab") + "c", TextEncoding::Utf16BE, "ab" + kFffd},
        {"after a lone high", Le(u"\xD83D") + "c", TextEncoding::Utf16LE, kFffd + kFffd},
        {"mark and one byte", kUtf16LEMark + "A", TextEncoding::Utf16LE, kFffd},
        {"behind a NUL it is gone with the rest", Le(u"a\0b"s) + "c", TextEncoding::Utf16LE, "a"},
    };
    ExpectDecodes(std::begin(cases), std::end(cases));
}

TEST(DecodeSettingsText, NulEndsTheTextInEveryEncoding) {
    // In the row with zero bytes inside characters, the bytes after the mark are 01 00 4E 00 00
    // 41. Two zeros stand side by side there, but they belong to different units, 4E00 and 0041,
    // so a search for zero bytes that ignored unit borders would cut the text too early.
    const DecodeCase cases[] = {
        {"ASCII", "A=1\0B=2"s, TextEncoding::Ansi, "A=1"},
        {"NUL first", "\0A=1"s, TextEncoding::Ansi, ""},
        {"UTF-8", "A=ü\0B=ö"s, TextEncoding::Utf8, "A=ü"},
        {"UTF-8 with mark", kUtf8Mark + "A=ü\0B"s, TextEncoding::Utf8WithMark, "A=ü"},
        {"Windows-1252", "A=\xFC\0B=\xF6"s, TextEncoding::Ansi, "A=ü"},
        {"UTF-16 LE", Le(u"A=ü\0B"s), TextEncoding::Utf16LE, "A=ü"},
        {"UTF-16 BE", Be(u"A=ü\0B"s), TextEncoding::Utf16BE, "A=ü"},
        // UTF-16 is full of zero bytes; only a whole code unit 0000 ends it.
        {"zero bytes inside UTF-16 characters", Be(u"\u0100\u4E00A"), TextEncoding::Utf16BE,
         "Ā一A"},
        // What lies behind the NUL is never read, so it cannot change the encoding.
        {"bytes behind the NUL: ASCII", "A=1\0\xFF"s, TextEncoding::Ansi, "A=1"},
        {"bytes behind the NUL: UTF-8", "A=ü\0\xFF"s, TextEncoding::Utf8, "A=ü"},
        {"bytes behind the NUL: marked", kUtf8Mark + "A\0\xFF"s, TextEncoding::Utf8WithMark, "A"},
    };
    ExpectDecodes(std::begin(cases), std::end(cases));
}

// The mark settles the encoding, so a bad byte no longer sends the file to the ANSI decoder: FC
// becomes U+FFFD, not ü. E6 97 is the start of a three-byte character and counts as one part. ED
// cannot be followed by A0, so ED A0 80 falls into three parts.
TEST(DecodeSettingsText, InvalidUtf8BehindAMarkBecomesReplacementCharacters) {
    // One U+FFFD for each maximal part that cannot begin or continue a character.
    const DecodeCase cases[] = {
        {"Windows-1252 byte", kUtf8Mark + "a\xFC" "b", TextEncoding::Utf8WithMark,
         "a" + kFffd + "b"},
        {"truncated character", kUtf8Mark + "\xE6\x97" "A", TextEncoding::Utf8WithMark, kFffd + "A"},
        {"truncated at the end", kUtf8Mark + "A\xF0\x9F\x98", TextEncoding::Utf8WithMark, "A" + kFffd},
        {"overlong", kUtf8Mark + "\xC0\xAF", TextEncoding::Utf8WithMark, kFffd + kFffd},
        {"surrogate", kUtf8Mark + "\xED\xA0\x80", TextEncoding::Utf8WithMark, kFffd + kFffd + kFffd},
        {"valid text around", kUtf8Mark + "日\xFF本", TextEncoding::Utf8WithMark, "日" + kFffd + "本"},
    };
    ExpectDecodes(std::begin(cases), std::end(cases));
}

TEST(DecodeSettingsText, FindsNulAndHighBytesAtEveryPosition) {
    // Positions 0 to 24 cover the first, a middle and a late byte of whole words
    // and the bytes after them.
    const std::string ascii(24, 'a');
    // The limit is inclusive: at 24 the tail is empty and the inserted byte is the last one of the
    // text.
    for (std::size_t at = 0; at <= ascii.size(); ++at) {
        const std::string head = ascii.substr(0, at), tail = ascii.substr(at);
        EXPECT_EQ(DecodeSettingsText(head + '\0' + tail, nullptr), head) << at;
        // A lone DC followed by an ASCII letter or by the end is no valid UTF-8, so this takes the
        // ANSI path, where a null decoder means Windows-1252.
        EXPECT_EQ(DecodeSettingsText(head + "\xDC" + tail, nullptr), head + "Ü" + tail) << at;
        // ü is the two bytes C3 BC, so as the position moves, the character also comes to lie
        // across a word border, for example at 7 and 8.
        EXPECT_EQ(DetectTextEncoding(head + "ü" + tail), TextEncoding::Utf8) << at;
        EXPECT_EQ(DetectTextEncoding(head + '\0' + "\xDC" + tail), TextEncoding::Ansi) << at;
    }
}

TEST(DecodeSettingsText, PureAsciiComesBackByteForByte) {
    std::string every;
    // Starts at 1 because a NUL would end the text, and stops at 127, the last ASCII value.
    for (int b = 1; b < 128; ++b) every += static_cast<char>(b);
    const std::string long_text = std::string(100000, 'x') + every;
    for (const std::string& text : {every, long_text}) {
        EXPECT_EQ(DetectTextEncoding(text), TextEncoding::Ansi);
        EXPECT_EQ(DecodeSettingsText(text, nullptr), text);
    }
}

// What RecordingDecoder saw, kept outside it so that the test can read it after the call. The
// count only grows, so a case that does not reset it would see the calls of earlier ones.
int gAnsiCalls = 0;
std::string gAnsiSeen;
std::string RecordingDecoder(std::string_view bytes) {
    ++gAnsiCalls;
    // Copies the bytes, because the view may not outlive the call.
    gAnsiSeen = bytes;
    // The NUL is added as a char; as part of a plain literal it would end the string there. With
    // it the test can tell whether the decoder's own output is cut as well: only <ansi> may be
    // left.
    return "<ansi>"s + '\0' + "hidden";
}

TEST(DecodeSettingsText, AnsiDecoderIsAskedOnlyForAnsiTextWithHighBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        bool called;
        std::string seen;  // what the decoder was given
    };
    // The seen column shows that the cut at the NUL comes before the decoder: of A=, FC, NUL, B=,
    // F6 it is given only A= and FC. The marked row has a high byte too, but its mark keeps the
    // decoder out.
    const Case cases[] = {
        {"ASCII", "A=1", false, ""},
        {"empty", "", false, ""},
        {"valid UTF-8", "A=ü", false, ""},
        {"marked", kUtf8Mark + "A=\xFC", false, ""},
        {"UTF-16", Le(u"A=ü"), false, ""},
        {"Windows-1252", "A=\xFC\0B=\xF6"s, true, "A=\xFC"},
        {"Shift-JIS", "\x93\xFA\x96\x7B\x8C\xEA", true, "\x93\xFA\x96\x7B\x8C\xEA"},
    };
    for (const auto& c : cases) {
        gAnsiCalls = 0;
        gAnsiSeen.clear();
        const std::string text = DecodeSettingsText(c.bytes, RecordingDecoder);
        EXPECT_EQ(gAnsiCalls, c.called ? 1 : 0) << c.what;
        EXPECT_EQ(gAnsiSeen, c.seen) << c.what;
        // The decoder's NUL still ends the text.
        if (c.called) EXPECT_EQ(text, "<ansi>") << c.what;
    }
    EXPECT_EQ(DecodeSettingsText("\xDC" "ber", nullptr), "Über") << "no decoder: Windows-1252";
}

TEST(DecodeSettingsText, ParsedFileAnswersMiscValues) {
    // The same file in each encoding; a mark must not hide the first section header.
    const std::string utf8 = "[Misc]\r\nAppTitel=Grüße aus 日本 \xF0\x9F\x98\x80\r\nShowUpdate=1\r\n";
    // The same text as utf8 above, so both must give the same title; U+1F600 is F0 9F 98 80 in
    // UTF-8 and takes a surrogate pair here.
    const std::u16string utf16 = u"[Misc]\r\nAppTitel=Grüße aus 日本 \U0001F600\r\nShowUpdate=1\r\n";
    const std::string title = "Grüße aus 日本 \xF0\x9F\x98\x80";
    struct Case { const char* what; std::string bytes; std::string title; };
    const Case cases[] = {
        {"UTF-8", utf8, title},
        {"UTF-8 with mark", kUtf8Mark + utf8, title},
        {"UTF-16 LE", Le(utf16), title},
        {"UTF-16 BE", Be(utf16), title},
        {"Windows-1252", "[Misc]\r\nAppTitel=Gr\xFC\xDF" "e\r\nShowUpdate=1\r\n", "Grüße"},
        {"ASCII", "[Misc]\r\nAppTitel=Hello\r\nShowUpdate=1\r\n", "Hello"},
    };
    for (const auto& c : cases) {
        const MemIniFile ini = MemIniFile::Parse(DecodeSettingsText(c.bytes, Windows1252ToUtf8));
        // <missing> differs from every expected value, so a lookup that falls back to it fails the
        // row. ShowUpdate stands after the title and shows that the lines behind the non-ASCII
        // text survive too.
        EXPECT_EQ(ini.ReadString("Misc", "AppTitel", "<missing>"), c.title) << c.what;
        EXPECT_EQ(ini.ReadString("Misc", "ShowUpdate", "<missing>"), "1") << c.what;
    }
}

TEST(Windows1252ToUtf8, EveryByteIsOneCharacter) {
    struct Case { char byte; char16_t expected; };
    // Most of 80 to 9F maps to characters elsewhere in Unicode, such as 80 to U+20AC. The five
    // bytes that Windows-1252 leaves unassigned, 81, 8D, 8F, 90 and 9D, must keep their own number
    // instead of becoming U+FFFD.
    const Case cases[] = {
        {'\x00', 0x0000}, {'A', u'A'}, {'\x7F', 0x007F},
        {'\x80', 0x20AC}, {'\x81', 0x0081}, {'\x82', 0x201A}, {'\x8A', 0x0160},
        {'\x8D', 0x008D}, {'\x8E', 0x017D}, {'\x8F', 0x008F}, {'\x90', 0x0090},
        {'\x91', 0x2018}, {'\x96', 0x2013}, {'\x99', 0x2122}, {'\x9D', 0x009D},
        {'\x9F', 0x0178}, {'\xA0', 0x00A0}, {'\xC4', 0x00C4}, {'\xDF', 0x00DF},
        {'\xFF', 0x00FF},
    };
    for (const auto& c : cases) {
        // The string is built from a count and a char so that byte 00 is kept. Comparing in UTF-16
        // makes each expected result exactly one unit.
        EXPECT_EQ(Utf8ToUtf16(Windows1252ToUtf8(std::string(1, c.byte))),
                  std::u16string(1, c.expected))
            << "byte " << static_cast<int>(static_cast<unsigned char>(c.byte));
    }
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    const std::string utf8 = Windows1252ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    const std::u16string units = Utf8ToUtf16(utf8);
    // An ASSERT, since the loop below indexes up to 255 and must not run on a shorter string.
    ASSERT_EQ(units.size(), 256u);
    for (int b = 0; b < 256; ++b) {
        // Outside 80 to 9F a byte and its character have the same number; that range is left to
        // the samples above.
        if (b < 0x80 || b >= 0xA0) EXPECT_EQ(units[b], b) << b;
    }
}

TEST(IsValidUtf8, BoundariesOfTheWellFormedSequences) {
    struct Case { std::string bytes; bool valid; };
    // Many rows stand on either side of a limit. E0 A0 80 is U+0800, the first character that
    // needs three bytes, while E0 9F BF would be U+07FF in a longer form than necessary. F4 8F BF
    // BF is U+10FFFF, the last character, and F4 90 80 80 would lie just beyond it.
    const Case cases[] = {
        {"", true}, {"\x7F", true}, {"a\0b"s, true},
        {"\xC2\x80", true}, {"\xDF\xBF", true}, {"\xC1\xBF", false}, {"\xC0\x80", false},
        {"\xE0\xA0\x80", true}, {"\xE0\x9F\xBF", false},
        {"\xED\x9F\xBF", true}, {"\xED\xA0\x80", false}, {"\xED\xBF\xBF", false},
        {"\xEE\x80\x80", true}, {"\xEF\xBF\xBF", true},
        {"\xF0\x90\x80\x80", true}, {"\xF0\x8F\xBF\xBF", false},
        {"\xF4\x8F\xBF\xBF", true}, {"\xF4\x90\x80\x80", false}, {"\xF5\x80\x80\x80", false},
        {"\xF8\x88\x80\x80\x80", false}, {"\xFE", false}, {"\xFF", false},
        {"\x80", false}, {"\xBF", false}, {"\xC2", false}, {"\xC2\x41", false},
        {"\xE6\x97", false}, {"\xE6\x97\xA5\xE6", false}, {"\xF0\x9F\x98", false},
        {"\xC3\xBC\xC3", false}, {"\xC3\xBC\xC3\xBC", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
        // Behind a long ASCII run, the answer is the same.
        EXPECT_EQ(IsValidUtf8(std::string(37, 'a') + c.bytes), c.valid)
            << testing::PrintToString(c.bytes);
    }
    for (std::size_t at = 0; at <= 24; ++at) {
        std::string text(24, 'a');
        text.insert(at, "\xFF");
        EXPECT_FALSE(IsValidUtf8(text)) << at;
    }
}

TEST(Utf16Conversion, RoundTripsValidText) {
    struct Case { std::string utf8; std::u16string utf16; };
    // Unlike DecodeSettingsText, the plain converters neither stop at a NUL nor drop a mark:
    // U+FEFF comes through as a character. U+10000 and U+10FFFF are the first and last characters
    // that need a surrogate pair.
    const Case cases[] = {
        {"", u""},
        {"A", u"A"},
        {"a\0b"s, u"a\0b"s},
        {"ü", u"ü"},
        {"€", u"€"},
        {"日本語", u"日本語"},
        {"\xEF\xBB\xBF", u"\uFEFF"},
        {"\xEF\xBF\xBF", u"\uFFFF"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"\xF0\x90\x80\x80", u"\U00010000"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << testing::PrintToString(c.utf8);
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << testing::PrintToString(c.utf8);
    }
}

// Two tables, one for each direction, because a replacement loses the original input and such rows
// cannot make the round trip.
TEST(Utf16Conversion, InvalidInputBecomesReplacementCharacters) {
    struct Utf8Case { std::string utf8; std::u16string utf16; };
    // F0 9F 98 is a sound beginning, so it is replaced as one part and the 41 after it survives as
    // A. F4 90 is not, since F4 allows no second byte above 8F; all four bytes of that row are
    // replaced one by one.
    const Utf8Case fromUtf8[] = {
        {"\xFF", u"\uFFFD"},
        {"a\xFC" "b", u"a\uFFFDb"},
        {"\xE6\x97" "A", u"\uFFFDA"},          // a truncated character is one part
        {"\xF0\x9F\x98\x41", u"\uFFFDA"},
        {"\xF0\x9F\x98", u"\uFFFD"},
        {"\xC0\xAF", u"\uFFFD\uFFFD"},         // C0 can begin nothing
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"\x80\x80", u"\uFFFD\uFFFD"},
    };
    for (const auto& c : fromUtf8) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << testing::PrintToString(c.utf8);
    }
    struct Utf16Case { std::u16string utf16; std::string utf8; };
    // In the last row a NUL stands between the two halves, so they form no pair: each becomes
    // U+FFFD and the NUL is kept between them.
    const Utf16Case fromUtf16[] = {
        {u"\xD800", kFffd},
        {u"\xDC00" "A", kFffd + "A"},
        {u"A\xD83D", "A" + kFffd},
        {u"\xD83D\xD83D\xDE00", kFffd + "\xF0\x9F\x98\x80"},
        {u"\xD83D" "A", kFffd + "A"},
        {u"\xD83D\0\xDE00"s, kFffd + "\0"s + kFffd},
    };
    for (const auto& c : fromUtf16) {
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << testing::PrintToString(c.utf8);
    }
}

}  // namespace
}  // namespace kestrix
