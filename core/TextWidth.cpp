#include "core/TextWidth.h"

#include <cstdint>
#include <vector>

#include "core/WideCharacters.h"

namespace kestrix::text {

namespace {

constexpr int kUnitsPerEm = 2048;
constexpr int kAscent = 1854, kDescent = 434;
constexpr int kAverage = 1139;  // a lower-case letter such as "a"
// An ideograph, a kana, a Hangul syllable or a full-width form: Windows draws them
// in an East Asian font it links to Arial (MS Gothic, SimSun, MingLiU, Malgun
// Gothic, Microsoft YaHei...), at the same em, a full em wide. (The test machines'
// Wine has no East Asian font: it draws them as Liberation Sans' missing-glyph box,
// 0.37 em, 6 pixels at 16 and 8 at 21, which is no customer's screen.)
constexpr int kWide = kUnitsPerEm;

// U+0020 to U+007E.
constexpr std::uint16_t kAscii[] = {
    569, 682, 971, 1139, 1139, 1821, 1479, 487, 682, 682, 797, 1196, 569, 682, 569, 569,
    1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 1139, 682, 682, 1196, 1196, 1196, 1251,
    1997, 1479, 1479, 1479, 1479, 1366, 1251, 1593, 1479, 569, 1139, 1479, 1251, 1706, 1479, 1593,
    1366, 1593, 1479, 1366, 1251, 1479, 1366, 1933, 1366, 1366, 1251, 682, 569, 682, 1196, 1139,
    682, 1139, 1251, 1139, 1251, 1139, 682, 1251, 1251, 569, 569, 1139, 569, 1821, 1251, 1251,
    1251, 1251, 797, 1139, 682, 1251, 1139, 1593, 1139, 1139, 1024, 797, 573, 797, 1196,
};
// U+00A0 to U+00FF.
constexpr std::uint16_t kLatin1[] = {
    569, 682, 1139, 1139, 1139, 1139, 573, 1139, 682, 1509, 758, 1139, 1196, 682, 1509, 1131,
    819, 1124, 682, 682, 682, 1180, 1139, 569, 682, 682, 748, 1139, 1708, 1708, 1708, 1251,
    1479, 1479, 1479, 1479, 1479, 1479, 2048, 1479, 1366, 1366, 1366, 1366, 569, 569, 569, 569,
    1479, 1479, 1593, 1593, 1593, 1593, 1593, 1196, 1593, 1479, 1479, 1479, 1479, 1366, 1366, 1251,
    1139, 1139, 1139, 1139, 1139, 1139, 1821, 1139, 1139, 1139, 1139, 1139, 569, 569, 569, 569,
    1251, 1251, 1251, 1251, 1251, 1251, 1251, 1124, 1251, 1251, 1251, 1251, 1251, 1139, 1251, 1139,
};

struct Typographic {
    char32_t codePoint;
    std::uint16_t units;
};
constexpr Typographic kTypographic[] = {
    {0x2013, 1139}, {0x2014, 2048}, {0x2018, 569}, {0x2019, 569}, {0x201A, 569}, {0x201C, 1024},
    {0x201D, 1024}, {0x201E, 1024}, {0x2022, 717},  {0x2026, 2048}, {0x20AC, 1139}, {0x2122, 2048},
};

int Units(char32_t c) {
    if (c >= 0x20 && c <= 0x7E) return kAscii[c - 0x20];
    if (c >= 0xA0 && c <= 0xFF) return kLatin1[c - 0xA0];
    for (const Typographic& w : kTypographic)
        if (w.codePoint == c) return w.units;
    return IsWide(c) ? kWide : kAverage;
}

// The next character of UTF-8 text; a stray byte counts as one character.
char32_t Next(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    const int trail = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = b & (0x3F >> trail);
    for (int n = 0; n < trail && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; ++n)
        c = c << 6 | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return c;
}

// Windows rounds each character's advance to whole pixels.
int Advance(char32_t c, int pixels) { return (Units(c) * pixels + kUnitsPerEm / 2) / kUnitsPerEm; }

}  // namespace

int Width(std::string_view line, int pixels, bool accelerators) {
    int width = 0;
    for (std::size_t i = 0; i < line.size();) {
        char32_t c = Next(line, i);
        if (accelerators && c == '&') {
            if (i >= line.size()) continue;
            if (line[i] != '&') continue;  // marks the next letter
            ++i;                           // "&&" draws one
        }
        if (c == '\r' || c == '\n') continue;
        width += Advance(c, pixels);
    }
    return width;
}

namespace {

// A piece of a line before which it may break, with the blanks before it: a word
// between blanks, or, as Windows breaks East Asian text between its characters,
// one wide character or a run of others beside it.
struct Piece {
    int blanks = 0;
    int width = 0;
};

std::vector<Piece> Pieces(std::string_view paragraph, int pixels) {
    std::vector<Piece> pieces;
    int blanks = 0;
    bool open = false, lastWide = false;
    for (std::size_t i = 0; i < paragraph.size();) {
        const char32_t c = Next(paragraph, i);
        if (c == ' ') {
            blanks += Advance(c, pixels);
            open = false;
            continue;
        }
        const bool wide = IsWide(c);
        if (!open || wide || lastWide) {
            pieces.push_back({blanks, 0});
            blanks = 0;
            open = true;
        }
        pieces.back().width += Advance(c, pixels);
        lastWide = wide;
    }
    return pieces;
}

}  // namespace

int WrappedLines(std::string_view text, int pixels, int boxWidth) {
    if (text.empty()) return 0;
    int lines = 0;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", from);
        if (end == std::string_view::npos) end = text.size();
        // A line ends before a piece that does not fit; a piece wider than the box
        // keeps a line of its own.
        int lineWidth = 0;
        bool lineHasWord = false;
        ++lines;
        for (const Piece& piece : Pieces(text.substr(from, end - from), pixels)) {
            if (lineHasWord && lineWidth + piece.blanks + piece.width > boxWidth) {
                ++lines;
                lineWidth = piece.width;
            } else {
                lineWidth += (lineHasWord ? piece.blanks : 0) + piece.width;
            }
            lineHasWord = true;
        }
        if (end == text.size()) break;
        from = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
        if (from == text.size()) break;  // a final line end starts no further line
    }
    return lines;
}

int LineHeight(int pixels) {
    const auto part = [pixels](int units) { return (pixels * units * 2 + kUnitsPerEm) / (2 * kUnitsPerEm); };
    return part(kAscent) + part(kDescent);
}

}  // namespace kestrix::text
