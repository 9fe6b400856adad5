#include "core/TextRules.h"

#include <cstdint>
#include <optional>

#include "core/Errors.h"
#include "core/Messages.h"

namespace kestrix {

std::string ConvertLineBreaks(std::string_view value) {
    constexpr std::string_view kMark = "\\n";
    std::size_t hit = value.find(kMark);
    if (hit == std::string_view::npos) return std::string(value);

    std::string out;
    out.reserve(value.size() + 1);
    // A label swallows an empty first line, so the first line gets one blank to stay visible.
    if (hit == 0) out += ' ';
    std::size_t from = 0;
    for (; hit != std::string_view::npos; hit = value.find(kMark, from)) {
        out.append(value, from, hit - from);
        out += "\r\n";
        from = hit + kMark.size();
    }
    out.append(value, from);
    return out;
}

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int DigitValue(char c, unsigned base) {
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    return d < static_cast<int>(base) ? d : -1;
}

// Reads the digits that make up the whole rest of text; nullopt when there are none,
// a non-digit follows, or the magnitude passes limit.
std::optional<std::uint64_t> ParseMagnitude(std::string_view digits, unsigned base,
                                            std::uint64_t limit) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t magnitude = 0;
    for (char c : digits) {
        const int d = DigitValue(c, base);
        if (d < 0) return std::nullopt;
        magnitude = magnitude * base + static_cast<unsigned>(d);
        if (magnitude > limit) return std::nullopt;
    }
    return magnitude;
}

// Strips a hexadecimal prefix ("$", "0x", "x", any letter case) and tells whether there was one.
bool TakeHexPrefix(std::string_view& text) {
    for (std::string_view prefix : {"$", "0x", "0X", "x", "X"}) {
        if (text.starts_with(prefix)) {
            text.remove_prefix(prefix.size());
            return true;
        }
    }
    return false;
}

std::optional<int> ParseInt(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) text.remove_prefix(1);

    constexpr std::uint64_t kMaxPositive = 0x7FFFFFFF;
    if (TakeHexPrefix(text)) {
        // Hexadecimal gives a 32-bit pattern: $FFFFFFFF is -1, as settings files written for the menu expect.
        const auto bits = ParseMagnitude(text, 16, 0xFFFFFFFF);
        if (!bits) return std::nullopt;
        const auto value = static_cast<std::uint32_t>(*bits);
        return static_cast<int>(negative ? 0u - value : value);
    }
    const auto magnitude = ParseMagnitude(text, 10, kMaxPositive + (negative ? 1 : 0));
    if (!magnitude) return std::nullopt;
    const auto value = static_cast<std::int64_t>(*magnitude);
    return static_cast<int>(negative ? -value : value);
}

}  // namespace

bool SameTextAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

bool TryStrToInt(std::string_view text, int& value) {
    const auto parsed = ParseInt(text);
    if (parsed) value = *parsed;
    return parsed.has_value();
}

int StrToInt(std::string_view text) {
    const auto parsed = ParseInt(text);
    if (!parsed) throw ConversionError(messages::kInvalidInteger, {std::string(text)});
    return *parsed;
}

}  // namespace kestrix
