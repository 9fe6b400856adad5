// Line-break conversion, integer conversion, case-blind comparison and message
// formatting on arbitrary bytes.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/Errors.h"
#include "core/Messages.h"
#include "core/TextRules.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

// Counts without overlap, going on behind each match. The searched text must not be empty, or the
// position would never advance and the loop would not end.
std::size_t Count(std::string_view text, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

void CheckLineBreaks(std::string_view in) {
    const std::string out = kestrix::ConvertLineBreaks(in);
    const std::size_t marks = Count(in, "\\n");
    // A mark is the two characters backslash and n, not a real line feed. Without one, the text
    // must come back untouched, whatever real line ends it has.
    if (marks == 0) {
        Require(out == in);
        return;
    }
    const bool leading = in.starts_with("\\n");
    Require(out.find("\\n") == std::string::npos);
    Require(Count(out, "\r\n") == Count(in, "\r\n") + marks);
    // A mark and a CR LF are both two bytes long, so the length changes only by the one space put
    // before a leading mark.
    Require(out.size() == in.size() + (leading ? 1 : 0));
    if (leading) Require(out.starts_with(" \r\n"));
    // With CRs in the input, a CR LF in the output could be either its own or a converted mark, so
    // it cannot be turned back with certainty.
    if (in.find('\r') != std::string_view::npos) return;
    // Without CRs of its own, the input comes back when every CR LF is turned back.
    std::string back;
    for (std::size_t i = leading ? 1 : 0; i < out.size(); ++i) {
        if (out[i] == '\r') {
            back += "\\n";
            ++i;
        } else {
            back += out[i];
        }
    }
    Require(back == in);
}

// An independent reading of the integer rules, built on std::from_chars.
std::optional<int> ReferenceInt(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    // The sign is noted before it is stripped, and only one is taken: "-$10" is -16, while "--1"
    // and "$-1" are refused.
    const bool negative = !s.empty() && s.front() == '-';
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    int base = 10;
    if (s.starts_with("$") || s.starts_with("x") || s.starts_with("X")) {
        base = 16;
        s.remove_prefix(1);
    } else if (s.starts_with("0x") || s.starts_with("0X")) {
        base = 16;
        s.remove_prefix(2);
    }
    // from_chars would take a sign of its own; the rules allow only one, before any prefix.
    if (s.empty() || s.front() == '-' || s.front() == '+') return std::nullopt;
    std::uint64_t magnitude = 0;
    // Reading into 64 bits lets the range checks below see values just beyond 32 bits; larger
    // ones, and text without digits, come back as an error.
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    // The end must be reached, so "12 " fails although leading spaces are allowed.
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if (base == 16) {
        if (magnitude > 0xFFFFFFFFu) return std::nullopt;
        const auto bits = static_cast<std::uint32_t>(magnitude);
        // Hex digits give a 32-bit pattern rather than a signed number: "$FFFFFFFF" is -1 and
        // "-$FFFFFFFF" is 1.
        return static_cast<int>(negative ? 0u - bits : bits);
    }
    // The negative side reaches one further: 2147483648 is accepted only with a minus. The
    // negation below is done in 64 bits because that magnitude does not fit an int.
    if (magnitude > (negative ? 2147483648u : 2147483647u)) return std::nullopt;
    const auto signedMagnitude = static_cast<std::int64_t>(magnitude);
    return static_cast<int>(negative ? -signedMagnitude : signedMagnitude);
}

void CheckStrToInt(std::string_view text) {
    int value = 0;
    const bool ok = kestrix::TryStrToInt(text, value);
    const auto expected = ReferenceInt(text);
    Require(ok == expected.has_value());
    if (ok) Require(value == *expected);
    try {
        // Returning at all is right only if TryStrToInt also accepted the text; otherwise the
        // exception must come, and the handler checks that it did not come for a good number.
        Require(kestrix::StrToInt(text) == value && ok);
    } catch (const kestrix::ConversionError& e) {
        Require(!ok);
        // what() is a C string: a NUL in the text ends the message there.
        const std::string message = kestrix::messages::Format(kestrix::messages::kInvalidInteger, {text});
        Require(e.what() == message.substr(0, message.find('\0')));
    }
    if (ok) Require(kestrix::StrToInt(std::to_string(value)) == value);
}

void CheckSameText(std::string_view text) {
    std::string swapped(text);
    for (char& c : swapped) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) c ^= 0x20;
    }
    Require(kestrix::SameTextAscii(text, swapped));
    // With an odd size the second half is the longer one, so b[i] below stays in range for each
    // index of a.
    const std::string_view a = text.substr(0, text.size() / 2), b = text.substr(text.size() / 2);
    Require(kestrix::SameTextAscii(a, b) == kestrix::SameTextAscii(b, a));
    if (a != b && kestrix::SameTextAscii(a, b)) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            const char lower = static_cast<char>(a[i] | 0x20);
            // Where the halves differ, the byte must be a letter and its partner the same letter
            // in the other case. "[" and "{" also differ by just 0x20, but the range test rules
            // them out.
            Require(a[i] == b[i] || (lower >= 'a' && lower <= 'z' && (a[i] ^ 0x20) == b[i]));
        }
    }
}

void CheckFormat(std::string_view text) {
    const std::size_t cut = text.find('|');
    const std::string_view pattern = text.substr(0, cut);
    const std::string_view arg = cut == std::string_view::npos ? "" : text.substr(cut + 1);
    const std::string out = kestrix::messages::Format(pattern, {arg, arg});
    const std::size_t markers = Count(pattern, "%s") + Count(pattern, "%d");
    // The placeholders compared with a disc's messages are the markers Format fills.
    Require(kestrix::messages::Placeholders(pattern).size() == markers);
    // Format gets two arguments, so further markers must stay as they are. Each filled one loses
    // its 2 bytes and gains the argument: "%s-%d-%s" with "abc" goes from 8 to 10 bytes.
    const std::size_t filled = markers < 2 ? markers : 2;
    Require(out.size() == pattern.size() - 2 * filled + filled * arg.size());
    if (markers == 0) Require(out == pattern);
    const std::string shown = kestrix::messages::WithFullStop(text);
    // At most one byte may be added, and only behind the unchanged text.
    Require(shown.back() == '.' && shown.starts_with(text) && shown.size() - text.size() <= 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckLineBreaks(text);
    CheckStrToInt(text);
    CheckSameText(text);
    CheckFormat(text);
    return 0;
}
