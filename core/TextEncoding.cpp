#include "core/TextEncoding.h"

#include <cstdint>
#include <cstring>

namespace kestrix {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kHighs = 0x8080808080808080u;

unsigned Byte(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

std::uint64_t Word(std::string_view s, std::size_t i) {
    std::uint64_t w;
    std::memcpy(&w, s.data() + i, sizeof w);
    return w;
}

// The index of the first byte from `from` on that is over 127, or the size.
// Settings files are mostly ASCII, so whole words are skipped where possible.
std::size_t SkipAscii(std::string_view s, std::size_t from) {
    std::size_t i = from;
    while (i + 8 <= s.size() && (Word(s, i) & kHighs) == 0) i += 8;
    while (i < s.size() && Byte(s, i) < 0x80) ++i;
    return i;
}

// The index of the first byte that is zero or over 127, or the size. In a word,
// w - kOnes sets a byte's high bit only by a borrow, and a borrow starts only at a
// zero byte; so the test below misses neither.
std::size_t SkipAsciiWithoutNul(std::string_view s) {
    std::size_t i = 0;
    while (i + 8 <= s.size()) {
        const std::uint64_t w = Word(s, i);
        if (((w - kOnes) | w) & kHighs) break;
        i += 8;
    }
    while (i < s.size() && Byte(s, i) - 1 < 0x7F) ++i;  // 1 to 127; 0 wraps round
    return i;
}

std::string_view CutAtNul(std::string_view s) { return s.substr(0, s.find('\0')); }

struct Utf8Step {
    char32_t codePoint;  // kReplacement when !valid
    std::size_t length;  // of the character, or of the maximal ill-formed part (at least 1)
    bool valid;
};

// One character of UTF-8 at s[i] (i < s.size()), by the table of well-formed byte
// sequences: the second byte's range depends on the first, which rules out overlongs,
// surrogates and anything over U+10FFFF.
Utf8Step StepUtf8(std::string_view s, std::size_t i) {
    const unsigned first = Byte(s, i);
    if (first < 0x80) return {first, 1, true};
    std::size_t trail;
    char32_t cp;
    unsigned lo = 0x80, hi = 0xBF;
    if (first >= 0xC2 && first <= 0xDF) {
        trail = 1;
        cp = first & 0x1F;
    } else if (first >= 0xE0 && first <= 0xEF) {
        trail = 2;
        cp = first & 0x0F;
        if (first == 0xE0) lo = 0xA0;       // overlong below U+0800
        else if (first == 0xED) hi = 0x9F;  // surrogates
    } else if (first >= 0xF0 && first <= 0xF4) {
        trail = 3;
        cp = first & 0x07;
        if (first == 0xF0) lo = 0x90;       // overlong below U+10000
        else if (first == 0xF4) hi = 0x8F;  // over U+10FFFF
    } else {
        return {kReplacement, 1, false};
    }
    for (std::size_t n = 1; n <= trail; ++n) {
        if (i + n >= s.size()) return {kReplacement, n, false};
        const unsigned b = Byte(s, i + n);
        if (b < lo || b > hi) return {kReplacement, n, false};
        lo = 0x80;
        hi = 0xBF;
        cp = (cp << 6) | (b & 0x3F);
    }
    return {cp, trail + 1, true};
}

// Writes cp as UTF-8 at p (up to four bytes) and returns the end.
char* PutUtf8(char* p, char32_t cp) {
    if (cp < 0x80) {
        *p++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *p++ = static_cast<char>(0xC0 | (cp >> 6));
        *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *p++ = static_cast<char>(0xE0 | (cp >> 12));
        *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *p++ = static_cast<char>(0xF0 | (cp >> 18));
        *p++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return p;
}

// UTF-8 with every ill-formed part replaced by U+FFFD.
std::string RepairUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size() + s.size() / 2);
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t ascii = SkipAscii(s, i);
        out.append(s.data() + i, ascii - i);
        i = ascii;
        if (i == s.size()) break;
        const Utf8Step step = StepUtf8(s, i);
        if (step.valid) {
            out.append(s.data() + i, step.length);
        } else {
            out += "\xEF\xBF\xBD";  // U+FFFD
        }
        i += step.length;
    }
    return out;
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Writes UTF-16 code units as UTF-8 at p, at most three bytes a unit, and returns the
// end; unitAt(i) gives unit i of count. With stopAtNul, the text ends before the first
// unit 0000, and `cut` tells whether it did.
template <typename UnitAt>
char* PutUtf16Units(char* p, std::size_t count, UnitAt unitAt, bool stopAtNul, bool& cut) {
    cut = false;
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t u = unitAt(i);
        if (u < 0x80) {
            if (u == 0 && stopAtNul) {
                cut = true;
                break;
            }
            *p++ = static_cast<char>(u);
        } else if (IsHighSurrogate(u) && i + 1 < count && IsLowSurrogate(unitAt(i + 1))) {
            const char16_t low = unitAt(++i);
            p = PutUtf8(p, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
        } else if (IsHighSurrogate(u) || IsLowSurrogate(u)) {
            p = PutUtf8(p, kReplacement);
        } else {
            p = PutUtf8(p, u);
        }
    }
    return p;
}

std::string DecodeUtf16Bytes(std::string_view bytes, bool bigEndian) {
    const auto unitAt = [bytes, bigEndian](std::size_t i) {
        const unsigned a = Byte(bytes, 2 * i), b = Byte(bytes, 2 * i + 1);
        return static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    };
    const std::size_t count = bytes.size() / 2;
    std::string out(3 * count + 3, '\0');  // + 3 for the U+FFFD of an odd byte
    bool cut;
    char* end = PutUtf16Units(out.data(), count, unitAt, true, cut);
    if (bytes.size() % 2 != 0 && !cut) end = PutUtf8(end, kReplacement);
    out.resize(end - out.data());
    return out;
}

struct Detection {
    TextEncoding encoding;
    std::string_view text;  // without the mark; byte encodings already cut at the first NUL
    bool ascii;             // the text holds no byte over 127
};

Detection Detect(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        const std::string_view text = CutAtNul(bytes.substr(3));
        return {TextEncoding::Utf8WithMark, text, false};
    }
    if (bytes.starts_with("\xFF\xFE")) return {TextEncoding::Utf16LE, bytes.substr(2), false};
    if (bytes.starts_with("\xFE\xFF")) return {TextEncoding::Utf16BE, bytes.substr(2), false};
    const std::size_t stop = SkipAsciiWithoutNul(bytes);
    if (stop == bytes.size() || bytes[stop] == '\0') {
        return {TextEncoding::Ansi, bytes.substr(0, stop), true};
    }
    const std::string_view text = bytes.substr(0, bytes.find('\0', stop));
    const bool utf8 = IsValidUtf8(text.substr(stop));
    return {utf8 ? TextEncoding::Utf8 : TextEncoding::Ansi, text, false};
}

}  // namespace

TextEncoding DetectTextEncoding(std::string_view bytes) { return Detect(bytes).encoding; }

const char* TextEncodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Ansi: return "ANSI code page";
    case TextEncoding::Utf8: return "UTF-8";
    case TextEncoding::Utf8WithMark: return "UTF-8 with byte-order mark";
    case TextEncoding::Utf16LE: return "UTF-16 little-endian";
    case TextEncoding::Utf16BE: return "UTF-16 big-endian";
    }
    return "unknown encoding";
}

std::string DecodeSettingsText(std::string_view bytes, AnsiDecoder ansiToUtf8) {
    const Detection found = Detect(bytes);
    switch (found.encoding) {
    case TextEncoding::Ansi: {
        if (found.ascii) return std::string(found.text);
        std::string text = (ansiToUtf8 ? ansiToUtf8 : Windows1252ToUtf8)(found.text);
        // No code page turns a non-zero byte into NUL; a decoder that did must still
        // not move the end of the text.
        if (const std::size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
        return text;
    }
    case TextEncoding::Utf8:
        return std::string(found.text);
    case TextEncoding::Utf8WithMark:
        return IsValidUtf8(found.text) ? std::string(found.text) : RepairUtf8(found.text);
    case TextEncoding::Utf16LE:
        return DecodeUtf16Bytes(found.text, false);
    case TextEncoding::Utf16BE:
        return DecodeUtf16Bytes(found.text, true);
    }
    return {};
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    // 80 to 9F; the rest of the upper half is Latin-1.
    static constexpr char16_t kC1[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    const auto codePoint = [](unsigned b) -> char32_t { return b < 0xA0 ? kC1[b - 0x80] : b; };
    // Sized exactly first: a byte over 127 gives two bytes, or three from U+0800 on.
    std::size_t size = bytes.size();
    for (std::size_t i = SkipAscii(bytes, 0); i < bytes.size(); i = SkipAscii(bytes, i + 1)) {
        size += codePoint(Byte(bytes, i)) < 0x800 ? 1 : 2;
    }
    std::string out(size, '\0');
    char* p = out.data();
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t ascii = SkipAscii(bytes, i);
        std::memcpy(p, bytes.data() + i, ascii - i);
        p += ascii - i;
        if (ascii == bytes.size()) break;
        p = PutUtf8(p, codePoint(Byte(bytes, ascii)));
        i = ascii + 1;
    }
    return out;
}

bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    while (true) {
        i = SkipAscii(bytes, i);
        if (i == bytes.size()) return true;
        const Utf8Step step = StepUtf8(bytes, i);
        if (!step.valid) return false;
        i += step.length;
    }
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const Utf8Step step = StepUtf8(utf8, i);
        i += step.length;
        if (step.codePoint < 0x10000) {
            out += static_cast<char16_t>(step.codePoint);
        } else {
            const char32_t v = step.codePoint - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out(3 * utf16.size(), '\0');
    bool cut;
    const char* end = PutUtf16Units(out.data(), utf16.size(), [utf16](std::size_t i) { return utf16[i]; },
                                    false, cut);
    out.resize(end - out.data());
    return out;
}

}  // namespace kestrix
