// Decodes arbitrary bytes as a settings file and checks what every decoding must give,
// against a plain reading of the UTF-8 and UTF-16 rules written independently here.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/TextEncoding.h"

using kestrix::TextEncoding;

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// UTF-8 validity the long way: take the length from the first byte, gather the
// character, then reject what is overlong, a surrogate or beyond U+10FFFF.
bool ReferenceValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned first = static_cast<unsigned char>(s[i]);
        std::size_t length;
        char32_t cp;
        if (first < 0x80) { length = 1; cp = first; }
        else if ((first & 0xE0) == 0xC0) { length = 2; cp = first & 0x1F; }
        else if ((first & 0xF0) == 0xE0) { length = 3; cp = first & 0x0F; }
        else if ((first & 0xF8) == 0xF0) { length = 4; cp = first & 0x07; }
        else return false;
        if (s.size() - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned b = static_cast<unsigned char>(s[i + k]);
            if ((b & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3F);
        }
        static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::size_t CountCodePoints(std::string_view utf8) {
    std::size_t n = 0;
    for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

bool HasHighByte(std::string_view s) {
    for (char c : s) {
        if (static_cast<unsigned char>(c) > 127) return true;
    }
    return false;
}

// UTF-16 code units with every unpaired surrogate replaced by FFFD.
std::u16string Repaired(std::u16string_view units) {
    std::u16string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        const bool high = u >= 0xD800 && u < 0xDC00, low = u >= 0xDC00 && u < 0xE000;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            out += u;
            out += units[++i];
        } else {
            out += high || low ? u'\uFFFD' : u;
        }
    }
    return out;
}

std::u16string Units(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const unsigned a = static_cast<unsigned char>(bytes[i]);
        const unsigned b = static_cast<unsigned char>(bytes[i + 1]);
        units += static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
    }
    return units;
}

// What a UTF-16 body must decode to, as code units: cut at the first unit 0000, unpaired
// surrogates replaced, and an odd byte at the end replaced when the text reaches it.
std::u16string ExpectedUtf16(std::string_view body, bool bigEndian) {
    const std::u16string units = Units(body, bigEndian);
    const std::size_t nul = units.find(u'\0');
    std::u16string expected = Repaired(std::u16string_view(units).substr(0, nul));
    if (nul == std::u16string::npos && body.size() % 2 != 0) expected += u'\uFFFD';
    return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const bool valid = kestrix::IsValidUtf8(bytes);
    Require(valid == ReferenceValidUtf8(bytes));

    const TextEncoding encoding = kestrix::DetectTextEncoding(bytes);
    const std::string text = kestrix::DecodeSettingsText(bytes, kestrix::Windows1252ToUtf8);
    Require(ReferenceValidUtf8(text));
    Require(text.find('\0') == std::string::npos);

    const std::string_view head = bytes.substr(0, bytes.find('\0'));
    switch (encoding) {
    case TextEncoding::Ansi:
        Require(!head.starts_with("\xEF\xBB\xBF") && !head.starts_with("\xFF\xFE") &&
                !head.starts_with("\xFE\xFF"));
        Require(!HasHighByte(head) || !ReferenceValidUtf8(head));
        Require(text == kestrix::Windows1252ToUtf8(head));
        if (!HasHighByte(head)) Require(text == head);  // ASCII comes back unchanged
        break;
    case TextEncoding::Utf8:
        Require(HasHighByte(head) && ReferenceValidUtf8(head));
        Require(text == head);
        break;
    case TextEncoding::Utf8WithMark:
        Require(head.starts_with("\xEF\xBB\xBF"));
        if (ReferenceValidUtf8(head.substr(3))) Require(text == head.substr(3));
        // Repairs as the conversion for the Windows boundary does.
        Require(text == kestrix::Utf16ToUtf8(kestrix::Utf8ToUtf16(head.substr(3))));
        break;
    case TextEncoding::Utf16LE:
    case TextEncoding::Utf16BE: {
        const bool bigEndian = encoding == TextEncoding::Utf16BE;
        Require(bytes.starts_with(bigEndian ? "\xFE\xFF" : "\xFF\xFE"));
        Require(kestrix::Utf8ToUtf16(text) == ExpectedUtf16(bytes.substr(2), bigEndian));
        break;
    }
    }

    // The Windows boundary: valid UTF-8 survives the way there and back; anything else
    // comes back valid, with one character per whole UTF-16 character.
    const std::u16string wide = kestrix::Utf8ToUtf16(bytes);
    const std::string back = kestrix::Utf16ToUtf8(wide);
    Require(ReferenceValidUtf8(back));
    if (valid) Require(back == bytes);
    const std::u16string units = Units(bytes, false);
    const std::string narrow = kestrix::Utf16ToUtf8(units);
    Require(ReferenceValidUtf8(narrow));
    Require(kestrix::Utf8ToUtf16(narrow) == Repaired(units));

    // Windows-1252: one character per byte, always valid.
    const std::string latin = kestrix::Windows1252ToUtf8(bytes);
    Require(ReferenceValidUtf8(latin));
    Require(CountCodePoints(latin) == bytes.size());
    return 0;
}
